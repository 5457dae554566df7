// The baseline of bench/startup-bench: a bare Qt main window of the size the
// program's window setup gives its frame, shown; the process ends once it is
// on the screen. With --text the window has a menu bar and a line of text,
// which makes Qt start its font configuration and load its image formats
// (for the menu bar's icons): what any window with words pays for.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <cstring>

#include "support/exitwhenshown.h"

int main(int argc, char** argv) {
  const bool text = argc > 1 && std::strcmp(argv[1], "--text") == 0;
  QApplication app(argc, argv);
  QMainWindow window;
  if (text) {
    window.menuBar()->addMenu(QStringLiteral("&File"));
    window.setCentralWidget(new QLabel(QStringLiteral("In the beginning God created the heaven and the earth.")));
  }
  window.resize(1000, 800);
  window.show();
  vbl::bench::ExitWhenShown(window);
}
