#include "support/exitwhenshown.h"

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>
#include <unistd.h>

namespace vbl::bench {

void ExitWhenShown(QWidget& window) {
  const auto exposed = [&window] { return window.windowHandle() != nullptr && window.windowHandle()->isExposed(); };
  while (!exposed()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  // The expose event paints the window; these send what is left to the server.
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents();
  ::_exit(0);
}

}  // namespace vbl::bench
