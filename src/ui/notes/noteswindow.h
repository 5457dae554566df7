// NotesWindow is a notes window: an MDI child of the frame that shows one note at
// a time, the note of one map-0 verse of a user's note set (editable) or the
// text of one verse of a commentary (read-only). It owns the NoteStore of its
// file. While bound to the Bible it follows the active text window; in
// Normal moving mode a verse without a note shows the empty-note text, in
// Smart mode the nearest note at or before the verse stays shown. A combo
// box lists every verse that has a note; the status bar shows the previous
// and next note and the binding.
//
// The frame's Notes menu and toolbar call the public operations on the
// active notes window (NotesFrameLink); text windows reach it through
// BoundNotesWindow. Closing the window frees it and its store.
#pragma once

#include <QWidget>
#include <array>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/app/programdata.h"
#include "core/exchange/noteexchange.h"
#include "core/notes/noteranges.h"
#include "core/notes/notestore.h"
#include "ui/frame/copiersource.h"
#include "ui/frame/mdichild.h"
#include "ui/frame/boundnoteswindow.h"
#include "ui/notes/noteeditor.h"

class QAction;
class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QStatusBar;

namespace vbl::ui {

class PaneLinks;

class MainWindow;

class NotesWindow final : public QWidget, public MdiChild, public BoundNotesWindow, public CopierSource {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(NotesWindow)

 public:
  // An empty window captioned "Loading..."; one of the Load functions fills
  // it. The moving mode starts from the option "Start in smart moving mode".
  NotesWindow(ProgramData& data, MainWindow& frame, QWidget* parent = nullptr);
  ~NotesWindow() override;

  // Window flags of the sub-window that holds a notes window.
  static Qt::WindowFlags SubWindowFlags();

  // ---- filling (then FillNoteList and ShowNote, as the opener needs) ------
  // Opens the user's note set `fileName` for reading and writing. Throws
  // VblError naming the file (missing, damaged, open elsewhere); the window
  // then stays empty.
  void LoadNotes(const std::filesystem::path& fileName);
  // Takes the store of a set just created.
  void LoadNotes(NoteStore store);
  // Opens library book `libIndex` (a commentary) read-only: Save, Save as
  // and Paste are disabled and the editor is read-only. Throws as above.
  void LoadCommentary(int libIndex);

  // ---- operations ------------------------------------------------------------
  // Shows the note for map-0 `verse` under the moving mode (a verse at or
  // past the end shows the last verse); `force` shows that very verse. Runs
  // the unsaved-edit check first. A failed save is shown in the error box
  // and the window stays where it was, with the edits.
  void ShowNote(int verse, bool force) override;
  // Fills m_noteList and ListVerses with every verse that has a note.
  void FillNoteList();
  // Stores the editor's text as the note of CurVerse (own sets only), then
  // refills the list and shows the note again. A set open for reading only
  // asks, for this window, where the set goes instead (AskAndSaveNoteAs).
  // Returns false when the edits stay unsaved in the editor because no file
  // was chosen. Throws VblError when the file cannot be written; the edits
  // stay in the editor then.
  // An 8-bit set asks first whether to become UTF-8 when the note holds a
  // character its code page lacks; without, nothing is saved and false is
  // returned.
  bool SaveNote();
  // Save as: the whole set goes to `fileName`, which the window keeps from
  // now on; the old file stays as it was. Throws as SaveNote does.
  void SaveNoteAs(const std::filesystem::path& fileName);
  // Another machine's copy of the own set replaced its file (a sync
  // program): it is merged with this window's notes and its unsaved text
  // (NoteStore::MergeExternalChange) and shown. The window looks every
  // kExternalChangeInterval ms; returns whether there was such a copy.
  bool TakeInExternalChange();
  static constexpr int kExternalChangeInterval = 2000;
  // The conflict copies a sync program left beside the own set (two
  // machines changed it at once) are joined into it with this window's
  // unsaved text (NoteStore::TakeInConflictCopy), shown, and removed; one
  // that cannot be read is reported once and left. Looked for with
  // TakeInExternalChange; returns whether one was taken in.
  bool TakeInConflictCopies();
  const ExternalChangeReport& LastExternalChange() const { return m_lastExternalChange; }

  // An import into the own set: what is typed is saved first, then
  // `incoming` merged (MergeNotes) and the window shows the result. Throws
  // as MergeNotes does.
  NoteImportReport MergeImportedNotes(const ReadNotes& incoming);
  // Takes an import back (UndoNoteImport) the same way.
  void UndoImportedNotes(const NoteUndo& undo);
  // Asks for the file of this window's set, then SaveNoteAs; false when no
  // file was chosen (or the window shows no own set).
  bool AskAndSaveNoteAs();
  // The set's nearest notes before and after verse x (NoteStore), or -1.
  int PrevNoteBefore(int x) const { return m_store ? m_store->PreviousNoteBefore(x) : -1; }
  int NextNoteAfter(int x) const { return m_store ? m_store->NextNoteAfter(x) : -1; }
  enum class Step { kNote, kVerse };
  // These move only the notes window, not the Bible.
  void GoNext(Step step);
  void GoPrevious(Step step);
  // The map-0 verse of the reference around the caret (with the lines above
  // and below), or CurVerse on an empty line.
  int ContextVerse() const;
  // Moves the most recently active text window to map-0 `verse`; without a
  // text window nothing happens.
  void ShowVerseInBible(int verse);
  // Enables the popup's items for this window's set (saving and pasting
  // only in an own set) and has the frame's commands follow.
  void EnableCommands();

  // The popup's and the frame's mode commands.
  void ToggleBindToBible();
  void ChooseNormalMoving();
  void ChooseSmartMoving();
  void OnPopupAboutToShow();

  // MdiChild.
  void OnActivated() override;
  void OnDeactivated() override;
  // The Notes menu's commands, Copy selection, Show context and the Copier;
  // saving and Paste only in an own set. None once closing.
  FrameCommandSet LiveCommands() const override;
  // Bind to Bible and the two moving modes.
  std::optional<bool> IsCommandChecked(FrameCommand command) const override;
  void ApplyLanguage() override;
  // The notes font changed: ShowNote(CurVerse, not forced).
  void RefreshDisplay(DisplayFont font) override;
  std::optional<DisplayFont> TextFont() const override { return DisplayFont::kNotes; }
  // Line breaks as "\n".
  std::optional<QString> SelectedText() const override;
  QAbstractScrollArea* TextPane() const override;
  const CopierSource* CopySource() const override { return this; }

  // CopierSource: the notes of the note list.
  Kind CopierKind() const override { return Kind::kNotes; }
  QString CopierCaption() const override { return windowTitle(); }
  std::vector<int> CopierVerses() const override { return m_listVerses; }
  std::string CopierNote(int verse) const override;
  TextEncoding CopierTextEncoding() const override;

  // BoundNotesWindow.
  bool NotesClosing() const override { return m_closing; }
  bool BoundToBible() const override { return m_bound; }
  int NotesCurrentVerse() const override { return m_curVerse; }
  void MarkNoteShown() override { m_noteShown = true; }

  // ---- state ----------------------------------------------------------------
  bool OwnSet() const { return m_store && m_store->OwnSet(); }
  // The library index of a commentary; -1 for an own set or an empty window.
  int CommentaryIndex() const;
  const NoteStore* Store() const { return m_store ? &*m_store : nullptr; }
  int CurVerse() const { return m_curVerse; }
  int PrevNote() const { return m_prevNote; }
  int NextNote() const { return m_nextNote; }
  bool SmartMode() const { return m_smartMode; }
  bool NoteShown() const { return m_noteShown; }
  const std::vector<int>& ListVerses() const { return m_listVerses; }
  // The empty-note text (message 75).
  QString EmptyNoteText() const;
  QString StatusText(int panel) const;
  QPlainTextEdit* Editor() const { return m_editor; }
  QComboBox* NoteList() const { return m_noteList; }
  QMenu* PopupMenu() const { return popup; }

  // ---- the popup menu ---------------------------------------------------------
  QMenu* popup = nullptr;
  QAction* noteForVerseAction = nullptr;
  QAction* nextNoteAction = nullptr;
  QAction* previousNoteAction = nullptr;
  QAction* nextVerseAction = nullptr;
  QAction* previousVerseAction = nullptr;
  QAction* contextAction = nullptr;
  QAction* saveAction = nullptr;
  QAction* saveAsAction = nullptr;
  QAction* copierAction = nullptr;
  QAction* copySelectionAction = nullptr;
  QAction* pasteAction = nullptr;
  QAction* findInDictionaryAction = nullptr;
  QAction* bindToBibleAction = nullptr;
  QMenu* movingModeMenu = nullptr;
  QAction* normalMovingAction = nullptr;
  QAction* smartMovingAction = nullptr;
  QAction* closeAction = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  QSize sizeHint() const override { return {421, 328}; }

 private:
  void CreateComponents();
  void CreatePopup();
  void ApplyCaptions();
  // The steps of ShowNote; throws when the unsaved-edit check's save fails.
  void ShowNoteSteps(int verse, bool force);
  // The notes after an import or its undo.
  void ShowImportedNotes();
  // Saves, asks or leaves the edits, as the Smart save option says. False
  // when the edits are to stay in the editor (a set open for reading whose
  // Save as was cancelled): the window does not move on then.
  bool UnsavedEditCheck();
  bool HasUnsavedEdits() const;
  // The reference texts of the window's place (note list, panels 0 and 1)
  // in the active language.
  void ShowPlaceTexts();
  void PutText(const QString& text);
  // Shows the stored `note` (code page bytes; nothing: the empty-note
  // text), cut to the bounds, and sets whether the editor takes edits.
  void PutNote(const std::optional<std::string>& note);
  // The caption, with the read-only mark for a set open for reading, and
  // the access panel: why this set or note cannot be saved as it is.
  void ShowAccessState();
  // The editor's text as the set stores it, lines ended by CR LF.
  std::string EditorBytes() const;
  // How the set stores its notes.
  TextCodec Codec() const;
  // Asks whether an 8-bit set that cannot hold the note is to become UTF-8.
  bool AskToBecomeUtf8();
  void SetMovingMode(bool smart);
  void ShowNoteListItem(int index);
  bool IsActiveChild() const;
  bool OnEditorKeyPress(QKeyEvent* event);
  QString Reference(int verse, bool shortNames) const;
  QString Message(int n) const;

  ProgramData& m_data;
  MainWindow& m_frame;
  std::optional<NoteStore> m_store;
  // A commentary's: the verses each note covers past its own.
  NoteRanges m_ranges;

  QFrame* m_noteListPanel = nullptr;
  QComboBox* m_noteList = nullptr;
  NoteEditor* m_editor = nullptr;
  PaneLinks* m_links = nullptr;  // the note's Bible references as links
  QStatusBar* m_statusBar = nullptr;
  std::array<QLabel*, 3> m_panels{};
  QLabel* m_accessPanel = nullptr;

  int m_curVerse = -1;
  int m_prevNote = -1;
  int m_nextNote = -1;
  bool m_smartMode = false;
  bool m_noteShown = false;
  bool m_bound = true;
  bool m_closing = false;
  // Whether OnActivated ran last (and OnDeactivated not since).
  bool m_active = false;
  // The note shown was longer than the editor takes (see textbounds.h): it
  // shows cut and read-only, so the cut text never replaces the stored one.
  bool m_noteCut = false;
  ExternalChangeReport m_lastExternalChange;
  std::set<std::filesystem::path> m_refusedConflictCopies;  // reported once, left for the user
  std::vector<int> m_listVerses;
};

}  // namespace vbl::ui
