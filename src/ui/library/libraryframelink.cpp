#include "ui/library/libraryframelink.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>

#include "core/modules/moduleheader.h"
#include "ui/app/commandguard.h"
#include "ui/frame/framecommands.h"
#include "ui/frame/mainwindow.h"
#include "ui/library/findindictionary.h"
#include "ui/library/librarywindow.h"
#include "ui/library/swordimportdialog.h"
#include "ui/library/wordstudylexicon.h"
#include "ui/views/textwindow.h"

namespace vbl::ui {

void LibraryFrameLink::Install(MainWindow& frame) {
  frame.SetLibraryOpener(std::string(kDictKind), [](MainWindow& f, int j) {
    const int before = int(f.Children().size());
    OpenDictionary(f, j);
    return int(f.Children().size()) > before;
  });
  auto lexicon = std::make_shared<WordStudyLexicon>(frame.Data());
  frame.WordStudyHandlers().lexiconSummary = [lexicon](const QString& number) { return lexicon->Summary(number); };
  frame.WordStudyHandlers().openLexiconEntry = [lexicon, &frame](const QString& number) {
    bool opened = false;
    RunCommand(&frame, [&] { opened = lexicon->Open(frame, number); });
    return opened;
  };
  frame.Commands().OnTriggered(FrameCommand::kFindInDictionary, &frame,
                               [&frame] { FindInDictionary(frame, InformationBox(frame)); });
  frame.Commands().OnTriggered(FrameCommand::kImportSword, &frame, [&frame] {
    SwordImportDialog dialog(frame.Data(), std::nullopt, frame.Data().locations.userModuleDir, &frame);
    dialog.exec();
  });
  frame.Commands().OnTriggered(FrameCommand::kShowContext, &frame, [&frame] {
    auto* dictionary = dynamic_cast<LibraryWindow*>(frame.ActiveChild());
    if (dictionary != nullptr) dictionary->ShowVerseContext(dictionary->CaretVerse());
  });
}

LibraryWindow* LibraryFrameLink::OpenDictionary(MainWindow& frame, int j) {
  for (QWidget* child : frame.Children()) {
    auto* open = dynamic_cast<LibraryWindow*>(child);
    if (open != nullptr && open->LibraryIndex() == j) {
      frame.ActivateChild(open);
      if (QWidget* sub = open->parentWidget()) sub->raise();
      return open;
    }
  }
  auto* window = new LibraryWindow(frame.Data(), frame);
  QMdiSubWindow* sub = frame.AddChild(window);
  sub->setWindowFlags(TextWindow::SubWindowFlags());
  sub->show();
  try {
    window->OpenBook(j);
  } catch (...) {
    // A window without its book would show nothing.
    sub->close();
    throw;
  }
  return window;
}

}  // namespace vbl::ui
