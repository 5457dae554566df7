// The key map of a text window's pane: which move a key with its modifiers
// makes (PaneMoveOf), and where a move that changes the position takes the
// window (PaneMoveTarget). Up and Down step one verse, Page Up and Page Down
// a page, with Ctrl a chapter and with Alt a book; Home and End go to the
// version's first and last verse. Tab, Shift+Tab, Left and Right change
// windows, except Alt+Left and Alt+Right, which go back and forward in the
// window's history as the Back and Forward keys do. The keys the popup menu's
// items take come first (TextWindowMenu::ShortcutItem); every other key does
// nothing.
#pragma once

#include <Qt>
#include <optional>

namespace vbl {
class VerseNavigation;
}

namespace vbl::ui {

enum class PaneMove {
  kNone,
  kVerseUp,
  kVerseDown,
  kPageUp,
  kPageDown,
  kPreviousChapter,
  kNextChapter,
  kPreviousBook,
  kNextBook,
  kFirstVerse,
  kLastVerse,
  kPreviousWindow,
  kNextWindow,
  kBack,
  kForward,
};

// The move of `key` (a Qt::Key) with `modifiers`; the keypad modifier does
// not count.
PaneMove PaneMoveOf(int key, Qt::KeyboardModifiers modifiers);

// The window's scroll bar as the position moves read it.
struct PaneScroll {
  int position = 0;
  int minimum = 0;
  int maximum = 0;
  int singleStep = 1;
  int pageStep = 1;
};

// The verse a position move (verse, page, chapter, book, first and last
// verse) takes the window to, unclamped (the scroll bar clamps it); nothing
// for a chapter or book move with nowhere to go, and for the moves that are
// no position move (windows, history, none).
std::optional<int> PaneMoveTarget(PaneMove move, const PaneScroll& scroll, const VerseNavigation& navigation);

}  // namespace vbl::ui
