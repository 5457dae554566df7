// TextWindowInput takes a text window's input before its pane does. A key
// that is a popup item's shortcut triggers that item (TextWindowMenu::
// ShortcutItem), ahead of any equal frame shortcut; every other key makes
// its pane move (PaneMoveOf): the position moves set the scroll bar, the
// window moves change the active child, and the history moves ask for Back
// and Forward. The mouse's Back and Forward buttons ask for them too; any
// other click reports, once the pane has placed the caret, that the caret
// moved. The wheel scrolls verses, as the scroll bar does, never the pane.
#pragma once

#include <QObject>
#include <functional>

class QKeyEvent;
class QScrollBar;

namespace vbl {
class VerseMap;
}

namespace vbl::ui {

class TextWindowFrame;
class TextWindowMenu;
class VersePane;

class TextWindowInput final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TextWindowInput)

 public:
  // Filters the events of `pane` and its viewport; `map` gives the map the
  // chapter and book moves walk.
  TextWindowInput(VersePane& pane, QScrollBar& scrollBar, const TextWindowMenu& menu, TextWindowFrame& frame,
                  std::function<const VerseMap&()> map, QObject* parent);

  // The pane move of a key that is no popup item's shortcut.
  void KeyPress(QKeyEvent* event);

 signals:
  void BackRequested();
  void ForwardRequested();
  // A click has placed the pane's caret.
  void CaretPlaced();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  VersePane& m_pane;
  QScrollBar& m_scrollBar;
  const TextWindowMenu& m_menu;
  TextWindowFrame& m_frame;
  std::function<const VerseMap&()> m_map;
};

}  // namespace vbl::ui
