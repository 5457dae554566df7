/*
 * Takes events from two objects because Qt sends keys to the scroll area itself but mouse and
 * wheel events to its viewport. eventFilter sorts them: a key that no popup item claims goes on to
 * KeyPress, which turns it into a scroll bar value, a change of child window or a signal. The page
 * is not touched here; the scroll bar's value is the position, and whoever listens to it and to
 * the signals does the rest.
 */
#include "ui/views/textwindowinput.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <utility>

#include "core/maps/versenavigation.h"
#include "ui/views/panekeymap.h"
#include "ui/views/textwindowframe.h"
#include "ui/views/textwindowmenu.h"
#include "ui/views/versepane.h"

namespace vbl::ui {

TextWindowInput::TextWindowInput(VersePane& pane, QScrollBar& scrollBar, const TextWindowMenu& menu,
                                 TextWindowFrame& frame, std::function<const VerseMap&()> map, QObject* parent)
    : QObject(parent), m_pane(pane), m_scrollBar(scrollBar), m_menu(menu), m_frame(frame), m_map(std::move(map)) {
  m_pane.installEventFilter(this);
  m_pane.viewport()->installEventFilter(this);
}

bool TextWindowInput::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &m_pane) {
    if (event->type() == QEvent::ShortcutOverride) {
      // The key comes to the pane as a key press, before any frame shortcut.
      auto* key = static_cast<QKeyEvent*>(event);
      if (m_menu.ShortcutItem(key)) {
        event->accept();
        return true;
      }
      // Left unaccepted, the key may still fire a frame shortcut, and then no KeyPress for it
      // arrives here.
      return false;
    }
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (QAction* action = m_menu.ShortcutItem(key)) {
        action->trigger();
      } else {
        KeyPress(key);
      }
      return true;
    }
  } else if (watched == m_pane.viewport()) {
    if (event->type() == QEvent::MouseButtonPress) {
      const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
      if (button == Qt::BackButton || button == Qt::ForwardButton) {
        if (button == Qt::BackButton) {
          emit BackRequested();
        } else {
          emit ForwardRequested();
        }
        return true;
      }
      // Once the pane has placed the caret.
      QTimer::singleShot(0, this, &TextWindowInput::CaretPlaced);
    } else if (event->type() == QEvent::Wheel) {
      QCoreApplication::sendEvent(&m_scrollBar, event);
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

void TextWindowInput::KeyPress(QKeyEvent* event) {
  // Qt offers an unaccepted key to the parent widget, so a key that moves nothing has to be
  // accepted as well.
  event->accept();
  const PaneMove move = PaneMoveOf(event->key(), event->modifiers());
  QMdiArea* area = m_frame.ChildArea();
  switch (move) {
    case PaneMove::kPreviousWindow:
      if (area) area->activatePreviousSubWindow();
      break;
    case PaneMove::kNextWindow:
      if (area) area->activateNextSubWindow();
      break;
    case PaneMove::kBack:
      emit BackRequested();
      break;
    case PaneMove::kForward:
      emit ForwardRequested();
      break;
    default: {
      // The map is asked for at each key and not kept, so a chapter or book move walks the map
      // that is current at that moment.
      const PaneScroll scroll{m_scrollBar.value(), m_scrollBar.minimum(), m_scrollBar.maximum(),
                              m_scrollBar.singleStep(), m_scrollBar.pageStep()};
      // A chapter or book move with nowhere to go leaves the window where it is.
      if (const std::optional<int> verse = PaneMoveTarget(move, scroll, VerseNavigation(m_map()))) {
        m_scrollBar.setValue(*verse);
      }
      break;
    }
  }
}

}  // namespace vbl::ui
