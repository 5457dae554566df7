/*
 * Turns a key press into a scroll position in two steps that hold no state. PaneMoveOf names the
 * move from the key and modifiers alone, and PaneMoveTarget then works out the verse from the
 * scroll bar's values or from VerseNavigation. Window and history moves yield no position, so the
 * caller must handle those itself.
 */
#include "ui/views/panekeymap.h"

#include "core/maps/versenavigation.h"

namespace vbl::ui {

PaneMove PaneMoveOf(int key, Qt::KeyboardModifiers modifiers) {
  // Without this, a keypad key would carry an extra modifier and the exact comparisons below would
  // fail.
  modifiers &= ~Qt::KeypadModifier;
  // Exact matches: Ctrl+Alt+Page Down is neither alone and so moves a plain page.
  const bool ctrlAlone = modifiers == Qt::ControlModifier;
  const bool altAlone = modifiers == Qt::AltModifier;
  switch (key) {
    case Qt::Key_Up:
      return PaneMove::kVerseUp;
    case Qt::Key_Down:
      return PaneMove::kVerseDown;
    case Qt::Key_PageDown:
      return ctrlAlone ? PaneMove::kNextChapter : altAlone ? PaneMove::kNextBook : PaneMove::kPageDown;
    case Qt::Key_PageUp:
      return ctrlAlone ? PaneMove::kPreviousChapter : altAlone ? PaneMove::kPreviousBook : PaneMove::kPageUp;
    case Qt::Key_Home:
      return PaneMove::kFirstVerse;
    case Qt::Key_End:
      return PaneMove::kLastVerse;
    case Qt::Key_Backtab:
      return PaneMove::kPreviousWindow;
    case Qt::Key_Tab:
      return modifiers == Qt::ShiftModifier ? PaneMove::kPreviousWindow : PaneMove::kNextWindow;
    // Left and Right with any modifier but Alt alone, which goes back and
    // forward (also when there is nowhere to go: it never changes windows).
    case Qt::Key_Left:
      return altAlone ? PaneMove::kBack : PaneMove::kPreviousWindow;
    case Qt::Key_Right:
      return altAlone ? PaneMove::kForward : PaneMove::kNextWindow;
    case Qt::Key_Back:
      return PaneMove::kBack;
    case Qt::Key_Forward:
      return PaneMove::kForward;
    default:
      return PaneMove::kNone;
  }
}

std::optional<int> PaneMoveTarget(PaneMove move, const PaneScroll& scroll, const VerseNavigation& navigation) {
  switch (move) {
    case PaneMove::kVerseUp:
      // Can leave the scroll range: position 0 with a step of 1 gives -1.
      return scroll.position - scroll.singleStep;
    case PaneMove::kVerseDown:
      return scroll.position + scroll.singleStep;
    case PaneMove::kPageUp:
      return scroll.position - scroll.pageStep;
    case PaneMove::kPageDown:
      return scroll.position + scroll.pageStep;
    case PaneMove::kPreviousChapter:
      // Here the scroll position is itself the verse number, so it goes to the navigation
      // unchanged.
      return navigation.PreviousChapter(scroll.position);
    case PaneMove::kNextChapter:
      return navigation.NextChapter(scroll.position);
    case PaneMove::kPreviousBook:
      return navigation.PreviousBook(scroll.position);
    case PaneMove::kNextBook:
      return navigation.NextBook(scroll.position);
    case PaneMove::kFirstVerse:
      return scroll.minimum;
    case PaneMove::kLastVerse:
      return scroll.maximum;
    default:
      return std::nullopt;
  }
}

}  // namespace vbl::ui
