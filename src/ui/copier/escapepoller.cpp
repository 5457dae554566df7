#include "ui/copier/escapepoller.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace vbl::ui {

EscapePoller::EscapePoller() { QCoreApplication::instance()->installEventFilter(this); }

EscapePoller::~EscapePoller() { QCoreApplication::instance()->removeEventFilter(this); }

bool EscapePoller::Pressed() {
  QCoreApplication::processEvents();
  const bool pressed = m_pressed;
  m_pressed = false;
  return pressed;
}

bool EscapePoller::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) m_pressed = true;
      return true;
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
      return true;
    default:
      return QObject::eventFilter(watched, event);
  }
}

}  // namespace vbl::ui
