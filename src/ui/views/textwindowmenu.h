// TextWindowMenu is the popup menu of a text window (popup) with every item,
// its design caption, shortcut and starting state; the items keep the names
// of the window's form. ConnectTo wires the items to the window's handlers
// and the frame's commands, and ShowBookmarks captions the bookmark items
// each time the popup opens. The menu's shortcuts are matched by the
// window's key handler (ShortcutItem), so that they act on that window
// before any equal frame shortcut.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <functional>

class QAction;
class QKeyEvent;
class QMenu;
class QObject;
class QWidget;

namespace vbl::ui {

class TextWindow;
class TextWindowFrame;

class TextWindowMenu final {
  Q_DISABLE_COPY_MOVE(TextWindowMenu)

 public:
  static constexpr int kBookmarkCount = 10;

  // Builds popup as a child of `owner`.
  explicit TextWindowMenu(QWidget* owner);

  // Captions from the active language's messages.
  void ApplyCaptions(const std::function<QString(int)>& text);
  // Makes goToBookMenu hold exactly `count` books (FillBookMenu): item n is
  // captioned bookName(n + 1) and triggers goToBook(n) in `context`.
  void BuildBookMenu(int count, const std::function<QString(int)>& bookName, QObject* context,
                     const std::function<void(int)>& goToBook);
  // Connects every item to `window`'s handler or `frame`'s command, puts
  // the frame's study menu before closeAction, and gives switchVersionMenu
  // an item for each of `versionTitles` (version slot i, Shift+i+1 for the
  // first nine).
  void ConnectTo(TextWindow& window, TextWindowFrame& frame, const QStringList& versionTitles);
  // The bookmark items read bookmarkCaption(k), the Set bookmark for menu
  // `setBookmarkTitle`.
  void ShowBookmarks(const std::function<QString(int)>& bookmarkCaption, const QString& setBookmarkTitle);
  // Find in dictionary and the copy items act in the active window only.
  void EnableActiveWindowItems(bool enabled);
  // The enabled item whose shortcut the key of `event` is, or nullptr.
  QAction* ShortcutItem(const QKeyEvent* event) const;

  QMenu* popup = nullptr;
  QMenu* switchVersionMenu = nullptr;
  QAction* compareAction = nullptr;
  QAction* parallelAction = nullptr;
  QMenu* goToBookMenu = nullptr;
  QAction* goToReferenceAction = nullptr;
  QAction* backAction = nullptr;
  QAction* forwardAction = nullptr;
  QAction* browserAction = nullptr;
  QAction* finderAction = nullptr;
  QAction* findInDictionaryAction = nullptr;
  QAction* copySelectionAction = nullptr;
  QAction* copyVerseAction = nullptr;
  QAction* copierAction = nullptr;
  QAction* highlightAction = nullptr;
  QAction* labelAction = nullptr;
  QMenu* setBookmarkMenu = nullptr;
  QMenu* goToBookmarkMenu = nullptr;
  std::array<QAction*, kBookmarkCount> setBookmarkActions{};   // b11 .. b91, b01
  std::array<QAction*, kBookmarkCount> goToBookmarkActions{};  // b1 .. b10
  QAction* synchronizedAction = nullptr;
  QAction* bindNotesAction = nullptr;
  QAction* closeAction = nullptr;
};

}  // namespace vbl::ui
