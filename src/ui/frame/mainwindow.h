// MainWindow is the program's main window: an MDI frame whose client area holds
// every document window (text, results, notes and library windows), with the
// main menu, the toolbar of 21 buttons and the four-panel status bar.
//
// Commands act on the active child: the frame finds it through MdiChild /
// TextWindowPort and forwards. Which commands are live is decided by the
// children (the enabling contract): when the active child changes, the frame
// calls FormDeactivate on the old one and FormActivate on the new one, and
// those enable or disable the frame's items and buttons listed below. All
// menu items and buttons are public members named as in the menu tables, so
// the children can reach them.
//
// The frame owns its children (they delete themselves when closed) and
// refers to the program-wide data, which start-up owns.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/app/programdata.h"
#include "ui/frame/toolbarpanel.h"

class QAction;
class QCloseEvent;
class QFileDialog;
class QFrame;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolButton;

namespace vbl::ui {

class HelpWindow;
class MdiChild;
class TextWindowPort;
class OptionsDialog;
class UiText;

class MainWindow final : public QMainWindow {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(MainWindow)

 public:
  static constexpr int kToolbarButtonCount = ToolbarPanel::kButtonCount;
  static constexpr int kBookmarkCount = 10;
  enum class TileDirection { kVertical, kHorizontal };

  // Makes an empty text window (a QWidget that implements TextWindowPort)
  // owned by nobody yet; OpenVersionWindow sets it up and adds it.
  using TextWindowFactory = std::function<QWidget*(MainWindow&)>;

  // Builds the menus, toolbar and status bar with their starting states. The
  // items made from the loaded data come with MakeStartupItems().
  explicit MainWindow(ProgramData& data, QWidget* parent = nullptr);
  ~MainWindow() override;

  ProgramData& Data() { return m_data; }
  const ProgramData& Data() const { return m_data; }

  // ---- start-up -----------------------------------------------------------
  // Makes the language items (one per name, radio group, the one at
  // `activeLanguage` checked), then the version and switch items (one per
  // slot) and the library items (one per library book). Items from the tenth
  // on get no shortcut.
  void MakeStartupItems(const std::vector<QString>& languageNames, int activeLanguage);
  // Puts the active language's texts on the frame's menus, hints and status
  // panels, empties m_goToBookMenu, and lets every open child re-caption itself.
  void ApplyLanguage();
  // Set while the splash window is up (the frame is shown but disabled).
  bool SplashUp() const { return m_splashUp; }
  void SetSplashUp(bool up) { m_splashUp = up; }
  // Size and place from section Main of the settings: maximised, the saved
  // bounds, or without saved bounds FirstStartBounds of the available area.
  void PlaceFromSettings();
  // Called when a language item is chosen: the index into the language list.
  // Start-up sets it; it loads the language, then the frame re-captions.
  void SetLanguageLoader(std::function<void(int)> loader) { m_languageLoader = std::move(loader); }

  // ---- children -------------------------------------------------------------
  void SetTextWindowFactory(TextWindowFactory factory) { m_textWindowFactory = std::move(factory); }
  // Opens library book j (a position in the library list) of one kind
  // ("dict", "comment"): brings the book's open window forward or makes one;
  // true when it made a window. Library items of other kinds do nothing.
  using LibraryOpener = std::function<bool(MainWindow&, int)>;
  void SetLibraryOpener(const std::string& kind, LibraryOpener opener) { m_libraryOpeners[kind] = std::move(opener); }
  // Opens a new text window on version slot `slot` at `verse` (clamped into
  // the version's range, so 0 opens at its first verse) and returns it;
  // nullptr without a text window factory. With smart tiling on the windows
  // are tiled, otherwise the new window renders once.
  QWidget* OpenVersionWindow(int slot, int verse = 0);
  // Adds `child` (any document window) to the MDI area and shows it. The
  // child is deleted when it is closed. While the closing flag is clear, a
  // child's going away re-tiles (smart tiling) and, for the last child,
  // disables the context buttons.
  QMdiSubWindow* AddChild(QWidget* child);
  // The document windows in the frame's child order (creation order); each
  // is the sub-window's widget, or the sub-window itself if it is the form.
  std::vector<QWidget*> Children() const;
  QWidget* ActiveChild() const;
  // The active child as a text window, or nullptr.
  TextWindowPort* ActiveTextWindow() const;
  // True when some child is a text window that is not being destroyed.
  bool AnyLiveTextWindow() const;
  void ActivateNextChild();
  void ActivatePreviousChild();
  // Makes `child` the active child (tests and window walks).
  void ActivateChild(QWidget* child);
  QMdiArea* MdiArea() const { return m_mdi; }

  // ---- hooks the children call -----------------------------------------------
  // Set as the first step of closing and never cleared: children do no frame
  // work (no tiling, no disabling) while it is set.
  bool Closing() const { return m_closing; }
  // Disables the context buttons 0..6, 9..13, 15 and 17 (not the menu items).
  void DisableContextButtons();
  // The text-window row of the enabling contract: enables m_copySelectionAction, m_copyVerseAction,
  // m_switchVersionMenu, m_compareAction, m_goToBookMenu, m_setBookmarkMenu, m_goToBookmarkMenu, m_synchronizedAction, m_bindNotesAction, m_copierAction and buttons
  // 0, 1, 17, 4, 5, 6, mirroring the three states into m_compareAction/m_compareButton,
  // m_synchronizedAction/m_synchronizedButton and m_bindNotesAction/m_bindNotesButton.
  void EnableTextWindowItems(bool compare, bool synchronized, bool bindNotes);
  // Disables the items of that row (buttons are left to DisableContextButtons).
  void DisableTextWindowItems();
  // The program-wide current verse (map 0) := `map0Verse`; status panel 3
  // shows it.
  void SetCurrentVerse(int map0Verse);
  // Makes m_goToBookMenu hold exactly `count` items, book n captioned with its full
  // name; existing items keep their captions. Item n moves the active text
  // window to book n + 1. Items 20, 39, 59, 66, 86 and 106 start a column.
  void BuildGotoMenu(int count);

  // ---- the Options dialog ------------------------------------------------------
  // The dialog whose controls hold the live settings; nullptr until start-up
  // has made it. The frame owns it (it is the dialog's parent).
  OptionsDialog* Options() const;
  void SetOptions(OptionsDialog* options);

  // ---- window arrangement ------------------------------------------------------
  // Smart tiling and the tiling method are the Options dialog's; until it
  // exists the frame keeps them, starting from the settings.
  bool SmartTiling() const;
  void SetSmartTiling(bool on);
  // 0 vertical, 1 horizontal, anything else: keep the direction.
  void SetTilingMethod(int method);
  TileDirection Direction() const { return m_direction; }
  // Reads the preferred method, then splits the MDI client area evenly among
  // the children: columns when vertical, rows when horizontal.
  void TileWindows();
  // Tiles in the current direction without reading the preferred method.
  void TileInCurrentDirection();
  void ArrangeIcons();
  // The Browser (when it exists) is placed beside the frame by
  // ArrangeApplication.
  void SetBrowser(QWidget* browser) { m_browser = browser; }
  QWidget* Browser() const { return m_browser; }
  void ArrangeApplication();

  // ---- bookmarks ---------------------------------------------------------------
  // Bookmark k := the current verse; the clicked item names it.
  void SetBookmark(int k);
  // Moves the active text window to bookmark k converted into its map.
  void GoToBookmark(int k);
  // Captions of both bookmark submenus from the bookmarks in the active text
  // window's map, and m_setBookmarkMenu's caption from the current verse.
  void UpdateBookmarkCaptions();

  // ---- status bar ----------------------------------------------------------------
  QString PanelText(int panel) const;
  void SetPanelText(int panel, const QString& text);

  // Opens the help window at a topic ("420", "410") or, with an empty
  // topic, at its contents.
  void ShowHelp(const QString& topic = {});

  // ---- the main menu ------------------------------------------------------------
  QMenu* m_fileMenu;
  QAction* m_exitAction;
  QMenu* m_editMenu;
  QAction* m_copySelectionAction;
  QAction* m_copyVerseAction;
  QAction* m_pasteAction;
  QAction* m_deleteVerseAction;
  QMenu* m_bibleMenu;
  std::vector<QAction*> m_versionActions;  // above m_versionsSeparator, one per slot
  QAction* m_versionsSeparator;
  QMenu* m_switchVersionMenu;
  std::vector<QAction*> m_switchVersionActions;
  QAction* m_compareAction;
  QAction* m_compareSeparator;
  QMenu* m_goToBookMenu;
  QAction* m_bookmarksSeparator;
  QMenu* m_setBookmarkMenu;
  std::array<QAction*, kBookmarkCount> m_setBookmarkActions;  // b12 .. b92, b101
  QMenu* m_goToBookmarkMenu;
  std::array<QAction*, kBookmarkCount> m_goToBookmarkActions;  // b13 .. b93, b102
  QAction* m_modesSeparator;
  QAction* m_synchronizedAction;
  QAction* m_bindNotesAction;
  QMenu* m_libraryMenu;
  std::vector<QAction*> m_libraryActions;
  QMenu* m_notesMenu;
  QAction* m_newNoteSetAction;
  QAction* m_openNoteSetAction;
  QAction* m_saveNotesAction;
  QAction* m_saveNotesAsAction;
  QAction* m_noteStepsSeparator;
  QAction* m_noteForVerseAction;
  QAction* m_nextNoteAction;
  QAction* m_previousNoteAction;
  QAction* m_nextVerseAction;
  QAction* m_previousVerseAction;
  QAction* m_noteContextAction;
  QAction* m_bindToBibleSeparator;
  QAction* m_bindToBibleAction;
  QMenu* m_movingModeMenu;
  QAction* m_normalMovingAction;
  QAction* m_smartMovingAction;
  QMenu* m_resultsMenu;
  QAction* m_resultContextAction;
  QAction* m_searchResultsAction;
  QMenu* m_toolsMenu;
  QAction* m_browserAction;
  QAction* m_finderAction;
  QAction* m_copierAction;
  QAction* m_findInDictionaryAction;
  QAction* m_languageSeparator;
  QMenu* m_languageMenu;
  std::vector<QAction*> m_languageActions;
  QAction* m_optionsAction;
  QMenu* m_windowMenu;
  QAction* m_tileAction;
  QAction* m_cascadeAction;
  QAction* m_arrangeIconsAction;
  QAction* m_arrangeApplicationAction;
  QAction* m_closeWindowAction;
  QMenu* m_helpMenu;
  QAction* m_aboutAction;
  QAction* m_helpSeparator;
  QAction* m_helpIndexAction;
  QAction* m_keyboardHelpAction;
  QAction* m_menusHelpAction;

  // ---- the toolbar ---------------------------------------------------------------
  // m_toolbar holds m_copySelectionButton .. m_exitButton as its first 21 children, in
  // number order; ToolbarButton(i) addresses them by that index. Buttons 4, 5,
  // 6, 11 and 12 are independent toggle buttons (checkable).
  ToolbarPanel* m_toolbar;
  QFrame* m_toolbarLine;
  QToolButton* ToolbarButton(int i) const { return m_toolbarButtons[size_t(i)]; }
  QToolButton* m_copySelectionButton;
  QToolButton* m_copyVerseButton;
  QToolButton* m_pasteButton;
  QToolButton* m_deleteVerseButton;
  QToolButton* m_compareButton;
  QToolButton* m_synchronizedButton;
  QToolButton* m_bindNotesButton;
  QToolButton* m_newNoteSetButton;
  QToolButton* m_openNoteSetButton;
  QToolButton* m_saveNotesButton;
  QToolButton* m_saveNotesAsButton;
  QToolButton* m_bindToBibleButton;
  QToolButton* m_smartMovingButton;
  QToolButton* m_showContextButton;
  QToolButton* m_finderButton;
  QToolButton* m_searchResultsButton;
  QToolButton* m_browserButton;
  QToolButton* m_copierButton;
  QToolButton* m_optionsButton;
  QToolButton* m_helpButton;
  QToolButton* m_exitButton;

  // The note set file dialogs (*.nts): m_saveNotesDialog asks before overwriting,
  // m_openNotesDialog wants an existing file. Their titles and filters follow the
  // language.
  QFileDialog* m_saveNotesDialog;
  QFileDialog* m_openNotesDialog;

  // m_statusBar: panels 0..3, 140, 130, 120 and 120 pixels wide.
  QStatusBar* m_statusBar;

 signals:
  // The active child changed (nullptr: none); emitted after the enabling
  // handlers ran.
  void ActiveChildChanged(QWidget* child);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildMenus();
  void BuildToolbar();
  void BuildStatusBar();
  void BuildFileDialogs();
  QAction* AddItem(QMenu* menu, const char* caption, int message, const QKeySequence& shortcut = {},
                   bool startOff = false);
  QMenu* AddMenu(QMenu* parent, const char* caption, int message, bool startOff = false);
  void Connect(QAction* action, std::function<void()> command);
  void OnSubWindowActivated(QMdiSubWindow* window);
  void OnChildGone();
  void ForwardToTextWindow(const std::function<void(TextWindowPort&)>& command);
  void OpenLibraryItem(int j);
  void ChooseLanguage(int n);
  void ShowAbout();
  // Writes the settings (options, language, load flags, fonts, bookmarks).
  void SaveSettings();
  void Tile(TileDirection direction);
  QList<QMdiSubWindow*> LiveSubWindows() const;
  UiText Text() const;

  ProgramData& m_data;
  QMdiArea* m_mdi;
  std::array<QToolButton*, kToolbarButtonCount> m_toolbarButtons{};
  std::array<QLabel*, 4> m_panels{};
  // Message number of each caption and hint, for ApplyLanguage.
  std::vector<std::pair<QAction*, int>> m_itemMessages;
  std::vector<std::pair<QMenu*, int>> m_menuMessages;
  // The child that ran FormActivate last, so that it gets its FormDeactivate.
  QPointer<QMdiSubWindow> m_activeSubWindow;
  TextWindowFactory m_textWindowFactory;
  std::map<std::string, LibraryOpener> m_libraryOpeners;  // by kind tag
  std::function<void(int)> m_languageLoader;
  QPointer<QWidget> m_browser;
  // Owned by the frame, or by the modal dialog it was last opened from.
  QPointer<HelpWindow> m_help;
  QPointer<OptionsDialog> m_options;

  bool m_closing = false;
  bool m_splashUp = false;
  bool m_smartTiling = true;
  int m_tilingMethod = 0;
  TileDirection m_direction = TileDirection::kHorizontal;
};

}  // namespace vbl::ui
