// TextWindow is a text window: an MDI child that shows one loaded Bible version
// (a version slot). It holds one position, the verse number at its top, which
// is the value of its own scroll bar `m_scrollBar` (range: the version's verse
// numbers), and each time the position changes it renders as many verses
// from there as fill its pane, or the same verse in every version of the
// compare list (compare mode). It keeps other synchronised text windows on
// the same verse across verse maps, drives bound notes windows, and keeps the
// program-wide current verse (map 0) while it is the active child.
//
// The window lives in a QMdiSubWindow of the frame's MDI area; the frame
// calls OnActivated and OnDeactivated as the active child changes, and
// reaches its commands through TextWindowPort. Closing it frees it.
#pragma once

#include <QWidget>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/app/programdata.h"
#include "core/pages/jumphistory.h"
#include "ui/frame/copiersource.h"
#include "ui/frame/textwindowport.h"
#include "ui/views/textwindowmenu.h"
#include "ui/views/textwindowpage.h"
#include "ui/views/versepane.h"

class QAction;
class QFrame;
class QKeyEvent;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QScrollBar;

namespace vbl::ui {

class ReferenceField;
class StudyPainter;
class StudyTips;
class TextWindowFrame;
class TextWindowInput;
class TextWindowStatusBar;
class TextWindowStudy;
enum class FrameCommand;

class TextWindow final : public QWidget, public TextWindowPort, public CopierSource {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TextWindow)

 public:
  // The window of version slot `slot`; it shows "Loading..." until OpenAt
  // (or the frame's SetScrollRange). REQUIRES: at least one loaded version,
  // each with an existing map.
  TextWindow(ProgramData& data, TextWindowFrame& frame, int slot = 0, QWidget* parent = nullptr);
  ~TextWindow() override;

  // Window flags of the sub-window that holds a text window: system menu
  // and minimise only.
  static Qt::WindowFlags SubWindowFlags();

  // Sets the scroll range to the version's verse numbers and the position to
  // `verse` (clamped into the range, so 0 opens at the first verse), and the
  // caption to the version's title and abbreviation. Renders only if the
  // position changes; the opener renders (Render) or tiles.
  void OpenAt(int verse);

  // Renders for the current position and updates the window's and, when it
  // is the active child, the program-wide state. Does nothing while the
  // thumb is dragged or the range is being reset.
  void Render();
  // While deferred, Render only notes that it is due (a window setup being
  // restored moves and sizes every window, and synchronised partners move
  // each other); ending the deferral renders once if it was.
  void DeferRendering(bool defer);
  // How often the window has rendered its page.
  int RenderCount() const { return m_renderCount; }
  // Makes goToBookMenu and the frame's Go to book menu hold exactly `count` books.
  void BuildBookMenus(int count);
  // Shows version slot `slot` at the converted position.
  void SwitchVersion(int slot);
  // Moves to the first verse of book k + 1 of the window's map.
  void GoToBook(int k);

  using CaretVerse = TextWindowPage::Caret;
  // The verse that holds the caret, found from the rendered lines.
  CaretVerse CurrentVerse() const;

  // Highlight verse: the caret verse (whole, in this window's map) gets the
  // highlight colour, or loses it when it has one; the marks are saved.
  void HighlightCaretVerse();
  // Label verse: asks for a label (one of the user's, or a new name) and
  // puts it on the caret verse; LabelCaretVerse does it without asking.
  void AskAndLabelCaretVerse();
  void LabelCaretVerse(const QString& label);

  void SetBookmark(int k);
  // Saves `changed` as the user's marks (kept as they were when that
  // fails) and renders the window.
  void SaveChangedMarks(MarkSet changed);
  void GoToBookmark(int k);
  // Moves every other synchronised text window of the area to `verse` of
  // map `map`, converted into its own map (ChildWindows::Synchronise).
  void Synchronise(int map, int verse) override;
  // Bound notes windows follow the active text window's top verse, when it
  // binds notes.
  void NotesFollowBible();

  void ToggleCompareMode() override;
  // Parallel columns: the compare list's versions side by side, one row per
  // verse; a mode beside normal and compare mode (switching one on switches
  // the other off).
  void ToggleParallelColumns() override;
  bool ParallelColumns() const override;
  void ToggleSynchronized() override;
  void ToggleBindNotes() override;
  // The popup is about to open: bookmark captions from the current verse.
  void OnPopupAboutToShow();
  void OnActivated() override;
  void OnDeactivated() override;
  // The Edit and Bible commands, the reading commands and the Copier; Back
  // and Forward while the history can step. None once closing.
  FrameCommandSet LiveCommands() const override;
  // Compare mode, parallel columns, synchronized and bind notes.
  std::optional<bool> IsCommandChecked(FrameCommand command) const override;
  // The language changed: captions, status panel 2, both book menus rebuilt
  // with the new names, rendered again.
  void ApplyLanguage() override;
  std::optional<DisplayFont> TextFont() const override { return DisplayFont::kBible; }
  std::optional<QString> SelectedText() const override;
  QAbstractScrollArea* TextPane() const override;
  const CopierSource* CopySource() const override { return this; }

  // CopierSource: the window's version, and the caret verse.
  Kind CopierKind() const override { return Kind::kBible; }
  QString CopierCaption() const override { return windowTitle(); }
  int CopierVersionSlot() const override { return m_slot; }
  std::optional<SlotVerse> CopierCurrentVerse() const override;
  // A key for the pane that is no popup item's shortcut (TextWindowInput).
  void OnPaneKeyPress(QKeyEvent* event);

  // TextWindowPort.
  int VersionSlot() const override { return m_slot; }
  // Only before the window is opened: it does not render.
  void SetVersionSlot(int slot) override;
  void SetScrollRange(int minimum, int maximum) override;
  void JumpTo(int verse) override;
  void GoBack() override;
  void GoForward() override;
  const JumpHistory& History() const { return m_history; }
  // Ctrl+L: the caret goes into the reference box.
  void ActivateReferenceBox() override;
  ReferenceField* ReferenceBox() const { return m_referenceBox; }
  bool IsDestroying() const override { return m_destroying; }
  bool IsSynchronised() const override { return m_synchronised; }

  int Position() const override;
  void SetPosition(int verse) override;
  int PageStep() const;
  int CaretVerseNumber() const { return m_caretVerse; }
  bool CompareMode() const override;
  bool BindNotes() const;
  QString VersionCaption() const;
  // Text of status panel 0 (reference), 1 (verse number + 1) or 2 (sync).
  QString StatusText(int panel) const;
  VersePane* Pane() const { return m_textView; }
  // The compare list's slots in compare-mode order: from the window's own
  // slot on, wrapping.
  std::vector<int> CompareSlots() const;
  // In parallel columns: the rows of the page shown (out-of-sight ones at
  // its end included) and the slot of each column.
  const std::vector<ParallelRow>& ParallelRowsShown() const { return m_page->ParallelRows(); }
  const std::vector<int>& ParallelSlots() const { return m_page->ParallelSlots(); }
  QScrollBar* ScrollBar() const { return m_scrollBar; }
  QMenu* PopupMenu() const { return m_menu.popup; }
  // The study layer shown on the last page, and what answers the mouse there.
  const StudyPainter& Study() const;
  StudyTips* Tips() const;

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  QSize sizeHint() const override;

 private:
  void CreateComponents();
  void ApplyCaptions();
  // Turns display mode `mode` (its action) on or off as
  // the action says, and `other` off when `mode` comes on; renders.
  void ToggleDisplayMode(QAction* mode, QAction* other);
  // The caret verse as a mark's place: the whole verse in its version's map.
  VerseMark CaretPlace() const;
  // The place of the window in its history: its map and top verse.
  JumpPlace Place() const;
  // Goes to `place` of the history, converted into the window's map.
  void ShowPlace(const std::optional<JumpPlace>& place);
  // Back and Forward items of the popup and the frame follow the history.
  void UpdateHistoryItems();
  CaretVerse CaretVerseAt(int position) const;
  TextWindowPage::Mode DisplayMode() const;
  // Panels 0 and 1 and the caret verse from `caret`.
  void ShowCaretVerse(const CaretVerse& caret);
  // Current verse := `caret` in map 0; the frame's panel 3 shows it.
  void PublishCurrentVerse(const CaretVerse& caret);
  void OnScrollBarMoved(int position);
  void OnScrollBarReleased();
  void OnPaneMousePress();
  void OnDestroying();
  // goToBookMenu alone.
  void BuildOwnBookMenu(int count);
  bool IsActiveChild() const;
  QMdiSubWindow* SubWindow() const;

  const VerseMap& Map() const;
  const VerseMap& MapZero() const;
  QString FullReference(const VerseMap& map, int verse) const;
  QString Text(const std::string& bytes) const;

  ProgramData& m_data;
  TextWindowFrame& m_frame;

  QFrame* m_textFrame = nullptr;
  VersePane* m_textView = nullptr;
  QScrollBar* m_scrollBar = nullptr;
  TextWindowStatusBar* m_statusBar = nullptr;
  TextWindowMenu m_menu;  // the popup menu and its items
  TextWindowInput* m_input = nullptr;
  ReferenceField* m_referenceBox = nullptr;
  // The jumps of this window; scrolling leaves it alone.
  JumpHistory m_history;
  // What the pane shows; made once the pane is.
  std::unique_ptr<TextWindowPage> m_page;
  // The page's study layer answering the mouse; made once the page is.
  std::unique_ptr<TextWindowStudy> m_study;

  // Window state.
  int m_caretVerse = 0;
  int m_slot = 0;
  bool m_destroying = false;
  bool m_synchronised = false;
  // Stops Render while the thumb is dragged or the range is reset.
  bool m_tracking = false;
  bool m_renderingDeferred = false;
  bool m_renderDue = false;
  int m_renderCount = 0;
  // Whether OnActivated ran last (and OnDeactivated not since).
  bool m_active = false;
  bool m_closed = false;
  // Set once OpenAt gave the scroll bar the version's range.
  bool m_opened = false;
};

}  // namespace vbl::ui
