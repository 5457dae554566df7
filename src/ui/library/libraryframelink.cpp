#include "ui/library/libraryframelink.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>

#include "core/modules/thead.h"
#include "ui/app/commandguard.h"
#include "ui/frame/tmainf.h"
#include "ui/library/findindictionary.h"
#include "ui/library/tdictf.h"
#include "ui/views/tchildf.h"

namespace vbl::ui {

void LibraryFrameLink::Install(TMainF& frame) {
  frame.SetLibraryOpener(std::string(kDictKind), [](TMainF& f, int j) {
    const int before = int(f.Children().size());
    OpenDictionary(f, j);
    return int(f.Children().size()) > before;
  });
  QObject::connect(frame.FindindM, &QAction::triggered, &frame, [&frame] {
    RunCommand(&frame, [&frame] { FindInDictionary(frame, InformationBox(frame)); });
  });
  QObject::connect(frame.SpeedButton13, &QToolButton::clicked, &frame, [&frame] {
    auto* dictionary = dynamic_cast<TDictF*>(frame.ActiveChild());
    if (dictionary == nullptr) return;
    RunCommand(&frame, [dictionary] { dictionary->ShowVerseContext(dictionary->CaretVerse()); });
  });
}

TDictF* LibraryFrameLink::OpenDictionary(TMainF& frame, int j) {
  for (QWidget* child : frame.Children()) {
    auto* open = dynamic_cast<TDictF*>(child);
    if (open != nullptr && open->LibraryIndex() == j) {
      frame.ActivateChild(open);
      if (QWidget* sub = open->parentWidget()) sub->raise();
      return open;
    }
  }
  auto* window = new TDictF(frame.Data(), frame);
  QMdiSubWindow* sub = frame.AddChild(window);
  sub->setWindowFlags(TChildF::SubWindowFlags());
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
