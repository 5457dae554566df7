#include "ui/app/visiblefocus.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

namespace vbl::ui {
namespace {

class FocusShownOnOpen final : public QObject {
 public:
  explicit FocusShownOnOpen(QObject* parent) : QObject(parent) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
      auto* widget = static_cast<QWidget*>(watched);
      if (widget->isWindow()) widget->setAttribute(Qt::WA_KeyboardFocusChange);
    }
    return QObject::eventFilter(watched, event);
  }
};

// The style of the desktop, with a ring in the selection colour inside the
// push button that has the focus (the styles draw a default button and a
// focused one alike, so the focus on OK could not be told from OK being the
// button Return presses) and over the frame of a list that has it.
class FocusRingStyle final : public QProxyStyle {
 public:
  explicit FocusRingStyle(QStyle* desktop) : QProxyStyle(desktop) {}

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    QProxyStyle::drawControl(element, option, painter, widget);
    if (!(option->state & State_HasFocus) || !(option->state & State_KeyboardFocusChange)) return;
    QRect ring;
    if (element == CE_PushButton) {
      ring = option->rect.adjusted(3, 3, -4, -4);
    } else if (element == CE_ShapedFrame && qobject_cast<const QAbstractItemView*>(widget) != nullptr) {
      // Over the frame of a list: an empty one, or one without a current
      // item, has no focus rectangle of its own.
      ring = option->rect.adjusted(1, 1, -2, -2);
    } else {
      return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(option->palette.color(QPalette::Highlight), 2));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(ring);
    painter->restore();
  }
};

}  // namespace

void KeepFocusVisible(QApplication& application) {
  application.installEventFilter(new FocusShownOnOpen(&application));
  if (QStyle* desktop = QStyleFactory::create(QApplication::style()->name())) {
    QApplication::setStyle(new FocusRingStyle(desktop));
  }
}

}  // namespace vbl::ui
