// The baseline of bench/startup-bench: a bare Qt main window of the size the
// program's window setup gives its frame, shown; the process ends once it is
// on the screen.
#include <QApplication>
#include <QMainWindow>

#include "support/exitwhenshown.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.resize(1000, 800);
  window.show();
  vbl::bench::ExitWhenShown(window);
}
