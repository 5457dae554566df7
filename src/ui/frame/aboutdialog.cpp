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
  panel->setAutoFillBackground(true);
  QPalette white = panel->palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::Base, Qt::white);
  panel->setPalette(white);

  Image1 = new QLabel(panel);
  Image1->setGeometry(2, 2, 330, 101);
  Image1->setPixmap(ProgramPicture(QSize(330, 101), false));

  Label1 = new QLabel(QStringLiteral("Version 1.0"), panel);
  Label1->setGeometry((kWidth - 281) / 2, 87, 281, 14);
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

  Memo1 = new QTextEdit(panel);
  Memo1->setGeometry((kWidth - 300) / 2, 108, 300, 210);
  Memo1->setFrameShape(QFrame::NoFrame);
  Memo1->setReadOnly(true);
  Memo1->setPlainText(QString::fromUtf8(kAboutText));
  Memo1->setAlignment(Qt::AlignCenter);
  Memo1->viewport()->setCursor(Qt::ArrowCursor);
  Memo1->setTextInteractionFlags(Qt::NoTextInteraction);
  Memo1->setPalette(white);

  for (QWidget* w : {static_cast<QWidget*>(panel), static_cast<QWidget*>(Image1),
                     static_cast<QWidget*>(Label1), Memo1->viewport(), static_cast<QWidget*>(Memo1)}) {
    w->installEventFilter(this);
  }

  if (parent != nullptr) {
    const QRect frame = parent->frameGeometry();
    move(frame.left() + frame.width() / 2 - kWidth / 2, frame.top() + frame.height() / 2 - kHeight / 2);
  }
}

bool AboutDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress) {
    accept();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void AboutDialog::keyPressEvent(QKeyEvent* /*event*/) { accept(); }
void AboutDialog::mousePressEvent(QMouseEvent* /*event*/) { accept(); }

}  // namespace vbl::ui
