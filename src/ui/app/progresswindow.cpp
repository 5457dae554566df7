/*
 * Shows the state of work that keeps the event loop from running, so the setters that repaint also
 * run an event pass. SetMaximum restarts the count at 0 and belongs before the first Step.
 */
#include "ui/app/progresswindow.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <algorithm>

#include "core/lang/messagenumbers.h"
#include "ui/app/uitext.h"

namespace vbl::ui {

ProgressWindow::ProgressWindow(const UiText& text, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ProgressWindow"));
  setWindowTitle(text.Message(message::kWaitPlease));
  setFixedSize(385, 72);
  textLabel = new QLabel(this);
  textLabel->setGeometry(10, 15, 365, 16);
  progressBar = new QProgressBar(this);
  progressBar->setGeometry(10, 44, 366, 16);
  progressBar->setRange(0, 100);
  progressBar->setTextVisible(false);
  if (parent != nullptr) {
    const QRect area = parent->frameGeometry();
    move(area.center().x() - width() / 2, area.center().y() - height() / 2);
  }
}

void ProgressWindow::Repaint() {
  if (isVisible()) repaint();
  // User input stays queued, so a click cannot start something in the middle of the work; timers
  // and other events do run here.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ProgressWindow::SetText(const QString& text) {
  textLabel->setText(text);
  Repaint();
}

// A maximum of 0 turns the bar into Qt's busy indicator.
void ProgressWindow::SetMaximum(int maximum) {
  progressBar->setRange(0, maximum);
  progressBar->setValue(0);
  Repaint();
}

void ProgressWindow::Step() {
  progressBar->setValue(std::min(progressBar->value() + 1, progressBar->maximum()));
  Repaint();
}

void ProgressWindow::SetProgress(int value) {
  // QProgressBar ignores values outside its range; clamped, 120 on a bar of 100 shows it full.
  progressBar->setValue(std::clamp(value, progressBar->minimum(), progressBar->maximum()));
}

}  // namespace vbl::ui
