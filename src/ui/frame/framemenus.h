// FrameMenus is the main window's menu bar and what its toolbar buttons do:
// it builds the File, Edit, Bible, Library, Notes, Results, Tools, Window
// and Help menus with their design captions, shortcuts and starting states,
// connects each toolbar button to its item, and makes the items that come
// from the loaded data (languages, versions, library books, books of the Go
// to book menu). It is the frame's FrameCommands: children and links reach
// the items and buttons only through it.
//
// The widgets belong to the frame's menu bar and toolbar; this object is a
// child of the frame.
#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "ui/frame/framecommands.h"

class QAction;
class QKeySequence;
class QMenu;
class QMenuBar;
class QToolButton;

namespace vbl::ui {

class BookmarkMenus;
class MainWindow;
class TextWindowPort;
class ToolbarPanel;
class UiText;

class FrameMenus final : public QObject, public FrameCommands {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(FrameMenus)

 public:
  // Builds the menus into `bar` and connects the buttons of `toolbar`.
  FrameMenus(MainWindow& frame, QMenuBar* bar, ToolbarPanel* toolbar);
  ~FrameMenus() override;

  // The language items (one per name, a radio group, the one at
  // `activeLanguage` checked), the version and switch items (one per slot)
  // and the library items (one per library book). Items from the tenth on
  // get no shortcut.
  void MakeStartupItems(const std::vector<QString>& languageNames, int activeLanguage);
  // The Bible menu's and the Switch version menu's items of version slot
  // `slot` (after those there), and the Library menu's item of library book
  // `j` (at the end): start-up makes them, and a module installed while the
  // program runs adds its own.
  void AddVersionItems(int slot);
  void AddLibraryItem(int j);
  // The items show the slot's (book's) title again, after an update.
  void RetitleVersionItems(int slot);
  void RetitleLibraryItem(int j);
  // Checks language item n (after a language change, or to undo the radio
  // group's move when loading it failed).
  void CheckLanguage(int n);
  // The active language's captions on every menu and item; empties the Go
  // to book menu, which the active text window fills again.
  void ApplyLanguage(const UiText& text);
  // Makes the Go to book menu hold exactly `count` items (FillBookMenu),
  // book n captioned with its full name. Item n moves the active text window
  // to book n + 1.
  void BuildGoToBookMenu(int count);
  BookmarkMenus& Bookmarks() { return *m_bookmarks; }
  // Bible > Study: a toggle for each thing a study module's layer carries,
  // held in the settings; a change renders every text window again. Text
  // windows show the same menu in their popup menus.
  QMenu* StudyMenu() const { return m_studyMenu; }

  // FrameCommands.
  void Enable(FrameCommand command, bool on) override;
  using FrameCommands::Enable;
  void Check(FrameCommand command, bool on, bool buttonToo = true) override;
  bool IsEnabled(FrameCommand command) const override;
  bool IsChecked(FrameCommand command) const override;
  void SetCaption(FrameCommand command, const QString& caption) override;
  void Trigger(FrameCommand command) override;
  void OnTriggered(FrameCommand command, QObject* context, std::function<void()> handler) override;
  void OnMenuAboutToShow(FrameCommand command, QObject* context, std::function<void()> handler) override;
  void UpdateCommands() override;

 private:
  // The widgets that stand for one command.
  struct CommandWidgets {
    QAction* item = nullptr;
    QMenu* submenu = nullptr;
    QMenu* owner = nullptr;  // the menu that holds the item or submenu
    QToolButton* button = nullptr;
  };

  void BuildMenus();
  // Bible menu: Read aloud, Pause reading, Reading speed, Stop reading after.
  void BuildReadingItems();
  void BuildStudyItems();
  void ConnectToolbar();
  QAction* AddItem(QMenu* menu, const char* name, const char* caption, int message, const QKeySequence& shortcut,
                   bool startOff = false);
  QMenu* AddMenu(QMenu* parent, const char* name, const char* caption, int message, bool startOff = false);
  void Connect(QAction* action, std::function<void()> command);
  void ForwardToTextWindow(const std::function<void(TextWindowPort&)>& command);
  void Bind(FrameCommand command, QAction* item);
  void Bind(FrameCommand command, QMenu* submenu, QMenu* owner);
  const CommandWidgets& Widgets(FrameCommand command) const;

  MainWindow& m_frame;
  QMenuBar* m_bar;
  ToolbarPanel* m_toolbar;
  std::vector<CommandWidgets> m_commands;
  // Message number of each caption, for ApplyLanguage.
  std::vector<std::pair<QAction*, int>> m_itemMessages;
  // The Stop reading after items that end by time, with their minutes.
  std::vector<std::pair<QAction*, int>> m_minuteItems;
  std::vector<std::pair<QMenu*, int>> m_menuMessages;

  QMenu* m_bibleMenu = nullptr;
  QMenu* m_studyMenu = nullptr;
  QAction* m_versionsSeparator = nullptr;  // the version items stand above it
  QMenu* m_switchVersionMenu = nullptr;
  QMenu* m_goToBookMenu = nullptr;
  QMenu* m_libraryMenu = nullptr;
  QMenu* m_notesMenu = nullptr;
  QAction* m_noteForVerseAction = nullptr;
  QMenu* m_languageMenu = nullptr;
  QAction* m_exitAction = nullptr;
  QAction* m_helpIndexAction = nullptr;
  std::vector<QAction*> m_languageActions;
  BookmarkMenus* m_bookmarks = nullptr;
};

}  // namespace vbl::ui
