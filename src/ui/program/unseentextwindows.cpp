#include "ui/program/unseentextwindows.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegion>
#include <QTimer>

#include "ui/views/textwindow.h"

namespace vbl::ui {
namespace {

QMdiSubWindow* SubWindowOf(QWidget* child) {
  for (QWidget* w = child; w != nullptr; w = w->parentWidget()) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) return sub;
  }
  return nullptr;
}

}  // namespace

UnseenTextWindows::UnseenTextWindows(QMdiArea& area, QObject* parent) : QObject(parent), m_area(area) {
  connect(&m_area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow*) { PostCheck(); });
}

void UnseenTextWindows::RenderWhenSeen(TextWindow* window) {
  QMdiSubWindow* sub = SubWindowOf(window);
  if (sub == nullptr || sub == m_area.activeSubWindow() || InSight(sub)) {
    window->DeferRendering(false);
    return;
  }
  sub->installEventFilter(this);
  m_windows.emplace_back(window);
}

bool UnseenTextWindows::eventFilter(QObject* watched, QEvent* event) {
  // Painted means seen; the page is built after the paint, not inside it.
  if (event->type() == QEvent::Paint || event->type() == QEvent::WindowStateChange) PostCheck();
  return QObject::eventFilter(watched, event);
}

void UnseenTextWindows::PostCheck() {
  if (m_checkPosted || m_windows.empty()) return;
  m_checkPosted = true;
  QTimer::singleShot(0, this, [this] {
    m_checkPosted = false;
    RenderThoseSeen();
  });
}

void UnseenTextWindows::RenderThoseSeen() {
  // Rendering one window may move its synchronised partners, so the list is
  // taken as it stands and what stays unseen is put back.
  std::vector<QPointer<TextWindow>> waiting;
  waiting.swap(m_windows);
  for (const QPointer<TextWindow>& window : waiting) {
    if (window == nullptr || window->IsDestroying()) continue;
    QMdiSubWindow* sub = SubWindowOf(window);
    if (sub != nullptr && sub != m_area.activeSubWindow() && !InSight(sub)) {
      m_windows.push_back(window);
      continue;
    }
    if (sub != nullptr) sub->removeEventFilter(this);
    window->DeferRendering(false);
  }
}

bool UnseenTextWindows::InSight(QMdiSubWindow* window) const {
  if (window->isHidden() || window->isMinimized()) return false;
  QRegion showing = QRegion(window->geometry()).intersected(m_area.viewport()->rect());
  // The list runs from the bottom window to the top one.
  const QList<QMdiSubWindow*> stack = m_area.subWindowList(QMdiArea::StackingOrder);
  for (qsizetype i = stack.indexOf(window) + 1; i > 0 && i < stack.size(); ++i) {
    const QMdiSubWindow* above = stack[i];
    if (!above->isHidden() && !above->isMinimized()) showing -= QRegion(above->geometry());
  }
  return !showing.isEmpty();
}

}  // namespace vbl::ui
