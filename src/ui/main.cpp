#include <QApplication>

#include "ui/app/placeholderwindow.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Verbalumen"));
  vbl::ui::PlaceholderWindow window;
  window.show();
  return app.exec();
}
