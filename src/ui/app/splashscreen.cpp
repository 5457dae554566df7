#include "ui/app/splashscreen.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

#include "ui/app/programpicture.h"

namespace vbl::ui {
namespace {

constexpr int kWidth = 417;
constexpr int kHeight = 346;
constexpr int kPictureHeight = 286;

}  // namespace

SplashScreen::SplashScreen(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("SplashScreen"));
  setAttribute(Qt::WA_DeleteOnClose, false);
  setFixedSize(kWidth, kHeight);
  setFocusPolicy(Qt::StrongFocus);

  borderPanel = new QFrame(this);
  borderPanel->setGeometry(0, 0, kWidth, kHeight);
  borderPanel->setFrameShape(QFrame::Panel);
  borderPanel->setFrameShadow(QFrame::Sunken);
  borderPanel->setLineWidth(1);

  picture = new QLabel(borderPanel);
  picture->setGeometry((kWidth - 413) / 2, 2, 413, kPictureHeight);
  picture->setPixmap(ProgramPicture(QSize(413, kPictureHeight)));

  statusPanel = new QFrame(borderPanel);
  statusPanel->setGeometry(2, 2 + kPictureHeight, kWidth - 4, kHeight - 4 - kPictureHeight);
  statusPanel->setAutoFillBackground(true);
  QPalette white = statusPanel->palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::WindowText, Qt::black);
  statusPanel->setPalette(white);

  statusLabel = new QLabel(statusPanel);
  statusLabel->setGeometry(0, 4, statusPanel->width(), 16);
  statusLabel->setAlignment(Qt::AlignCenter);

  progressBar = new QProgressBar(statusPanel);
  progressBar->setGeometry(24, 24, 365, 13);
  progressBar->setRange(0, 100);
  progressBar->setTextVisible(false);
  progressBar->hide();

  licenceLabel = new QLabel(QStringLiteral("Verbalumen - free software under the GNU GPL, version 3 or later"), statusPanel);
  QFont small = licenceLabel->font();
  small.setPixelSize(9);
  licenceLabel->setFont(small);
  licenceLabel->setGeometry(0, statusPanel->height() - 13, statusPanel->width(), 12);
  licenceLabel->setAlignment(Qt::AlignCenter);

  // Keys for the frame under it dismiss the splash too: a click on the
  // frame beside it takes the focus from it, and the disabled frame would
  // take the keys to nothing.
  QApplication::instance()->installEventFilter(this);

  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    move(area.center().x() - kWidth / 2, area.center().y() - kHeight / 2);
  }
}

void SplashScreen::Repaint(QWidget* part) {
  part->update();
  // `part` is already marked, so a skipped paint is made up by the next one: after a paint at 0
  // ms, steps at 5 and 10 ms just mark, and one at 17 ms shows them all.
  if (m_sincePaint.isValid() && m_sincePaint.elapsed() < kPaintInterval) return;
  // Restarted before painting, so the interval includes the time the paint takes.
  m_sincePaint.start();
  // The bar paints itself at once when its value changes.
  if (progressBar->value() != m_steps) progressBar->setValue(m_steps);
  // The update requests are among the events.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void SplashScreen::SetStatus(const QString& text) {
  statusLabel->setText(text);
  Repaint(statusLabel);
}

QString SplashScreen::Status() const { return statusLabel->text(); }

void SplashScreen::StartProgress(int maximum) {
  progressBar->setRange(0, maximum);
  m_steps = 0;
  progressBar->setValue(0);
  progressBar->show();
  Repaint(progressBar);
}

void SplashScreen::StepProgress() {
  // Steps beyond the maximum are dropped; the bar takes the count in Repaint.
  m_steps = std::min(m_steps + 1, progressBar->maximum());
  Repaint(progressBar);
}

void SplashScreen::HideProgress() {
  progressBar->hide();
  // Hands over steps the bar has not yet taken, say 40 counted while it stands at 38.
  progressBar->setValue(m_steps);
  Repaint(statusPanel);
}

void SplashScreen::Dismiss() {
  if (m_dismissed) return;
  m_dismissed = true;
  QApplication::instance()->removeEventFilter(this);
  emit Dismissed();
  close();
}

bool SplashScreen::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (m_dismissed || !isVisible() || widget == nullptr) return QWidget::eventFilter(watched, event);
  const QWidget* window = widget->window();
  // Keys for the splash, or for a window that takes no input (the frame
  // under the splash); a dialog of the loading keeps its keys.
  const bool forSplash = window == this || !window->isEnabled();
  switch (event->type()) {
    // Taken as a key press, not as a shortcut of the frame.
    case QEvent::ShortcutOverride:
      if (!forSplash) break;
      event->accept();
      return true;
    case QEvent::KeyPress:
      if (!forSplash) break;
      Dismiss();
      return true;
    // Only a click on the splash itself dismisses it.
    case QEvent::MouseButtonPress:
      if (window != this) break;
      Dismiss();
      return true;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void SplashScreen::keyPressEvent(QKeyEvent* /*event*/) { Dismiss(); }
void SplashScreen::mousePressEvent(QMouseEvent* /*event*/) { Dismiss(); }

}  // namespace vbl::ui
