/*
 * Shows and edits one note of a store at a time and keeps the verse list, the neighbouring notes
 * and the frame's commands in step with it. A store is loaded first; after that a move settles
 * unsaved edits, picks the verse, fills the editor and refreshes the neighbours. Qt's modified
 * flag on the document is the record of unsaved typing, so code that fills the editor clears it
 * afterwards. Saving, merging and importing change the store, reset m_prevNote and m_nextNote to
 * -1 and show the verse again. A timer brings in changes made to the files from outside.
 */
#include "ui/views/linkedverses.h"
#include "ui/views/panelinks.h"
#include "ui/views/plaintextdirection.h"
#include "ui/notes/noteswindow.h"

#include <QLineEdit>
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/base/syncconflicts.h"
#include "core/base/textcodec.h"
#include "core/lang/formcaptions.h"
#include "core/lang/messagenumbers.h"
#include "core/refs/formatreference.h"
#include "core/refs/parsereference.h"
#include "core/rtf/textbounds.h"
#include "ui/app/accessibletext.h"
#include "ui/app/commandguard.h"
#include "ui/app/displayfont.h"
#include "ui/app/statuspanel.h"
#include "ui/app/uitext.h"
#include "ui/frame/browserwindow.h"
#include "ui/frame/textwindowport.h"
#include "ui/frame/framecommands.h"
#include "ui/frame/mainwindow.h"
#include "ui/notes/noteeditor.h"
#include "ui/notes/yesnoquestion.h"
#include "ui/views/textwindow.h"

namespace vbl::ui {

namespace {

// How much of a note its accessible description carries.
constexpr int kSpokenNoteLength = 1000;

// The stored text's CR LF (and lone CR) as the editor's line breaks.
std::string EditorLines(std::string bytes) {
  // A CR LF pair and a lone CR each become one LF: for a, CR, LF, CR, b the first CR takes the LF
  // after it along, the second stands alone, and the result is a, LF, LF, b. An LF without a CR
  // before it is copied as it is.
  std::string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r') {
      out += '\n';
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      out += bytes[i];
    }
  }
  return out;
}

}  // namespace

NotesWindow::NotesWindow(ProgramData& data, MainWindow& frame, QWidget* parent)
    : QWidget(parent), m_data(data), m_frame(frame) {
  setWindowTitle(QStringLiteral("Loading..."));
  CreateComponents();
  CreatePopup();
  ApplyCaptions();
  m_panels[2]->setText(Message(message::kBoundToBible));
  SetMovingMode(m_data.settings->SmartMove());
  // A sync program may bring another machine's copy of the set at any time.
  auto* syncTimer = new QTimer(this);
  // The timer starts before a store is loaded, and it also runs in commentary windows, so both
  // steps first ask OwnSet() and leave at once otherwise.
  connect(syncTimer, &QTimer::timeout, this, [this] {
    TakeInExternalChange();
    TakeInConflictCopies();
  });
  syncTimer->start(kExternalChangeInterval);
}

NotesWindow::~NotesWindow() { m_closing = true; }

Qt::WindowFlags NotesWindow::SubWindowFlags() {
  return Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
         Qt::WindowCloseButtonHint;
}

// ---------------------------------------------------------------- building

void NotesWindow::CreateComponents() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  m_noteListPanel = new QFrame(this);
  m_noteListPanel->setFixedHeight(31);
  m_noteList = new QComboBox(m_noteListPanel);
  m_noteList->setEditable(true);
  // Typed text must not become an item, because item i stands for the verse in m_listVerses[i].
  m_noteList->setInsertPolicy(QComboBox::NoInsert);
  m_noteList->setMaxVisibleItems(20);
  m_noteList->setGeometry(5, 5, 130, 20);
  outer->addWidget(m_noteListPanel);

  m_editor = new NoteEditor(this);
  m_editor->setFrameStyle(QFrame::NoFrame);
  m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_editor->setTabChangesFocus(false);
  m_editor->setContextMenuPolicy(Qt::CustomContextMenu);
  // The filter sees a key before the editor does, which lets OnEditorKeyPress() take Tab and clear
  // the empty-note text in time.
  m_editor->installEventFilter(this);
  FollowTextDirection(m_editor);
  outer->addWidget(m_editor, 1);
  m_links = new PaneLinks(m_editor, m_data);
  m_links->SetVerseText([this](int first, int last) { return LinkedVersesTip(m_data, m_frame, first, last); });
  connect(m_links, &PaneLinks::VerseActivated, this, [this](int verse) { ShowVerseInBible(verse); });

  m_statusBar = new QStatusBar(this);
  m_statusBar->setSizeGripEnabled(false);
  const int widths[3] = {70, 70, 60};
  for (size_t i = 0; i < m_panels.size(); ++i) {
    m_panels[i] = new StatusPanel(widths[i], m_statusBar);
    m_statusBar->addWidget(m_panels[i]);
  }
  m_accessPanel = new QLabel(m_statusBar);
  m_accessPanel->setObjectName(QStringLiteral("accessPanel"));
  m_accessPanel->setMinimumWidth(0);
  m_statusBar->addWidget(m_accessPanel, 1);
  outer->addWidget(m_statusBar);
  setFocusProxy(m_editor);

  connect(m_noteList, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    RunCommand(this, [this, index] { ShowNoteListItem(index); });
  });
  connect(m_editor, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // Two captions name verses that change with the caret and the current verse, so they are
    // rewritten before the popup opens.
    OnPopupAboutToShow();
    popup->popup(m_editor->mapToGlobal(at));
  });
}

void NotesWindow::CreatePopup() {
  popup = new QMenu(this);
  // The shortcuts are shown in the popup; the frame's items of the same
  // commands carry the keys.
  const auto add = [this](const QKeySequence& keys, std::function<void()> command) {
    QAction* a = popup->addAction(QString());
    a->setShortcut(keys);
    a->setShortcutContext(Qt::WidgetShortcut);
    connect(a, &QAction::triggered, this, [this, command = std::move(command)] { RunCommand(this, command); });
    return a;
  };
  noteForVerseAction = add(QKeySequence(Qt::CTRL | Qt::Key_Return), [this] { ShowNote(m_data.currentVerse, true); });
  nextNoteAction = add(QKeySequence(Qt::ALT | Qt::Key_Down), [this] { GoNext(Step::kNote); });
  previousNoteAction = add(QKeySequence(Qt::ALT | Qt::Key_Up), [this] { GoPrevious(Step::kNote); });
  nextVerseAction = add(QKeySequence(Qt::CTRL | Qt::Key_Down), [this] { GoNext(Step::kVerse); });
  previousVerseAction = add(QKeySequence(Qt::CTRL | Qt::Key_Up), [this] { GoPrevious(Step::kVerse); });
  contextAction = add(QKeySequence(Qt::ALT | Qt::Key_Return), [this] { ShowVerseInBible(ContextVerse()); });
  popup->addSeparator();
  saveAction = add(QKeySequence(Qt::CTRL | Qt::Key_S), [this] { SaveNote(); });
  saveAsAction = add({}, [this] { AskAndSaveNoteAs(); });
  copierAction = add(QKeySequence(Qt::CTRL | Qt::Key_P), [this] { m_frame.Commands().Trigger(FrameCommand::kCopier); });
  popup->addSeparator();
  copySelectionAction = add(QKeySequence(Qt::CTRL | Qt::Key_Insert), [this] { m_frame.Commands().Trigger(FrameCommand::kCopySelection); });
  pasteAction = add(QKeySequence(Qt::SHIFT | Qt::Key_Insert), [this] { m_frame.Commands().Trigger(FrameCommand::kPaste); });
  findInDictionaryAction = add(QKeySequence(Qt::CTRL | Qt::Key_D), [this] { m_frame.Commands().Trigger(FrameCommand::kFindInDictionary); });
  popup->addSeparator();
  bindToBibleAction = add(QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { ToggleBindToBible(); });
  bindToBibleAction->setCheckable(true);
  bindToBibleAction->setChecked(true);
  movingModeMenu = popup->addMenu(QString());
  normalMovingAction = movingModeMenu->addAction(QString());
  smartMovingAction = movingModeMenu->addAction(QString());
  for (QAction* a : {normalMovingAction, smartMovingAction}) a->setCheckable(true);
  connect(normalMovingAction, &QAction::triggered, this, [this] { RunCommand(this, [this] { ChooseNormalMoving(); }); });
  connect(smartMovingAction, &QAction::triggered, this, [this] { RunCommand(this, [this] { ChooseSmartMoving(); }); });
  closeAction = add(QKeySequence(Qt::CTRL | Qt::Key_F4), [this] {
    if (QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
      sub->close();
    } else {
      close();
    }
  });
  for (QAction* a : {saveAction, saveAsAction, copierAction, copySelectionAction, pasteAction, findInDictionaryAction}) a->setEnabled(false);
}

void NotesWindow::ApplyCaptions() {
  const std::pair<std::string_view, QAction*> items[] = {
      {"noteForVerseAction", noteForVerseAction},     {"nextNoteAction", nextNoteAction},   {"previousNoteAction", previousNoteAction},
      {"nextVerseAction", nextVerseAction}, {"previousVerseAction", previousVerseAction}, {"contextAction", contextAction},
      {"saveAction", saveAction},         {"saveAsAction", saveAsAction},       {"copierAction", copierAction},
      {"copySelectionAction", copySelectionAction},         {"pasteAction", pasteAction},         {"findInDictionaryAction", findInDictionaryAction},
      {"bindToBibleAction", bindToBibleAction},         {"movingModeMenu", movingModeMenu->menuAction()},
      {"normalMovingAction", normalMovingAction},     {"smartMovingAction", smartMovingAction},         {"closeAction", closeAction}};
  // Captions are matched by component name; a row with a name not in the table changes nothing.
  // ApplyLanguage() runs this again, so it must stay repeatable.
  for (const FormCaption& row : CaptionsOf("NotesWindow")) {
    for (const auto& [name, item] : items) {
      if (name == row.component) item->setText(Message(row.message));
    }
  }
  SetAccessibleText(m_noteList, Message(message::kNoteList));
  if (m_noteList->lineEdit() != nullptr) SetAccessibleText(m_noteList->lineEdit(), Message(message::kNoteList));
  SetAccessibleText(m_statusBar, Message(message::kStatusBar));
  NameScrollBars(m_editor, UiText(m_data));
  // ShowPlaceTexts() gives the editor a name with its verse, which a repeated call must not
  // replace by the bare one.
  if (m_editor->accessibleName().isEmpty()) SetAccessibleText(m_editor, Message(message::kNoteEditorFor));
}

// ---------------------------------------------------------------- texts

QString NotesWindow::Message(int n) const { return UiText(m_data).Message(n); }

QString NotesWindow::EmptyNoteText() const { return Message(message::kEmptyNote); }

QString NotesWindow::StatusText(int panel) const { return m_panels[size_t(panel)]->text(); }

QString NotesWindow::Reference(int verse, bool shortNames) const {
  if (!m_data.maps.Has(0) || m_data.maps.Map(0).VerseCount() == 0) return {};
  return UiText(m_data).FromBytes(FormatReference(verse, m_data.maps.Map(0), m_data.languages, shortNames));
}

// ---------------------------------------------------------------- filling

void NotesWindow::LoadNotes(const std::filesystem::path& fileName) {
  repaint();
  LoadNotes(NoteStore::OpenNoteSet(fileName));
}

void NotesWindow::LoadNotes(NoteStore store) {
  m_store.emplace(std::move(store));
  m_ranges = NoteRanges();
  // No verse is shown yet. While this is negative, SaveNote() writes nothing and the merges pass
  // on no typed text.
  m_curVerse = -1;
  ShowAccessState();
}

void NotesWindow::ShowAccessState() {
  if (!m_store) return;
  QString caption = UiText(m_data).FromBytes(m_store->Caption());
  if (m_store->ReadOnly()) caption += QLatin1Char(' ') + Message(message::kReadOnlyCaption);
  setWindowTitle(caption);
  QString why;
  // The cut note takes precedence: it explains why this note takes no typing, even in a set that
  // is read-only as well.
  if (m_noteCut) why = Message(message::kNoteTooLong);
  else if (m_store->ReadOnly()) why = Message(message::kReadOnlySet);
  m_accessPanel->setText(why);
  m_accessPanel->setToolTip(why);
}

void NotesWindow::LoadCommentary(int libIndex) {
  repaint();
  const auto& library = m_data.catalogue.Library();
  if (libIndex < 0 || size_t(libIndex) >= library.size()) {
    throw VblError(ErrorKind::kInvalidArgument, "", "no library book " + std::to_string(libIndex));
  }
  const ModuleHeader& head = library[size_t(libIndex)];
  m_store.emplace(NoteStore::OpenCommentary(m_data.dataDir / head.fileName, head, libIndex));
  m_ranges = NoteRanges::Read(m_data.dataDir / head.fileName, m_store->VerseCount());
  m_curVerse = -1;
  // Comes before the interaction flags, because setReadOnly() sets flags of its own.
  m_editor->setReadOnly(true);
  // Read-only still lets the caret move, so that Context of finds references.
  m_editor->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  setWindowTitle(UiText(m_data).FromBytes(m_store->Caption()));
  for (QAction* a : {saveAction, saveAsAction, pasteAction}) a->setEnabled(false);
}

int NotesWindow::CommentaryIndex() const { return m_store && !m_store->OwnSet() ? m_store->LibIndex() : -1; }

void NotesWindow::FillNoteList() {
  m_noteList->blockSignals(true);
  // The edit field shows the current verse, not a chosen item, and clear() would wipe it.
  const QString edit = m_noteList->currentText();
  m_noteList->clear();
  m_listVerses = m_store ? m_store->VersesWithNotes() : std::vector<int>{};
  QStringList items;
  for (int v : m_listVerses) items.push_back(Reference(v, false));
  m_noteList->addItems(items);
  // addItems() on an empty list selects the first item; that selection is dropped before the verse
  // text goes back in.
  m_noteList->setCurrentIndex(-1);
  m_noteList->setEditText(edit);
  m_noteList->blockSignals(false);
}

void NotesWindow::ShowNoteListItem(int index) {
  if (index >= 0 && size_t(index) < m_listVerses.size()) ShowNote(m_listVerses[size_t(index)], false);
}

// ---------------------------------------------------------------- showing

bool NotesWindow::HasUnsavedEdits() const { return OwnSet() && m_editor->document()->isModified(); }

// Returns whether the caller may go on. True means that nothing was unsaved, that SaveNote()
// returned true, or that the user declined to save; in that last case the document stays marked as
// modified, and ShowNoteSteps() drops the text. False comes from SaveNote() and means that the
// edits must stay where they are.
bool NotesWindow::UnsavedEditCheck() {
  if (!HasUnsavedEdits()) return true;
  const bool smartSave = m_data.settings->SmartSave();
  if (!smartSave && !AskYesNo(this, Message(message::kSaveNoteQuestion), windowTitle(), QMessageBox::Question)) return true;
  return SaveNote();
}

// Runs the steps as a command of their own. SaveNote() calls ShowNoteSteps() directly instead, so
// an error there reaches the command that started the save.
void NotesWindow::ShowNote(int verse, bool force) {
  RunCommand(this, [&] { ShowNoteSteps(verse, force); });
}

// Normal moving and forced moves stay on the verse asked for; smart moving without `force` goes
// back to the nearest earlier verse with a note. The verse reached is left in m_curVerse, which
// can thus differ from `v`.
void NotesWindow::ShowNoteSteps(int v, bool force) {
  if (!m_store || m_store->VerseCount() == 0) return;
  if (!UnsavedEditCheck()) return;
  const int n = m_store->VerseCount();
  // A verse before the first (a window that has shown nothing yet) counts
  // as the first.
  v = std::max(v, 0);
  if (m_editor->document()->isModified()) {
    // The user kept the edits out of the file: they are dropped.
    m_editor->document()->setModified(false);
    // The stored text goes back first, because a smart move may end without refilling the editor
    // and would leave the dropped text on view. The flag is already cleared, so this inner call
    // does not ask again.
    ShowNoteSteps(m_curVerse, true);
  }
  int64_t length = 0;
  for (;;) {
    // A verse past the end counts as the last one: in a set of 40 verses, 50 becomes 39.
    v = std::min(v, n - 1);
    length = m_store->NoteLength(v);
    if (length > 1) {
      m_curVerse = v;
      PutNote(m_store->NoteText(v));
      break;
    }
    if (m_smartMode && !force) {
      if (!m_noteShown && m_prevNote <= v && v < m_nextNote) break;
      if (v <= 0) {
        PutNote(std::nullopt);
        m_curVerse = v;
        break;
      }
      // With notes at 10 and 20 and verse 3 current, a move to 15 that gets here looks at 14, 13
      // and so on down to 10; v becomes 10 and the next round shows it. Without an earlier note
      // the walk ends at 0.
      int y = v - 1;
      while (y > 0 && !m_store->HasNote(y)) --y;
      // That verse is on screen already, so the text and the caret stay. With a note at 10
      // current, a move to 16 can end here.
      if (y == m_curVerse) break;
      v = y;
      continue;
    }
    // A verse that a commentary's note covers shows that note.
    const int covering = m_ranges.CoveringNote(v);
    // Only the text comes from the covering note; m_curVerse below stays at the verse asked for,
    // so a step to the next verse counts from there.
    if (covering >= 0 && m_store->HasNote(covering)) {
      PutNote(m_store->NoteText(covering));
    } else if (m_editor->FirstLine() != EmptyNoteText() || m_noteCut) {
      // Skipped when the empty-note text is up already, unless the shown note was cut: then the
      // cut state has to be cleared.
      PutNote(std::nullopt);
    }
    m_curVerse = v;
    break;
  }
  // m_noteShown still describes the display before this move. Setting both neighbours to -1
  // elsewhere forces this step, since v is at least 0 and therefore not below m_nextNote.
  if (m_noteShown || v <= m_prevNote || v >= m_nextNote) {
    m_prevNote = PrevNoteBefore(m_curVerse);
    m_nextNote = NextNoteAfter(m_curVerse);
  }
  ShowPlaceTexts();
  m_noteShown = length > 1 || (m_smartMode && length == 1);
  m_noteList->repaint();
  m_statusBar->repaint();
  // Filling and formatting the editor counts as a change for Qt; left set, the flag would make the
  // next move treat the shown note as typed.
  m_editor->document()->setModified(false);
}

void NotesWindow::ShowPlaceTexts() {
  m_panels[0]->setText(m_prevNote < 0 ? Message(message::kNoNote) : Reference(m_prevNote, true));
  m_panels[1]->setText(m_nextNote < 0 ? Message(message::kNoNote) : Reference(m_nextNote, true));
  // Written as plain text, because the current verse need not be an item of the list.
  m_noteList->setEditText(Reference(m_curVerse, false));
  // A screen reader reads out the verse and the note as they change.
  SetAccessibleText(m_editor, Message(message::kNoteEditorFor) + QLatin1Char(' ') + Reference(m_curVerse, false),
                    m_editor->toPlainText().left(kSpokenNoteLength));
}

void NotesWindow::PutText(const QString& text) {
  // A commentary's headings in bold; an own set's notes as the user typed them.
  m_editor->ShowText(text, FontOf(m_data.settings->NotesFont(), m_data.codePage), !OwnSet());
  m_links->Refresh();
}

void NotesWindow::PutNote(const std::optional<std::string>& note) {
  if (!note) {
    m_noteCut = false;
    PutText(EmptyNoteText());
  } else {
    // A note beyond the bounds shows cut; one long stretch without a break
    // wraps anywhere, which keeps its layout linear.
    const std::optional<std::string> cut = BoundNoteText(*note);
    // BoundNoteText() gives a text only when it had to cut, so its presence is the flag that
    // blocks saving.
    m_noteCut = cut.has_value();
    const std::string& shown = cut ? *cut : *note;
    m_editor->setWordWrapMode(HasLongUnbrokenStretch(shown) ? QTextOption::WrapAnywhere
                                                            : QTextOption::WrapAtWordBoundaryOrAnywhere);
    PutText(QString::fromStdString(Codec().ToUtf8(EditorLines(shown))));
  }
  if (OwnSet()) {
    // A cut note must not be typed in: saving it would replace the whole note by the shown part.
    // The next whole note lifts this, since setReadOnly(false) restores the editing flags.
    m_editor->setReadOnly(m_noteCut);
    // setReadOnly() alone would leave no caret to move with the keyboard.
    if (m_noteCut) m_editor->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  }
  ShowAccessState();
}

// Made anew on each use, because ConvertToUtf8() changes the store's encoding while the window is
// open.
TextCodec NotesWindow::Codec() const {
  return TextCodec(m_store ? m_store->Encoding() : TextEncoding::kCodePage, m_data.codePage);
}

std::string NotesWindow::EditorBytes() const { return Codec().FromUtf8(m_editor->StoredUtf8()); }

bool NotesWindow::AskToBecomeUtf8() {
  // Nothing typed is lost: the set becomes UTF-8 (every note kept), or the
  // note stays unsaved in the editor.
  const QString question =
      QStringLiteral("Code page %1 cannot hold every character of this note. Store the note set as UTF-8, "
                     "which holds them all? Every note is kept; older programs show its other notes' "
                     "letters beyond ASCII wrongly.")
          .arg(m_data.codePage.Number());
  return AskYesNo(this, question, windowTitle(), QMessageBox::Question);
}

// Both kinds of step force the move. In smart moving an unforced step from a note at 10 to an
// empty verse 11 would end at 10 again and never get further.
void NotesWindow::GoNext(Step step) {
  if (!m_store) return;
  if (step == Step::kNote) {
    // The number is passed by value, so a save on the way that resets m_nextNote does not change
    // the target.
    if (m_nextNote >= 0) ShowNote(m_nextNote, true);
  } else if (m_curVerse < m_store->VerseCount() - 1) {
    ShowNote(m_curVerse + 1, true);
  }
}

void NotesWindow::GoPrevious(Step step) {
  if (!m_store) return;
  if (step == Step::kNote) {
    if (m_prevNote >= 0) ShowNote(m_prevNote, true);
  } else if (m_curVerse > 0) {
    ShowNote(m_curVerse - 1, true);
  }
}

// ---------------------------------------------------------------- saving

bool NotesWindow::TakeInExternalChange() {
  if (!OwnSet() || m_store->ReadOnly() || !m_store->ChangedOnDisk()) return false;
  return RunCommand(this, [this] {
    std::map<int, std::string> unsaved;
    // The typed text goes into the merge under its verse. A cut note is left out, as the editor
    // holds only part of it.
    if (m_curVerse >= 0 && !m_noteCut && m_editor->document()->isModified()) unsaved[m_curVerse] = EditorBytes();
    const TextCodec codec(m_store->Encoding(), m_data.codePage);
    m_lastExternalChange = m_store->MergeExternalChange(unsaved, codec.FromUtf8(Message(message::kConflictCopy).toStdString()));
    // Has to come before the redisplay: ShowNote() would otherwise take the text as still unsaved
    // and save it or ask about it again.
    m_editor->document()->setModified(false);
    ShowImportedNotes();
  });
}

bool NotesWindow::TakeInConflictCopies() {
  if (!OwnSet() || m_store->ReadOnly()) return false;
  bool taken = false;
  for (const std::filesystem::path& copy : SyncConflictCopiesOf(m_store->FileName())) {
    // A copy that failed once is passed over, so the timer does not repeat the same error at every
    // tick.
    if (m_refusedConflictCopies.contains(copy)) continue;
    const bool joined = RunCommand(this, [this, &copy] {
      std::map<int, std::string> unsaved;
      // With several copies only the first one taken in carries typed text; after that the
      // document counts as unmodified.
      if (m_curVerse >= 0 && !m_noteCut && m_editor->document()->isModified()) unsaved[m_curVerse] = EditorBytes();
      const TextCodec codec(m_store->Encoding(), m_data.codePage);
      m_lastExternalChange = m_store->TakeInConflictCopy(copy, unsaved, codec.FromUtf8(Message(message::kConflictCopy).toStdString()));
      m_editor->document()->setModified(false);
      ShowImportedNotes();
    });
    if (joined) taken = true;
    else m_refusedConflictCopies.insert(copy);
  }
  return taken;
}

// Returns true also when there is nothing it may save, so that moves and closing go on. False
// leaves the edits in the editor: the user refused UTF-8 or chose no file.
bool NotesWindow::SaveNote() {
  if (!OwnSet() || m_curVerse < 0 || m_noteCut) return true;
  // The set cannot be written where it is: Save as keeps the edits. This
  // window asks, also when it is not the active one (the Bible moved it).
  if (m_store->ReadOnly()) return AskAndSaveNoteAs();
  if (!Codec().CanHold(m_editor->StoredUtf8())) {
    if (!AskToBecomeUtf8()) return false;
    // Before EditorBytes() is called, which encodes for whatever the store uses at that moment.
    m_store->ConvertToUtf8(m_data.codePage);
  }
  const int c = m_curVerse;
  m_store->SaveNote(c, EditorBytes());
  // Cleared before ShowNoteSteps(), whose check would otherwise lead into SaveNote() again.
  m_editor->document()->setModified(false);
  FillNoteList();
  // The save may have added or removed a note; -1 makes ShowNoteSteps() look up both neighbours
  // again.
  m_prevNote = -1;
  m_nextNote = -1;
  ShowNoteSteps(c, false);
  return true;
}

bool NotesWindow::AskAndSaveNoteAs() {
  if (!OwnSet()) return false;
  const QString name = m_frame.AskNoteSetToSave(windowTitle());
  // No file chosen: through SaveNote() and UnsavedEditCheck() this false stops the move or the
  // closing that led here.
  if (name.isEmpty()) return false;
  SaveNoteAs(name.toStdString());
  return true;
}

void NotesWindow::SaveNoteAs(const std::filesystem::path& fileName) {
  if (!OwnSet() || m_curVerse < 0 || m_noteCut) return;
  const int c = m_curVerse;
  if (!Codec().CanHold(m_editor->StoredUtf8())) {
    if (!AskToBecomeUtf8()) return;
    // The set goes to its new place as it was, becomes UTF-8 there, and then
    // takes the note; the old file stays as it was.
    m_store->SaveNoteAs(fileName, c, m_store->NoteText(c));
    m_store->ConvertToUtf8(m_data.codePage);
    m_store->SaveNote(c, EditorBytes());
  } else {
    m_store->SaveNoteAs(fileName, c, EditorBytes());
  }
  // The caption and the read-only mark belong to the file, which has just changed.
  ShowAccessState();
  m_editor->document()->setModified(false);
  FillNoteList();
  m_prevNote = -1;
  m_nextNote = -1;
  ShowNoteSteps(c, false);
}

NoteImportReport NotesWindow::MergeImportedNotes(const ReadNotes& incoming) {
  if (!OwnSet()) return {};
  SaveNote();
  NoteImportReport report = MergeNotes(*m_store, incoming, m_data.codePage);
  ShowImportedNotes();
  return report;
}

void NotesWindow::UndoImportedNotes(const NoteUndo& undo) {
  if (!OwnSet()) return;
  SaveNote();
  UndoNoteImport(*m_store, undo);
  ShowImportedNotes();
}

// Used after the store changed under the window. The move is forced, so the verse stays where it
// is even if its note is gone.
void NotesWindow::ShowImportedNotes() {
  FillNoteList();
  m_prevNote = -1;
  m_nextNote = -1;
  if (m_curVerse >= 0) ShowNote(m_curVerse, true);
}

// ---------------------------------------------------------------- context

int NotesWindow::ContextVerse() const {
  // The lines above and below are joined on with a blank, since a reference may run over a line
  // end. An empty line, or a missing or empty map 0, gives the current verse.
  const QTextCursor caret = m_editor->textCursor();
  const QTextBlock line = caret.block();
  if (line.text().isEmpty() || !m_data.maps.Has(0) || m_data.maps.Map(0).VerseCount() == 0) return m_curVerse;
  QString text;
  int position = 0;
  if (const QTextBlock above = line.previous(); above.isValid()) {
    text = above.text() + QLatin1Char(' ') + line.text();
    // The caret's place in the joined text: a line above of 12 characters and the caret at 5 give
    // 12 + 5 + 1 = 18, the 1 being the blank.
    position = int(above.text().size()) + caret.positionInBlock() + 1;
  } else {
    text = line.text();
    position = caret.positionInBlock();
  }
  if (const QTextBlock below = line.next(); below.isValid()) text += QLatin1Char(' ') + below.text();
  // max() keeps the -1 of a window that has shown nothing away from the parser.
  return ParseReference(ReferenceBytes(text, m_data.codePage), position, std::max(m_curVerse, 0), m_data.maps.Map(0),
                        m_data.languages, m_data.codePage);
}

void NotesWindow::ShowVerseInBible(int verse) {
  // The history runs from the least to the most recently active window, hence the walk from its
  // end. The first live text window found is moved and the search stops; without one nothing
  // happens.
  const QList<QMdiSubWindow*> order = m_frame.MdiArea()->subWindowList(QMdiArea::ActivationHistoryOrder);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    auto* window = dynamic_cast<TextWindowPort*>((*it)->widget());
    if (window == nullptr || window->IsDestroying()) continue;
    const int map = m_data.versions[size_t(window->VersionSlot())]->MapNumber();
    // `verse` counts in map 0, while the window's version may number its verses by another map.
    window->JumpTo(m_data.maps.ConvertVerse(0, map, verse));
    if (auto* browser = qobject_cast<BrowserWindow*>(m_frame.Browser())) browser->FollowPositionedWindow((*it)->widget());
    // Only the active text window moves its partners itself.
    if (auto* text = qobject_cast<TextWindow*>((*it)->widget()); text && text->IsSynchronised()) {
      text->Synchronise(map, text->Position());
    }
    return;
  }
}

// ---------------------------------------------------------------- modes

void NotesWindow::ToggleBindToBible() {
  // The item toggles itself when triggered from the popup.
  if (sender() != bindToBibleAction) bindToBibleAction->setChecked(!bindToBibleAction->isChecked());
  m_bound = bindToBibleAction->isChecked();
  if (IsActiveChild()) m_frame.Commands().UpdateCommands();
  m_panels[2]->setText(Message(m_bound ? message::kBoundToBible : message::kNotBound));
}

void NotesWindow::SetMovingMode(bool smart) {
  // Both marks are written by hand: clicking the mode already chosen unchecks its item, and this
  // checks it again.
  m_smartMode = smart;
  normalMovingAction->setChecked(!smart);
  smartMovingAction->setChecked(smart);
}

void NotesWindow::ChooseNormalMoving() {
  SetMovingMode(false);
  // With the neighbours at -1 the range test in ShowNoteSteps() cannot end the move early, and
  // both are looked up again.
  m_prevNote = -1;
  m_nextNote = -1;
  ShowNote(m_data.currentVerse, false);
  if (IsActiveChild()) m_frame.Commands().UpdateCommands();
}

void NotesWindow::ChooseSmartMoving() {
  SetMovingMode(true);
  m_prevNote = -1;
  m_nextNote = -1;
  // Unforced, so that a current verse without a note leads to the nearest earlier one that has a
  // note.
  ShowNote(m_data.currentVerse, false);
  if (IsActiveChild()) m_frame.Commands().UpdateCommands();
}

void NotesWindow::OnPopupAboutToShow() {
  noteForVerseAction->setText(Message(message::kNoteFor) + QLatin1Char(' ') + Reference(m_data.currentVerse, false));
  contextAction->setText(Message(message::kContextOf) + QLatin1Char(' ') + Reference(ContextVerse(), false));
}

// ---------------------------------------------------------------- activation

bool NotesWindow::IsActiveChild() const { return m_frame.ActiveChild() == this; }

void NotesWindow::EnableCommands() {
  for (QAction* a : {copierAction, copySelectionAction, findInDictionaryAction}) a->setEnabled(true);
  const bool own = OwnSet();
  for (QAction* a : {saveAction, saveAsAction, pasteAction}) a->setEnabled(own);
  m_frame.Commands().UpdateCommands();
}

FrameCommandSet NotesWindow::LiveCommands() const {
  if (m_closing) return {};
  FrameCommandSet live = {FrameCommand::kCopySelection, FrameCommand::kCopier,       FrameCommand::kNoteContext,
                          FrameCommand::kNextNote,      FrameCommand::kPreviousNote, FrameCommand::kNoteForVerse,
                          FrameCommand::kNextVerse,     FrameCommand::kPreviousVerse, FrameCommand::kBindToBible,
                          FrameCommand::kMovingMode,    FrameCommand::kNormalMoving, FrameCommand::kSmartMoving,
                          FrameCommand::kShowContext};
  if (OwnSet()) {
    for (FrameCommand command : {FrameCommand::kSaveNotes, FrameCommand::kSaveNotesAs, FrameCommand::kPaste}) {
      live.Add(command);
    }
  }
  return live;
}

std::optional<bool> NotesWindow::IsCommandChecked(FrameCommand command) const {
  switch (command) {
    case FrameCommand::kBindToBible:
      return bindToBibleAction->isChecked();
    case FrameCommand::kNormalMoving:
      return normalMovingAction->isChecked();
    case FrameCommand::kSmartMoving:
      return smartMovingAction->isChecked();
    default:
      return std::nullopt;
  }
}

void NotesWindow::OnActivated() {
  m_active = true;
  // A commentary keeps showing the text, since nothing can be typed there.
  if (!m_editor->isReadOnly() && m_editor->FirstLine() == EmptyNoteText()) {
    m_editor->clear();
    // Emptying the editor is no edit by the user; marked as one, it would set off a save or a
    // question at the next move.
    m_editor->document()->setModified(false);
  }
  EnableCommands();
}

void NotesWindow::OnDeactivated() {
  m_active = false;
  for (QAction* a : {saveAction, saveAsAction, copierAction, copySelectionAction, pasteAction, findInDictionaryAction}) a->setEnabled(false);
}

// Going through the selection's plain text gives LF between lines, where
// QTextCursor::selectedText() has paragraph separators.
std::optional<QString> NotesWindow::SelectedText() const { return m_editor->textCursor().selection().toPlainText(); }

std::string NotesWindow::CopierNote(int verse) const { return m_store ? m_store->ReadNote(verse) : std::string(); }

TextEncoding NotesWindow::CopierTextEncoding() const {
  return m_store ? m_store->Encoding() : TextEncoding::kCodePage;
}

QAbstractScrollArea* NotesWindow::TextPane() const { return m_editor; }

void NotesWindow::RefreshDisplay(DisplayFont font) {
  if (font != DisplayFont::kNotes) return;
  // Showing the note again would first save or drop what the user typed.
  if (HasUnsavedEdits()) {
    m_editor->setFont(FontOf(m_data.settings->NotesFont(), m_data.codePage));
    return;
  }
  ShowNote(m_curVerse, false);
}

void NotesWindow::ApplyLanguage() {
  ApplyCaptions();
  m_panels[2]->setText(Message(m_bound ? message::kBoundToBible : message::kNotBound));
  FillNoteList();
  // What the user typed stays in the editor, unsaved and unasked.
  if (HasUnsavedEdits()) {
    ShowPlaceTexts();
    ShowAccessState();
    return;
  }
  // An empty-note text on view is still in the former language; where it differs from
  // EmptyNoteText() now, the forced move replaces it.
  ShowNote(m_curVerse, true);
}

// ---------------------------------------------------------------- events

bool NotesWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_editor && event->type() == QEvent::KeyPress) {
    if (OnEditorKeyPress(static_cast<QKeyEvent*>(event))) return true;
  }
  return QWidget::eventFilter(watched, event);
}

bool NotesWindow::OnEditorKeyPress(QKeyEvent* event) {
  // Tab moves to the next child window, Shift+Tab to the previous one; the
  // tab character never goes into a note.
  if (event->key() == Qt::Key_Backtab || (event->key() == Qt::Key_Tab && (event->modifiers() & Qt::ShiftModifier))) {
    m_frame.ActivatePreviousChild();
    return true;
  }
  if (event->key() == Qt::Key_Tab) {
    m_frame.ActivateNextChild();
    return true;
  }
  // Typing over the empty-note text starts a note instead of adding to
  // that text (the window may show it while active, after a move).
  const QString typed = event->text();
  // Control characters such as Enter or Backspace leave the text standing. A modified document is
  // spared, because there the words are the user's own.
  if (!typed.isEmpty() && typed.front().isPrint() && !m_editor->isReadOnly() &&
      !m_editor->document()->isModified() && m_editor->toPlainText() == EmptyNoteText()) {
    m_editor->clear();
  }
  // False lets the key go on, so the character lands in the emptied editor.
  return false;
}

void NotesWindow::closeEvent(QCloseEvent* event) {
  if (!m_closing) {
    // A failed save, or a Save as left without a file, keeps the window
    // open with its edits.
    bool keep = false;
    // Two ways to stay open: RunCommand() returns false when saving failed, and `keep` is set when
    // UnsavedEditCheck() said no.
    if (!RunCommand(this, [this, &keep] { keep = !UnsavedEditCheck(); }) || keep) {
      event->ignore();
      return;
    }
    // Set before the handler, so that UpdateCommands() finds LiveCommands() empty; a further close
    // event is accepted without another question.
    m_closing = true;
    RunCloseHandler(this, QStringLiteral("Window did not close properly"), [this] {
      if (!m_active || m_frame.Closing()) return;
      OnDeactivated();
      m_frame.Commands().UpdateCommands();
    });
  }
  event->accept();
}

}  // namespace vbl::ui
