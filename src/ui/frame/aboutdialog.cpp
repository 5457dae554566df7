/*
 * Builds the About box from fixed pixel positions and closes it at the first click or key press.
 * The children sit on one white panel that covers the whole dialog, so most input reaches a child
 * first and is caught by the event filter installed on each of them. Input that arrives at the
 * dialog itself goes to its own handlers, and both ways end in accept().
 */
#include "ui/frame/aboutdialog.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QTextEdit>

#include "ui/app/programpicture.h"

namespace vbl::ui {
namespace {

constexpr int kWidth = 334;
constexpr int kHeight = 322;

const char* const kAboutText =
    "Verbalumen\n"
    "a Bible reader for the desktop\n\n"
    "Several versions side by side, kept on the same verse across "
    "versifications, compared verse by verse, searched with wildcards and "
    "phrases, with your own notes bound to the verses.\n\n"
    "Free software under the GNU General Public License, version 3 or later.";

}  // namespace

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("AboutDialog"));
  setFixedSize(kWidth, kHeight);

  auto* panel = new QFrame(this);
  panel->setGeometry(0, 0, kWidth, kHeight);
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Sunken);
  // Without this a child widget leaves its background to its parent, and the white Window colour
  // set below would not be painted.
  panel->setAutoFillBackground(true);
  QPalette white = panel->palette();
  white.setColor(QPalette::Window, Qt::white);
  // The text edit fills its background with Base, not Window, so both roles are set and the one
  // palette serves the panel and the text.
  white.setColor(QPalette::Base, Qt::white);
  // Black on the white panel under every palette, the high-contrast ones too.
  white.setColor(QPalette::WindowText, Qt::black);
  white.setColor(QPalette::Text, Qt::black);
  panel->setPalette(white);

  picture = new QLabel(panel);
  picture->setGeometry(2, 2, 330, 101);
  picture->setPixmap(ProgramPicture(QSize(330, 101), false));

  // Made after the picture and so stacked above it: the label covers rows 87 to 100, inside the
  // picture's 2 to 102. The transparent background lets the picture show through behind the white
  // text.
  versionLabel = new QLabel(QStringLiteral("Version 1.0"), panel);
  versionLabel->setGeometry((kWidth - 281) / 2, 87, 281, 14);
  versionLabel->setAlignment(Qt::AlignCenter);
  versionLabel->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

  aboutText = new QTextEdit(panel);
  aboutText->setGeometry((kWidth - 300) / 2, 108, 300, 210);
  aboutText->setFrameShape(QFrame::NoFrame);
  aboutText->setReadOnly(true);
  aboutText->setPlainText(QString::fromUtf8(kAboutText));
  aboutText->setAlignment(Qt::AlignCenter);
  aboutText->viewport()->setCursor(Qt::ArrowCursor);
  aboutText->setTextInteractionFlags(Qt::NoTextInteraction);
  aboutText->setPalette(white);

  // In a scrolling widget the mouse events go to the viewport and the key events to the widget
  // itself, so the text edit needs the filter on both.
  for (QWidget* w : {static_cast<QWidget*>(panel), static_cast<QWidget*>(picture),
                     static_cast<QWidget*>(versionLabel), aboutText->viewport(), static_cast<QWidget*>(aboutText)}) {
    w->installEventFilter(this);
  }

  if (parent != nullptr) {
    const QRect frame = parent->frameGeometry();
    // Centre on centre: a parent at left 100 and 1000 wide puts the box at 100 + 500 - 167 = 433.
    move(frame.left() + frame.width() / 2 - kWidth / 2, frame.top() + frame.height() / 2 - kHeight / 2);
  }
}

bool AboutDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress) {
    accept();
    // The event stops here, so the child under the mouse does not handle the click as well.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void AboutDialog::keyPressEvent(QKeyEvent* /*event*/) { accept(); }
void AboutDialog::mousePressEvent(QMouseEvent* /*event*/) { accept(); }

}  // namespace vbl::ui
