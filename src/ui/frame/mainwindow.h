// MainWindow is the program's main window: an MDI frame whose client area holds
// every document window (text, results, notes and library windows), with the
// main menu, the toolbar of 21 buttons and the four-panel status bar.
//
// Commands act on the active child: the frame finds it through MdiChild /
// TextWindowPort and forwards. Which commands are live is decided in one
// place, Commands().UpdateCommands(), from what the active child serves
// (MdiChild::LiveCommands): when the active child changes, the frame calls
// OnDeactivated on the old one, OnActivated on the new one, then updates the
// commands; a child whose state changes what it serves asks for the update.
// The menus are FrameMenus'; no child touches an item or button.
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

#include "core/app/arrivingmodule.h"
#include "core/app/programdata.h"

class QCloseEvent;
class QFileDialog;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QStatusBar;

namespace vbl::ui {

class ChildWindows;
class FrameCommands;
class FrameMenus;
class HelpWindow;
class MdiChild;
class TextWindowPort;
class OptionsDialog;
class ToolbarPanel;
class UiText;

class MainWindow final : public QMainWindow {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(MainWindow)

 public:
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
  // A module taken in while the program runs (core/app/arrivingmodule.h):
  // a new version or library book gets its menu items; a replaced one's
  // items show its title again and every text window renders again.
  void ShowArrivingModule(const ArrivingModule& arriving);
  // Puts the active language's texts on the frame's menus, hints and status
  // panels, empties the Go to book menu, and lets every open child re-caption itself.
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

  // ---- children (ChildWindows) ---------------------------------------------
  void SetTextWindowFactory(TextWindowFactory factory) { m_textWindowFactory = std::move(factory); }
  // Opens library book j (a position in the library list) of one kind
  // ("dict", "comment"): brings the book's open window forward or makes one;
  // true when it made a window. Library items of other kinds do nothing.
  using LibraryOpener = std::function<bool(MainWindow&, int)>;
  void SetLibraryOpener(const std::string& kind, LibraryOpener opener) { m_libraryOpeners[kind] = std::move(opener); }
  // The word study of the text windows, for a Strong's number ("G26"): the
  // lexicon's short entry (rich text, empty when no lexicon has it), the
  // entry shown in a library window (false when none has it), and a search
  // of version slot `slot` for every word carrying the number. The library
  // and search links set them; unset, they find nothing.
  struct WordStudy {
    std::function<QString(const QString& number)> lexiconSummary;
    std::function<bool(const QString& number)> openLexiconEntry;
    std::function<void(const QString& number, int slot)> findAllOccurrences;
  };
  WordStudy& WordStudyHandlers() { return m_wordStudy; }
  // Opens a new text window on version slot `slot` at `verse` (clamped into
  // the version's range, so 0 opens at its first verse) and returns it;
  // nullptr without a text window factory. With smart tiling on the windows
  // are tiled, otherwise the new window renders once. Without `render` it
  // does neither: the caller places the window and renders it (a window
  // setup being restored, which would otherwise render every window twice).
  QWidget* OpenVersionWindow(int slot, int verse = 0, bool render = true);
  // Adds `child` (any document window) to the MDI area and shows it. The
  // child is deleted when it is closed. While the closing flag is clear, a
  // child's going away re-tiles (smart tiling) and, for the last child,
  // disables the context buttons.
  QMdiSubWindow* AddChild(QWidget* child);
  // The document windows in the frame's child order: the most recently
  // active first (a window just added counts as the most recent). Each is
  // the sub-window's widget, or the sub-window itself if it is the form.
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
  // The program-wide current verse (map 0) := `map0Verse`; status panel 3
  // shows it.
  void SetCurrentVerse(int map0Verse);
  // Makes the Go to book menu hold exactly `count` books (FrameMenus).
  void BuildGotoMenu(int count);

  // ---- the Options dialog ------------------------------------------------------
  // The dialog whose controls hold the live settings; nullptr until start-up
  // has made it. The frame owns it (it is the dialog's parent).
  OptionsDialog* Options() const;
  void SetOptions(OptionsDialog* options);

  // ---- window arrangement ------------------------------------------------------
  // Smart tiling and the tiling method, as the settings hold them; the
  // Options dialog shows a change made here.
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
  // The Bible menu's bookmark items (BookmarkMenus).
  void SetBookmark(int k);
  void GoToBookmark(int k);
  void UpdateBookmarkCaptions();

  // ---- status bar ----------------------------------------------------------------
  QString PanelText(int panel) const;
  void SetPanelText(int panel, const QString& text);

  // Opens the help window at a topic ("420", "410") or, with an empty
  // topic, at its contents.
  void ShowHelp(const QString& topic = {});

  // ---- commands ------------------------------------------------------------------
  // The menu items and toolbar buttons, as the children and links see them.
  FrameCommands& Commands();
  // Bible > Study, the study layer's toggles (FrameMenus::StudyMenu).
  QMenu* StudyMenu() const;
  // Larger (step 1), smaller (-1) or normal (0) text for the active child's
  // kind of window, through the handler the program sets (its FontZoom).
  void SetTextSizeHandler(std::function<void(int)> handler) { m_textSize = std::move(handler); }
  void ChangeTextSize(int step) {
    if (m_textSize) m_textSize(step);
  }
  // Opens library book j (a position in the library list) through the opener
  // of its kind, and tiles when smart tiling is on and a window was made.
  void OpenLibraryItem(int j);
  // Loads language n through the language loader and re-captions; when the
  // loader throws, the old language's item stays checked.
  void ChooseLanguage(int n);
  void ShowBrowser();
  void ShowAbout();
  // The note set file dialogs (*.nts): the chosen file name, or empty when
  // the user cancelled. Saving asks before overwriting; opening wants an
  // existing file. Titles and filters follow the language.
  QString AskNoteSetToOpen();
  // `setCaption`, when given, names in the dialog's title the set it asks
  // for (a window that is not the active one may ask).
  QString AskNoteSetToSave(const QString& setCaption = {});

 signals:
  // The active child changed (nullptr: none); emitted after the enabling
  // handlers ran.
  void ActiveChildChanged(QWidget* child);
  // The frame and its children took a new language.
  void LanguageApplied();
  // A window changed the user's marks (ProgramData::marks): whatever shows
  // them draws again.
  void MarksChanged();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildStatusBar();
  // The note set dialog to save (else to open), made on first use: a file
  // dialog starts watching and listing its folder, which no start of the
  // program should wait for. It keeps its folder from one use to the next.
  QFileDialog& NotesFileDialog(bool save);
  void CaptionNotesFileDialogs(const UiText& text);
  // Writes the settings (options, language, load flags, fonts, bookmarks).
  void SaveSettings();
  void Tile(TileDirection direction);
  UiText Text() const;

  ProgramData& m_data;
  QMdiArea* m_mdi;
  ToolbarPanel* m_toolbar;
  FrameMenus* m_menus;
  ChildWindows* m_children;
  std::function<void(int)> m_textSize;
  QStatusBar* m_statusBar = nullptr;
  std::array<QLabel*, 4> m_panels{};
  QFileDialog* m_saveNotesDialog = nullptr;  // made by NotesFileDialog
  QFileDialog* m_openNotesDialog = nullptr;
  TextWindowFactory m_textWindowFactory;
  std::map<std::string, LibraryOpener> m_libraryOpeners;  // by kind tag
  WordStudy m_wordStudy;
  std::function<void(int)> m_languageLoader;
  QPointer<QWidget> m_browser;
  // Owned by the frame, or by the modal dialog it was last opened from.
  QPointer<HelpWindow> m_help;
  QPointer<OptionsDialog> m_options;

  bool m_closing = false;
  bool m_splashUp = false;
  TileDirection m_direction = TileDirection::kHorizontal;
};

}  // namespace vbl::ui
