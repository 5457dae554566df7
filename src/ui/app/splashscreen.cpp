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

  Panel1 = new QFrame(this);
  Panel1->setGeometry(0, 0, kWidth, kHeight);
  Panel1->setFrameShape(QFrame::Panel);
  Panel1->setFrameShadow(QFrame::Sunken);
  Panel1->setLineWidth(1);

  Image1 = new QLabel(Panel1);
  Image1->setGeometry((kWidth - 413) / 2, 2, 413, kPictureHeight);
  Image1->setPixmap(ProgramPicture(QSize(413, kPictureHeight)));

  Panel2 = new QFrame(Panel1);
  Panel2->setGeometry(2, 2 + kPictureHeight, kWidth - 4, kHeight - 4 - kPictureHeight);
  Panel2->setAutoFillBackground(true);
  QPalette white = Panel2->palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::WindowText, Qt::black);
  Panel2->setPalette(white);

  Label1 = new QLabel(Panel2);
  Label1->setGeometry(0, 4, Panel2->width(), 16);
  Label1->setAlignment(Qt::AlignCenter);

  PB = new QProgressBar(Panel2);
  PB->setGeometry(24, 24, 365, 13);
  PB->setRange(0, 100);
  PB->setTextVisible(false);
  PB->hide();

  Label2 = new QLabel(QStringLiteral("Verbalumen - free software under the GNU GPL, version 3 or later"), Panel2);
  QFont small = Label2->font();
  small.setPixelSize(9);
  Label2->setFont(small);
  Label2->setGeometry(0, Panel2->height() - 13, Panel2->width(), 12);
  Label2->setAlignment(Qt::AlignCenter);

  for (QWidget* w : {static_cast<QWidget*>(Image1), static_cast<QWidget*>(Panel2), static_cast<QWidget*>(Label1)}) {
    w->installEventFilter(this);
  }

  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    move(area.center().x() - kWidth / 2, area.center().y() - kHeight / 2);
  }
}

void SplashScreen::Repaint() {
  if (isVisible()) repaint();
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void SplashScreen::SetStatus(const QString& text) {
  Label1->setText(text);
  Repaint();
}

QString SplashScreen::Status() const { return Label1->text(); }

void SplashScreen::StartProgress(int maximum) {
  PB->setRange(0, maximum);
  PB->setValue(0);
  PB->show();
  Repaint();
}

void SplashScreen::StepProgress() {
  PB->setValue(std::min(PB->value() + 1, PB->maximum()));
  Repaint();
}

void SplashScreen::HideProgress() {
  PB->hide();
  Repaint();
}

void SplashScreen::Dismiss() {
  if (m_dismissed) return;
  m_dismissed = true;
  emit Dismissed();
  close();
}

bool SplashScreen::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    Dismiss();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void SplashScreen::keyPressEvent(QKeyEvent* /*event*/) { Dismiss(); }
void SplashScreen::mousePressEvent(QMouseEvent* /*event*/) { Dismiss(); }

}  // namespace vbl::ui
