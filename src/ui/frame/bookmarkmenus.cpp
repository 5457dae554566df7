/*
 * Ties ten bookmark slots to paired menu items that run through RunCommand. A bookmark is kept as
 * a verse of map 0 and converted into the active text window's map only when it is shown or jumped
 * to, so one bookmark serves versions with different maps. UpdateCaptions has to be called again
 * after the active window or the current verse changes, as nothing here watches for that.
 */
#include "ui/frame/bookmarkmenus.h"

#include <QAction>
#include <QMenu>

#include "core/lang/messagenumbers.h"
#include "core/maps/versemap.h"
#include "ui/app/commandguard.h"
#include "ui/app/uitext.h"
#include "ui/frame/mainwindow.h"
#include "ui/frame/textwindowport.h"

namespace vbl::ui {

BookmarkMenus::BookmarkMenus(MainWindow& frame, QMenu* setMenu, QMenu* goMenu)
    : QObject(&frame), m_frame(frame), m_setMenu(setMenu) {
  const auto add = [this](QMenu* menu, const QString& name, const QString& caption, const QKeySequence& shortcut,
                          std::function<void()> command) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    item->setShortcut(shortcut);
    // The item keeps its own copy of the command, since the parameter is gone by the time the item
    // is triggered.
    connect(item, &QAction::triggered, this, [this, command = std::move(command)] { RunCommand(&m_frame, command); });
    return item;
  };
  for (int k = 0; k < kBookmarkCount; ++k) {
    // The digits follow the keyboard row: k = 0 gives key 1, k = 8 gives key 9, and k = 9 wraps
    // round to key 0.
    const int key = Qt::Key_0 + (k + 1) % 10;
    const QString caption = QStringLiteral("b%1").arg(k + 1);
    m_setActions[size_t(k)] = add(setMenu, QStringLiteral("setBookmarkAction%1").arg(k), caption,
                                  QKeySequence(Qt::CTRL | Qt::SHIFT | key), [this, k] { SetBookmark(k); });
    m_goActions[size_t(k)] = add(goMenu, QStringLiteral("goToBookmarkAction%1").arg(k), caption,
                                 QKeySequence(Qt::CTRL | key), [this, k] { GoToBookmark(k); });
  }
}

void BookmarkMenus::SetBookmark(int k) {
  ProgramData& data = m_frame.Data();
  data.settings->SetBookmark(k, data.currentVerse);
  // Only the Set item is renamed here, by its map 0 reference; the Go item keeps its old caption
  // until UpdateCaptions names both.
  m_setActions[size_t(k)]->setText(UiText(data).Reference(0, data.currentVerse));
}

void BookmarkMenus::GoToBookmark(int k) {
  ProgramData& data = m_frame.Data();
  TextWindowPort* window = m_frame.ActiveTextWindow();
  if (window == nullptr) return;
  const int map = data.versions[size_t(window->VersionSlot())]->MapNumber();
  // Verse numbers differ between maps, so the stored number is converted before the window jumps
  // to it.
  window->JumpTo(data.maps.ConvertVerse(0, map, data.settings->Bookmark(k)));
}

void BookmarkMenus::UpdateCaptions() {
  ProgramData& data = m_frame.Data();
  const UiText text(data);
  TextWindowPort* window = m_frame.ActiveTextWindow();
  // Without an active text window or map 0 the items keep their last captions, while the submenu's
  // title is still set below.
  if (window != nullptr && data.maps.Has(0)) {
    const int map = data.versions[size_t(window->VersionSlot())]->MapNumber();
    for (int k = 0; k < kBookmarkCount; ++k) {
      const QString caption = text.Reference(map, data.maps.ConvertVerse(0, map, data.settings->Bookmark(k)));
      m_setActions[size_t(k)]->setText(caption);
      m_goActions[size_t(k)]->setText(caption);
    }
  }
  QString caption = text.Message(message::kSetBookmarkFor) + QLatin1Char(' ');
  if (data.maps.Has(0)) caption += text.Reference(0, data.currentVerse);
  m_setMenu->setTitle(caption);
}

}  // namespace vbl::ui
