/*
 * Keeps a table from sub-window to its last normal-state geometry, fed by event filters: the
 * viewport's events bring in new windows, and each window's own moves and resizes then refresh its
 * entry, which Of reads back.
 */
#include "ui/program/normalbounds.h"

#include <QChildEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace vbl::ui {
namespace {

bool InNormalState(const QMdiSubWindow* window) {
  return (window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) == 0;
}

}  // namespace

NormalBounds::NormalBounds(QMdiArea& area) : QObject(&area) {
  area.viewport()->installEventFilter(this);
  // Windows already in the area may have been polished before the filter was there, so they are
  // entered directly.
  for (QMdiSubWindow* window : area.subWindowList()) Watch(window);
}

QRect NormalBounds::Of(const QMdiSubWindow* window) const {
  if (InNormalState(window)) return window->geometry();
  return m_bounds.value(window, window->geometry());
}

void NormalBounds::Watch(QMdiSubWindow* window) {
  // A second pass would overwrite the remembered bounds with the present, perhaps minimised,
  // geometry and connect destroyed twice.
  if (m_bounds.contains(window)) return;
  m_bounds.insert(window, window->geometry());
  window->installEventFilter(this);
  // Without this, a later window at the same address would inherit the old bounds.
  connect(window, &QObject::destroyed, this, [this](QObject* gone) { m_bounds.remove(gone); });
}

void NormalBounds::Note(const QMdiSubWindow* window) {
  if (InNormalState(window)) m_bounds.insert(window, window->geometry());
}

bool NormalBounds::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    // A sub-window is polished before it first shows, fully made: a child
    // added is still being constructed.
    case QEvent::ChildPolished:
      if (auto* window = qobject_cast<QMdiSubWindow*>(static_cast<QChildEvent*>(event)->child())) {
        Watch(window);
        // Watch leaves a known window's entry alone, so Note refreshes it.
        Note(window);
      }
      break;
    case QEvent::Move:
    case QEvent::Resize:
      if (auto* window = qobject_cast<QMdiSubWindow*>(watched); window != nullptr && m_bounds.contains(window)) {
        Note(window);
      }
      break;
    default:
      break;
  }
  // The base returns false, so the watched object still gets its event.
  return QObject::eventFilter(watched, event);
}

}  // namespace vbl::ui
