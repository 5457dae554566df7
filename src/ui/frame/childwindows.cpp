/*
 * Resolves the sub-windows of an MDI area to the forms they carry and passes activation on between
 * those forms. The two helpers below settle which object is the form, so the other functions need
 * not know how a child was built. An activation runs through a fixed sequence: the old child's
 * handler, the remembered window, the new child's handler, the commands, the focus and last the
 * signal. A destroyed child is dealt with later, through the event queue. Detach has to run before
 * the area's windows go down with the frame, or their destruction would still call back here.
 */
#include "ui/frame/childwindows.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "ui/app/commandguard.h"
#include "ui/frame/boundnoteswindow.h"
#include "ui/frame/framecommands.h"
#include "ui/frame/mainwindow.h"
#include "ui/frame/mdichild.h"
#include "ui/frame/textwindowport.h"

namespace vbl::ui {
namespace {

// The sub-window itself is tried before its widget. T may be an interface unrelated to QWidget, as
// the dynamic cast looks across the object's bases; a sub-window without a widget simply gives
// null.
template <class T>
T* FormOf(QMdiSubWindow* window) {
  if (window == nullptr) return nullptr;
  if (auto* self = dynamic_cast<T*>(static_cast<QWidget*>(window))) return self;
  return dynamic_cast<T*>(window->widget());
}

QWidget* WidgetOf(QMdiSubWindow* window) {
  if (window == nullptr) return nullptr;
  // This test comes first because a sub-window that is itself the form may also hold an inner
  // widget, which must not be returned in its place.
  if (dynamic_cast<MdiChild*>(static_cast<QWidget*>(window)) != nullptr) return window;
  return window->widget() != nullptr ? window->widget() : window;
}

}  // namespace

ChildWindows::ChildWindows(MainWindow& frame, QMdiArea* area) : QObject(&frame), m_frame(frame), m_area(area) {
  connect(m_area, &QMdiArea::subWindowActivated, this, &ChildWindows::OnSubWindowActivated);
}

void ChildWindows::Detach() {
  disconnect(m_area, nullptr, this, nullptr);
  // The destroyed connections made in Add belong to the windows and not to the area, so they have
  // to be cut one by one.
  for (QMdiSubWindow* w : m_area->subWindowList()) disconnect(w, nullptr, this, nullptr);
}

QMdiSubWindow* ChildWindows::Add(QWidget* child) {
  QMdiSubWindow* window = m_area->addSubWindow(child);
  window->setAttribute(Qt::WA_DeleteOnClose);
  // If the child is itself a sub-window, addSubWindow returns that same object, and a plain false
  // would undo the line above. For a wrapped widget the flag is cleared, because the sub-window
  // deletes its widget along with itself.
  child->setAttribute(Qt::WA_DeleteOnClose, window == child);
  connect(window, &QObject::destroyed, this, [this] {
    // The MDI area forgets the window only after its destruction is over.
    QMetaObject::invokeMethod(this, &ChildWindows::OnChildGone, Qt::QueuedConnection);
  });
  window->show();
  return window;
}

void ChildWindows::OnChildGone() {
  // Once the frame is closing, neither tiling nor a command update is wanted for the children that
  // remain.
  if (m_frame.Closing()) return;
  if (m_frame.SmartTiling()) m_frame.TileWindows();
  // With the last child gone no successor gets activated, so the steps of an activation are made
  // up for here: commands first, then the signal with null.
  if (m_area->subWindowList().isEmpty()) {
    m_activeSubWindow = nullptr;
    m_frame.Commands().UpdateCommands();
    emit ActiveChanged(nullptr);
  }
}

QList<QMdiSubWindow*> ChildWindows::LiveSubWindows() const {
  QList<QMdiSubWindow*> windows;
  for (QMdiSubWindow* w : m_area->subWindowList(QMdiArea::CreationOrder)) {
    auto* text = FormOf<TextWindowPort>(w);
    // Only text windows are dropped; results, notes and library windows have no text port and stay
    // in the list.
    if (text != nullptr && text->IsDestroying()) continue;
    windows.push_back(w);
  }
  return windows;
}

std::vector<QWidget*> ChildWindows::All() const {
  std::vector<QWidget*> children;
  // The area's history ends with the most recently active window.
  const QList<QMdiSubWindow*> history = m_area->subWindowList(QMdiArea::ActivationHistoryOrder);
  // Unlike LiveSubWindows, this keeps text windows that are being destroyed, so callers have to
  // expect them.
  for (auto it = history.rbegin(); it != history.rend(); ++it) children.push_back(WidgetOf(*it));
  return children;
}

QWidget* ChildWindows::Active() const { return WidgetOf(m_area->currentSubWindow()); }

TextWindowPort* ChildWindows::ActiveTextWindow() const {
  TextWindowPort* window = FormOf<TextWindowPort>(m_area->currentSubWindow());
  // Gives null if the current child is of another kind, even while text windows are open elsewhere
  // in the area.
  return window != nullptr && !window->IsDestroying() ? window : nullptr;
}

bool ChildWindows::AnyLiveTextWindow() const { return !LiveTextWindows(m_area).empty(); }

std::vector<TextWindowPort*> ChildWindows::LiveTextWindows(const QMdiArea* area) {
  std::vector<TextWindowPort*> windows;
  if (area == nullptr) return windows;
  for (QMdiSubWindow* w : area->subWindowList(QMdiArea::CreationOrder)) {
    auto* text = FormOf<TextWindowPort>(w);
    if (text != nullptr && !text->IsDestroying()) windows.push_back(text);
  }
  return windows;
}

TextWindowPort* ChildWindows::MostRecentLiveTextWindow(const QMdiArea* area) {
  if (area == nullptr) return nullptr;
  const QList<QMdiSubWindow*> history = area->subWindowList(QMdiArea::ActivationHistoryOrder);
  for (auto it = history.rbegin(); it != history.rend(); ++it) {
    auto* text = FormOf<TextWindowPort>(*it);
    if (text != nullptr && !text->IsDestroying()) return text;
  }
  return nullptr;
}

void ChildWindows::Synchronise(const QMdiArea* area, const ProgramData& data, int map, int verse) {
  if (area == nullptr) return;
  const TextWindowPort* active = FormOf<TextWindowPort>(area->currentSubWindow());
  for (TextWindowPort* text : LiveTextWindows(area)) {
    // The current window of the area is left alone, whichever window started the call.
    if (text == active || !text->IsSynchronised()) continue;
    const int target = data.versions[size_t(text->VersionSlot())]->MapNumber();
    // The conversion is made per window, since partners may use different maps: for a verse of map
    // 1, a partner on map 0 gets ConvertVerse(1, 0, verse).
    text->SetPosition(data.maps.ConvertVerse(map, target, verse));
  }
}

void ChildWindows::ShowInBoundNotes(const QMdiArea* area, int verse) {
  if (area == nullptr) return;
  for (QMdiSubWindow* w : area->subWindowList()) {
    auto* notes = FormOf<BoundNotesWindow>(w);
    if (notes == nullptr || notes->NotesClosing() || !notes->BoundToBible()) continue;
    if (notes->NotesCurrentVerse() != verse) notes->ShowNote(verse, false);
    // The current verse is read again because ShowNote, not being forced, may leave the window on
    // another note; such a window is not marked.
    if (notes->NotesCurrentVerse() == verse) notes->MarkNoteShown();
  }
}

void ChildWindows::Activate(QWidget* child) {
  for (QMdiSubWindow* w : m_area->subWindowList()) {
    // The comparison uses the form, so pass what All or Active returns and not the sub-window
    // wrapped around it. An unknown child changes nothing.
    if (WidgetOf(w) == child) m_area->setActiveSubWindow(w);
  }
}

void ChildWindows::OnSubWindowActivated(QMdiSubWindow* window) {
  // The area reports no active window when the whole frame loses the
  // activation; the child stays the frame's active child then.
  if (window == nullptr && m_area->currentSubWindow() != nullptr) return;
  // When the frame regains the activation the area reports the same child again; its handlers must
  // not run a second time.
  if (window == m_activeSubWindow) return;
  if (m_activeSubWindow != nullptr && !m_frame.Closing()) {
    if (auto* old = FormOf<MdiChild>(m_activeSubWindow)) {
      // Each handler gets a RunCommand of its own, so that a failure in the old child does not
      // keep the new one from being activated.
      RunCommand(&m_frame, [old] { old->OnDeactivated(); });
    }
  }
  // Set before OnActivated runs, so that an activation started from within that handler finds the
  // right child to deactivate.
  m_activeSubWindow = window;
  if (auto* form = FormOf<MdiChild>(window)) {
    RunCommand(&m_frame, [form] { form->OnActivated(); });
  }
  RunCommand(&m_frame, [this] { m_frame.Commands().UpdateCommands(); });
  // The keys go to the active child's own control (its focus proxy), not to
  // the sub-window's frame.
  if (window != nullptr && window->widget() != nullptr) window->widget()->setFocus(Qt::ActiveWindowFocusReason);
  // Sent last, so that receivers find the commands and the focus already following the new child.
  emit ActiveChanged(WidgetOf(window));
}

}  // namespace vbl::ui
