// BookmarkMenus fills the Bible menu's two bookmark submenus (Set bookmark
// for, Go to bookmark) with ten items each, b1 .. b10 on Ctrl+Shift+digit
// and Ctrl+digit, and runs them: setting bookmark k stores the program-wide
// current verse, going to it moves the active text window there, converted
// into its map. The bookmarks themselves live in the settings.
#pragma once

#include <QObject>
#include <array>

class QAction;
class QMenu;

namespace vbl::ui {

class MainWindow;

class BookmarkMenus final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(BookmarkMenus)

 public:
  static constexpr int kBookmarkCount = 10;

  // Adds the items to `setMenu` and `goMenu`, which the frame owns.
  BookmarkMenus(MainWindow& frame, QMenu* setMenu, QMenu* goMenu);

  // Bookmark k := the current verse; its Set item names it.
  void SetBookmark(int k);
  // Moves the active text window to bookmark k converted into its map.
  void GoToBookmark(int k);
  // Captions of both submenus' items from the bookmarks in the active text
  // window's map, and the Set submenu's title from the current verse.
  void UpdateCaptions();

 private:
  MainWindow& m_frame;
  QMenu* m_setMenu;
  std::array<QAction*, kBookmarkCount> m_setActions{};  // b1 .. b10
  std::array<QAction*, kBookmarkCount> m_goActions{};   // b1 .. b10
};

}  // namespace vbl::ui
