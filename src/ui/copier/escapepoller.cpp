#include "ui/copier/escapepoller.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QKeyEvent>
#include <algorithm>

namespace vbl::ui {

EscapePoller::EscapePoller(int callsPerClockRead) : m_callsPerClockRead(std::max(1, callsPerClockRead)) {
  QCoreApplication::instance()->installEventFilter(this);
}

EscapePoller::~EscapePoller() { QCoreApplication::instance()->removeEventFilter(this); }

bool EscapePoller::Pressed() {
  const bool clockRead = --m_callsUntilClock <= 0;
  if (clockRead) m_callsUntilClock = m_callsPerClockRead;
  if (!m_sinceLastPass.isValid() || (clockRead && m_sinceLastPass.elapsed() >= kPassIntervalMs)) {
    // Input that a pass without user input (a progress window's repaint) took
    // from the window system waits until the dispatcher is woken; under the
    // glib dispatcher nothing else wakes it while the work runs, and the key
    // would arrive only after the work.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
    QCoreApplication::processEvents();
    m_sinceLastPass.start();
  }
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
