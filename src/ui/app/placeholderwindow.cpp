/*
 * Gives an otherwise bare main window its title and starting size.
 */
#include "ui/app/placeholderwindow.h"

namespace vbl::ui {

PlaceholderWindow::PlaceholderWindow(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("Verbalumen"));
  resize(640, 452);
}

}  // namespace vbl::ui
