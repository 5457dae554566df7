/*
 * Looks up the active window's selected text in every open dictionary window and tells the user
 * when it cannot. The checks run in a fixed order: an active window, a window of a known kind, a
 * selection that is not empty, and last a dictionary to ask. Notices go through a callback, so the
 * command itself opens no message box.
 */
#include "ui/library/findindictionary.h"

#include <QMessageBox>
#include <optional>

#include "core/lang/messagenumbers.h"
#include "ui/app/uitext.h"
#include "ui/frame/mdichild.h"
#include "ui/frame/mainwindow.h"
#include "ui/library/librarywindow.h"

namespace vbl::ui {
namespace {

// The selection of the text pane of a document window, line breaks as
// "\n"; nothing for a window that is no document window of the program.
std::optional<QString> SelectionOf(QWidget* child) {
  const auto* document = dynamic_cast<const MdiChild*>(child);
  if (document == nullptr) return std::nullopt;
  // A document window without a selection gives an empty string, which leads to a notice, while
  // nullopt ends the command silently.
  QString selection = document->SelectedText().value_or(QString());
  selection.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return selection;
}

}  // namespace

NoticeBox InformationBox(MainWindow& frame) {
  // The frame is captured by reference, so it must outlive the returned callback.
  return [&frame](const QString& caption, const QString& text) {
    QMessageBox::information(&frame, caption, text, QMessageBox::Ok);
  };
}

int FindInDictionary(MainWindow& frame, const NoticeBox& notice) {
  const UiText text(frame.Data());
  const QString needsSelection = text.Message(message::kNeedsSelection) + QStringLiteral("\n\n") + text.Message(message::kNeedsSelectionHow);
  QWidget* active = frame.ActiveChild();
  if (active == nullptr) {
    notice(frame.windowTitle(), needsSelection);
    return 0;
  }
  const std::optional<QString> selection = SelectionOf(active);
  if (!selection) return 0;
  if (selection->isEmpty()) {
    notice(active->windowTitle(), needsSelection);
    return 0;
  }
  int count = 0;
  for (QWidget* child : frame.Children()) {
    if (auto* dictionary = dynamic_cast<LibraryWindow*>(child)) {
      dictionary->LookUp(*selection);
      ++count;
    }
  }
  if (count == 0) notice(frame.windowTitle(), text.Message(message::kNoDictionaryWindow));
  return count;
}

}  // namespace vbl::ui
