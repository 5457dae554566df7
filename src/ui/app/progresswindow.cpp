#include "ui/app/progresswindow.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

#include "ui/app/uitext.h"

namespace vbl::ui {

ProgressWindow::ProgressWindow(const UiText& text, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ProgressWindow"));
  setWindowTitle(text.Message(43));
  setFixedSize(385, 72);
  L1 = new QLabel(this);
  L1->setGeometry(10, 15, 365, 16);
  PB = new QProgressBar(this);
  PB->setGeometry(10, 44, 366, 16);
  PB->setRange(0, 100);
  PB->setTextVisible(false);
  if (parent != nullptr) {
    const QRect area = parent->frameGeometry();
    move(area.center().x() - width() / 2, area.center().y() - height() / 2);
  }
}

void ProgressWindow::Repaint() {
  if (isVisible()) repaint();
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ProgressWindow::SetText(const QString& text) {
  L1->setText(text);
  Repaint();
}

void ProgressWindow::SetMaximum(int maximum) {
  PB->setRange(0, maximum);
  PB->setValue(0);
  Repaint();
}

void ProgressWindow::Step() {
  PB->setValue(std::min(PB->value() + 1, PB->maximum()));
  Repaint();
}

}  // namespace vbl::ui
