/*
 * Hooks library windows into the frame through callbacks set once by Install. The opener and the
 * two commands find their window by walking the frame's children or asking for the active one, so
 * no list of open books is kept here.
 */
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
#include "ui/views/textwindow.h"

namespace vbl::ui {

void LibraryFrameLink::Install(MainWindow& frame) {
  frame.SetLibraryOpener(std::string(kDictKind), [](MainWindow& f, int j) {
    const int before = int(f.Children().size());
    OpenDictionary(f, j);
    // True just when a child was added; bringing an open book forward leaves the count unchanged
    // and gives false.
    return int(f.Children().size()) > before;
  });
  frame.Commands().OnTriggered(FrameCommand::kFindInDictionary, &frame,
                               [&frame] { FindInDictionary(frame, InformationBox(frame)); });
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
  // The window is added and shown before its book is read, so that its "Loading..." caption can be
  // seen meanwhile. OpenBook therefore runs last, and a failure has to take the window down again.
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
