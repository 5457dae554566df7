// The notes window on a real frame: the moving modes, the note list and the
// status panels, saving (asked or not), Save as, following the Bible, the
// commentary window and the enabling contract.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QTimer>
#include <QToolTip>
#include <QHelpEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>
#include <map>

#include "core/base/files.h"
#include "core/notes/notestore.h"
#include "core/rtf/textbounds.h"
#include "support/fixturewriter.h"
#include "support/libraryfixture.h"
#include "ui/app/commandguard.h"
#include "ui/app/uitext.h"
#include "ui/frame/mainwindow.h"
#include "ui/notes/notesframelink.h"
#include "ui/notes/noteswindow.h"
#include "ui/notes/yesnoquestion.h"
#include "ui/support/boundedwidgetrun.h"
#include "ui/support/datadirfixture.h"
#include "ui/support/framewidgets.h"
#include "ui/views/linkedverses.h"
#include "ui/views/mainframelink.h"
#include "ui/views/textwindow.h"

namespace vbl::ui {
namespace {

// Map 0 of the fixture: Genesis 1:1-3 (0-2), Genesis 2:1-2 (3-4), Exodus
// 1:1-4 (5-8).
constexpr int kVerses = 9;

// Creates a set of nine verses and fills it through NoteStore itself, so the tests do not depend
// on the file layout. The store is local and gone by the time the caller has the path, so a window
// can then open the file. Returning the path lets a call stand inside OpenNoteSet.
std::filesystem::path WriteSet(const std::filesystem::path& path, const std::map<int, std::string>& notes) {
  NoteStore store = NoteStore::CreateNoteSet(path, kVerses);
  for (const auto& [verse, text] : notes) store.SaveNote(verse, text);
  return path;
}

}  // namespace

class NotesWindowTest final : public QObject {
  Q_OBJECT

 private slots:
  // Does not load the data, so that a test can still add files to the folder. Tests that loop over
  // cases also call it by hand to begin each pass with a new fixture, in place of the one the test
  // framework had prepared.
  void init() {
    m_fixture = std::make_unique<test::DataDirFixture>();
    m_fixture->AddAlphaAndBeta();
    m_questions.clear();
    m_answer = true;
    SetYesNoAnswerForTests([this](const QString& text) {
      m_questions.push_back(text);
      return m_answer;
    });
    m_errors.clear();
    SetErrorBoxForTests([this](const QString& text) { m_errors.push_back(text); });
  }
  // The order matters: the frame was built on a reference to the data, and the data was loaded
  // from the fixture's folder. The hooks stay until the frame is gone, so that a question or error
  // raised during its destruction would still reach them. It can run again on members that are
  // already empty, as happens after the tests that call it themselves.
  void cleanup() {
    m_frame.reset();
    m_data.reset();
    m_fixture.reset();
    SetYesNoAnswerForTests({});
    SetErrorBoxForTests({});
  }

  // In normal mode the window goes to the asked verse whether it has a note or not. The two panels
  // name the nearest notes on either side and leave out the shown verse: at verse 2, which has a
  // note, the left panel shows none, while at verse 3 it names verse 2 as Gen 1:3.
  void normalModeShowsTheEmptyTextAndTheNearestNotes() {
    MakeFrame();
    NotesWindow* w = OpenSet({{2, "two"}, {5, "five\r\nsecond line"}});
    struct Case {
      int verse;
      int curVerse;
      QString text;
      QString prev;
      QString next;
    };
    const Case cases[] = {
        {0, 0, w->EmptyNoteText(), "#76", "Gen 1:3"},
        {2, 2, "two", "#76", "Exo 1:1"},
        {3, 3, w->EmptyNoteText(), "Gen 1:3", "Exo 1:1"},
        {4, 4, w->EmptyNoteText(), "Gen 1:3", "Exo 1:1"},
        {5, 5, "five\nsecond line", "Gen 1:3", "#76"},
        {8, 8, w->EmptyNoteText(), "Exo 1:1", "#76"},
        {40, 8, w->EmptyNoteText(), "Exo 1:1", "#76"},  // past the end: the last verse
    };
    // The window is not rebuilt between cases, so the moves also run from one case into the next.
    for (const Case& c : cases) {
      w->ShowNote(c.verse, false);
      const QByteArray where = QByteArray::number(c.verse);
      // The asked verse is the failure message, which tells the cases of the loop apart.
      QVERIFY2(w->CurVerse() == c.curVerse, where);
      QCOMPARE(w->Editor()->toPlainText(), c.text);
      // "#76" stands for message 76, the panel text for no note.
      QCOMPARE(w->StatusText(0), c.prev == "#76" ? Message(76) : c.prev);
      QCOMPARE(w->StatusText(1), c.next == "#76" ? Message(76) : c.next);
      // The list box shows the full reference of the current verse even when that verse has no
      // note and so is not among its items.
      QCOMPARE(w->NoteList()->currentText(), UiText(*m_data).Reference(0, c.curVerse));
    }
    // Filling the editor from the program must not count as an edit, or a move would have
    // something to save.
    QVERIFY(!w->Editor()->document()->isModified());
  }

  // Smart mode shows the nearest note at or before the asked verse. With notes at 2 and 5, verse 4
  // keeps "two", verse 7 keeps "five" and going back to 3 gives "two" again. Verse 1 has no note
  // at or before it, so the window falls back to verse 0 with the empty-note text.
  void smartModeKeepsTheNoteUntilAnotherOneComes() {
    MakeFrame();
    NotesWindow* w = OpenSet({{2, "two"}, {5, "five"}});
    w->ChooseSmartMoving();
    QVERIFY(w->SmartMode());
    QVERIFY(test::FrameItem(*m_frame, "smartMovingAction")->isChecked());
    struct Case {
      int verse;
      int curVerse;
      const char* text;  // nullptr: the empty-note text
    };
    const Case moves[] = {
        {2, 2, "two"},  {3, 2, "two"},  {4, 2, "two"},   {5, 5, "five"},
        {7, 5, "five"}, {3, 2, "two"},  {1, 0, nullptr}, {0, 0, nullptr},
    };
    for (const Case& c : moves) {
      w->ShowNote(c.verse, false);
      QVERIFY2(w->CurVerse() == c.curVerse, QByteArray::number(c.verse));
      QCOMPARE(w->Editor()->toPlainText(), c.text ? QString::fromUtf8(c.text) : w->EmptyNoteText());
    }
    // Note for is forced: a verse without a note shows the empty text.
    w->ShowNote(4, true);
    // Unforced, verse 4 would have given the note of verse 2, as in the third move above.
    QCOMPARE(w->CurVerse(), 4);
    QCOMPARE(w->Editor()->toPlainText(), w->EmptyNoteText());
  }

  // kNote jumps between verses that have notes and kVerse goes one verse at a time. Where there is
  // nothing further the window stays: next note from 5 is 5, previous note from 2 is 2, and next
  // verse from 8 is 8.
  void nextAndPreviousStopAtTheEnds() {
    MakeFrame();
    NotesWindow* w = OpenSet({{2, "two"}, {5, "five"}});
    struct Case {
      int from;
      bool next;
      NotesWindow::Step step;
      int to;
    };
    const Case cases[] = {
        {0, true, NotesWindow::Step::kNote, 2},   {2, true, NotesWindow::Step::kNote, 5},
        {5, true, NotesWindow::Step::kNote, 5},   {7, false, NotesWindow::Step::kNote, 5},
        {2, false, NotesWindow::Step::kNote, 2},  {3, true, NotesWindow::Step::kVerse, 4},
        {8, true, NotesWindow::Step::kVerse, 8},  {0, false, NotesWindow::Step::kVerse, 0},
        {4, false, NotesWindow::Step::kVerse, 3},
    };
    for (const Case& c : cases) {
      // Forced, so that the start is exactly the given verse, with or without a note.
      w->ShowNote(c.from, true);
      if (c.next) {
        w->GoNext(c.step);
      } else {
        w->GoPrevious(c.step);
      }
      QVERIFY2(w->CurVerse() == c.to, QByteArray::number(c.from));
    }
    // The two searches exclude the verse they are given and return -1 when they find nothing, here
    // at either end of the map.
    QCOMPARE(w->PrevNoteBefore(0), -1);
    QCOMPARE(w->NextNoteAfter(kVerses - 1), -1);
  }

  void typingAndSavingCreatesAListedNote() {
    MakeFrame();
    NotesWindow* w = OpenSet({});
    QCOMPARE(w->NoteList()->count(), 0);
    w->ShowNote(3, false);
    QCOMPARE(w->Editor()->toPlainText(), w->EmptyNoteText());
    // Activation empties the empty-note text, so typing starts a note.
    w->OnDeactivated();
    // The handlers are called directly, so the change of activation does not depend on a second
    // window.
    w->OnActivated();
    QCOMPARE(w->Editor()->toPlainText(), QString());
    QTest::keyClicks(w->Editor(), "first");
    QTest::keyClick(w->Editor(), Qt::Key_Return);
    QTest::keyClicks(w->Editor(), "second");
    test::FrameItem(*m_frame, "saveNotesAction")->trigger();
    // The editor's line break is stored as a carriage return and line feed. Reading turns the pair
    // back into one line break.
    QCOMPARE(w->Store()->NoteText(3), std::string("first\r\nsecond"));
    QCOMPARE(w->ListVerses(), std::vector<int>{3});
    // The list writes the book name in full, unlike the status panels with their "Gen" and "Exo".
    QCOMPARE(w->NoteList()->itemText(0), QStringLiteral("Genesis 2:1"));
    QVERIFY(!w->Editor()->document()->isModified());
    // Choosing the item shows the note.
    w->ShowNote(0, true);
    // QComboBox emits this signal only when a user chooses an item, so the test emits it itself.
    w->NoteList()->activated(0);
    QCOMPARE(w->CurVerse(), 3);
    // Saving an empty editor removes the note.
    w->Editor()->selectAll();
    QTest::keyClick(w->Editor(), Qt::Key_Delete);
    w->SaveNote();
    // An empty text is not kept as an empty note: the verse loses its note, and its list entry
    // goes too.
    QVERIFY(!w->Store()->HasNote(3));
    QCOMPARE(w->NoteList()->count(), 0);
  }

  void anotherMachinesCopyIsTakenInAndTheTypingKept() {
    MakeFrame();
    NotesWindow* w = OpenSet({{1, "one"}, {3, "three"}});
    w->ShowNote(3, true);
    w->OnActivated();
    w->Editor()->selectAll();
    QTest::keyClicks(w->Editor(), "three, typed here");
    QVERIFY2(!w->TakeInExternalChange(), "nothing arrived yet");
    // A sync program brings another machine's copy: a new file renamed over
    // the set, with notes 1 and 3 changed there.
    const std::filesystem::path path = w->Store()->FileName();
    WriteSet(path.parent_path() / ".arriving.nts", {{1, "one, edited there"}, {3, "three, edited there"}});
    std::filesystem::rename(path.parent_path() / ".arriving.nts", path);
    QVERIFY(w->TakeInExternalChange());
    QCOMPARE(w->Store()->NoteText(1), std::string("one, edited there"));
    QCOMPARE(w->LastExternalChange(), (ExternalChangeReport{1, 0, 1}));
    const QString shown = w->Editor()->toPlainText();
    QVERIFY2(shown.startsWith(QStringLiteral("three, typed here")), qPrintable(shown));
    QVERIFY2(shown.contains(Message(307)), "the other side's text is named a conflict copy");
    QVERIFY(shown.endsWith(QStringLiteral("three, edited there")));
    QVERIFY(m_errors.empty());
    QVERIFY2(!w->TakeInExternalChange(), "taken in once");
  }

  void aConflictCopyIsJoinedWithTheTypingOnceAndABrokenOneReportedOnce() {
    MakeFrame();
    NotesWindow* w = OpenSet({{1, "one"}, {3, "three"}});
    w->ShowNote(3, true);
    w->OnActivated();
    w->Editor()->selectAll();
    QTest::keyClicks(w->Editor(), "three, typed here");
    QVERIFY2(!w->TakeInConflictCopies(), "no copy yet");
    // Two machines saved the set at once: the sync program kept the other
    // side beside it.
    const std::filesystem::path path = w->Store()->FileName();
    const std::string stem = path.stem().string();
    WriteSet(path.parent_path() / (stem + ".sync-conflict-20270102-185100-ABCDEFG.nts"),
             {{1, "one"}, {3, "three, edited there"}, {5, "five there"}});
    QVERIFY(w->TakeInConflictCopies());
    QCOMPARE(w->Store()->NoteText(5), std::string("five there"));
    const QString shown = w->Editor()->toPlainText();
    QVERIFY2(shown.startsWith(QStringLiteral("three, typed here")), qPrintable(shown));
    QVERIFY(shown.contains(Message(307)));
    QVERIFY(shown.endsWith(QStringLiteral("three, edited there")));
    QVERIFY(m_errors.empty());
    QVERIFY2(!w->TakeInConflictCopies(), "the copy is gone once taken in");

    const auto broken = path.parent_path() / (stem + ".sync-conflict-20270102-185200-ABCDEFG.nts");
    test::TempDir::WriteFile(broken, "not a note set");
    QVERIFY(!w->TakeInConflictCopies());
    QCOMPARE(m_errors.size(), size_t(1));
    QVERIFY(!w->TakeInConflictCopies());
    QCOMPARE(m_errors.size(), size_t(1));
    QVERIFY2(std::filesystem::exists(broken), "left for the user");
  }

  void typingOverTheEmptyNoteTextStartsANote() {
    MakeFrame();
    NotesWindow* w = OpenSet({{1, "one"}});
    // Opening a set leaves its window active. The test relies on this, because the window gets no
    // new activation that would empty the text.
    QCOMPARE(m_frame->ActiveChild(), w);
    // Next verse while the window is active shows the empty-note text.
    w->ShowNote(1, true);
    w->GoNext(NotesWindow::Step::kVerse);
    QCOMPARE(w->Editor()->toPlainText(), w->EmptyNoteText());
    QTest::keyClicks(w->Editor(), "new");
    // The first typed character replaces the whole empty-note text instead of being inserted into
    // it.
    QCOMPARE(w->Editor()->toPlainText(), QStringLiteral("new"));
    // Keys that type nothing leave the text alone.
    w->GoNext(NotesWindow::Step::kVerse);
    // The editor now stands on verse 3. A cursor key is not typing, so the placeholder text must
    // survive it.
    QTest::keyClick(w->Editor(), Qt::Key_Right);
    QCOMPARE(w->Editor()->toPlainText(), w->EmptyNoteText());
    QCOMPARE(w->Store()->NoteText(2), std::string("new"));  // saved by the move (Smart save)
  }

  // Leaving a verse with unsaved edits has three outcomes: saved silently with Smart save, or else
  // asked and then saved or dropped according to the answer.
  void unsavedEditsAreSavedAskedOrDropped() {
    struct Case {
      const char* ini;
      bool answer;
      bool asked;
      bool saved;
    };
    const Case cases[] = {
        {"", true, false, true},  // Smart save is on by default
        {"[Options]\nSmart save=0\n", true, true, true},
        {"[Options]\nSmart save=0\n", false, true, false},
    };
    for (const Case& c : cases) {
      init();
      // Written before MakeFrame, because the option is read when the data is loaded.
      m_fixture->Dir().Write("verbalum.ini", c.ini);
      MakeFrame();
      NotesWindow* w = OpenSet({{2, "two"}});
      m_answer = c.answer;
      w->ShowNote(2, false);
      // Goes to the end first, so that the typed text is appended and the result is "two more".
      w->Editor()->moveCursor(QTextCursor::End);
      QTest::keyClicks(w->Editor(), " more");
      // The move itself triggers the save or the question; no save command is given.
      w->ShowNote(5, false);
      QCOMPARE(m_questions.size(), size_t(c.asked ? 1 : 0));
      if (c.asked) QCOMPARE(m_questions[0], Message(72));
      QCOMPARE(w->CurVerse(), 5);
      QCOMPARE(w->Store()->NoteText(2), std::string(c.saved ? "two more" : "two"));
      // Moving back shows what the file holds, never the dropped edits.
      w->ShowNote(2, false);
      // Compares with the store, so it holds in all three cases: "two more" after a save and "two"
      // after a refusal.
      QCOMPARE(w->Editor()->toPlainText(), QString::fromStdString(w->Store()->NoteText(2)));
      cleanup();
    }
  }

  void closingSavesOrAsksFirst() {
    for (bool answer : {true, false}) {
      init();
      m_fixture->Dir().Write("verbalum.ini", "[Options]\nSmart save=0\n");
      MakeFrame();
      NotesWindow* w = OpenSet({});
      // Taken while the window exists, since the store goes with it when the window closes.
      const auto path = w->Store()->FileName();
      w->ShowNote(6, true);
      // Selecting everything makes the typed text replace whatever the editor shows for a verse
      // without a note.
      w->Editor()->selectAll();
      QTest::keyClicks(w->Editor(), "kept?");
      m_answer = answer;
      // The notes window sits inside an MDI subwindow, and closing that is what a user does. The
      // QPointer turns null once the subwindow is deleted.
      QPointer<QMdiSubWindow> sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
      sub->close();
      // Lets pending deferred deletions run; close alone need not have destroyed the subwindow
      // yet.
      QTest::qWait(0);
      QVERIFY(sub.isNull());
      QCOMPARE(m_questions.size(), size_t(1));
      // Reads the file anew, so the check is on what reached the disk. With answer false the set
      // was created but verse 6 has no note.
      NoteStore reread = NoteStore::OpenNoteSetForReading(path);
      QCOMPARE(reread.HasNote(6), answer);
      cleanup();
    }
  }

  // When the save fails, the step that needed it must not happen either: the move to the next
  // verse stops and so does the close. Otherwise the only copy of the edits would be lost.
  void aFailedSaveKeepsTheEditsAndTheWindow() {
    MakeFrame();
    const auto folder = m_fixture->Path() / "gone";
    std::filesystem::create_directory(folder);
    NotesWindow* w = m_link->OpenNoteSet(WriteSet(folder / "set.nts", {{1, "one"}}));
    w->ShowNote(1, false);
    w->Editor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(w->Editor(), " two");
    // The new image cannot be written where the set was.
    std::filesystem::remove_all(folder);
    // Called without RunCommand, and the error still reaches the hook, so the window reports a
    // failed save itself.
    w->GoNext(NotesWindow::Step::kVerse);
    QCOMPARE(m_errors.size(), size_t(1));
    QVERIFY2(m_errors[0].contains(QStringLiteral("set.nts")), qPrintable(m_errors[0]));
    QCOMPARE(w->CurVerse(), 1);
    QCOMPARE(w->Editor()->toPlainText(), QStringLiteral("one two"));
    // Still marked as modified, so the next attempt tries to save again instead of taking the text
    // as stored.
    QVERIFY(w->Editor()->document()->isModified());
    // Closing does not throw the edits away either.
    QPointer<QMdiSubWindow> sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    sub->close();
    QTest::qWait(0);
    // A living subwindow means that the close was refused. The second error comes from the save
    // this close attempted.
    QVERIFY(!sub.isNull());
    QCOMPARE(m_errors.size(), size_t(2));
  }

  void saveAsGoesOnInTheNewFile() {
    MakeFrame();
    const auto old = WriteSet(m_fixture->Path() / "old.nts", {{1, "one"}});
    // The old file is compared byte for byte at two points: after Save as and after a later save
    // in the same window.
    const std::string before = ReadWholeFile(old);
    NotesWindow* w = m_link->OpenNoteSet(old);
    w->ShowNote(1, false);
    w->Editor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(w->Editor(), "!");
    const auto copy = m_fixture->Path() / "Copy of notes.nts";
    // Takes the path directly, so no file dialog opens. The unsaved "!" goes into the copy, while
    // the old set keeps "one".
    w->SaveNoteAs(copy);
    QCOMPARE(w->windowTitle(), QStringLiteral("Copy of notes"));
    QCOMPARE(ReadWholeFile(old), before);
    w->ShowNote(4, true);
    w->Editor()->selectAll();
    QTest::keyClicks(w->Editor(), "four");
    // This save must go to the copy, because the window changed over to the new store.
    w->SaveNote();
    QCOMPARE(ReadWholeFile(old), before);
    w->parentWidget()->close();
    QTest::qWait(0);
    NoteStore reread = NoteStore::OpenNoteSetForReading(copy);
    QCOMPARE(reread.NoteText(1), std::string("one!"));
    QCOMPARE(reread.NoteText(4), std::string("four"));
  }

  // A note with a character the set's code page lacks: the set becomes UTF-8
  // when the user agrees (every note kept), else nothing is saved.
  void aCharacterTheCodePageLacksOffersUtf8AndLosesNothing() {
    MakeFrame();
    const auto path = WriteSet(m_fixture->Path() / "greek.nts", {{1, "caf\xE9"}, {4, "four"}});
    NotesWindow* w = m_link->OpenNoteSet(path);
    w->ShowNote(1, false);
    QCOMPARE(w->Editor()->toPlainText(), QStringLiteral("café"));
    w->Editor()->moveCursor(QTextCursor::End);
    // Typed through an input method, as QTest cannot type Greek.
    w->Editor()->textCursor().insertText(QStringLiteral(" λόγος"));
    m_answer = false;
    QVERIFY(!w->SaveNote());
    QCOMPARE(m_questions.size(), qsizetype(1));
    QCOMPARE(w->Store()->Encoding(), TextEncoding::kCodePage);
    QCOMPARE(w->Store()->NoteText(1), std::string("caf\xE9"));
    QCOMPARE(w->Editor()->toPlainText(), QStringLiteral("café λόγος"));
    m_answer = true;
    QVERIFY(w->SaveNote());
    QCOMPARE(w->Store()->Encoding(), TextEncoding::kUtf8);
    w->parentWidget()->close();
    QTest::qWait(0);
    {
      NoteStore reread = NoteStore::OpenNoteSetForReading(path);
      QCOMPARE(reread.Encoding(), TextEncoding::kUtf8);
      QCOMPARE(reread.NoteText(1), std::string("café λόγος"));
      QCOMPARE(reread.NoteText(4), std::string("four"));
    }
    // Shown again, the UTF-8 set reads as typed.
    NotesWindow* again = m_link->OpenNoteSet(path);
    again->ShowNote(1, false);
    QCOMPARE(again->Editor()->toPlainText(), QStringLiteral("café λόγος"));
  }

  // A note in Hebrew runs right to left from the editor's right edge, and
  // turns to the left edge when its text becomes English.
  void aNoteRunsInTheDirectionOfItsFirstLetter() {
    MakeFrame();
    NotesWindow* w = OpenSet({{1, "one"}});
    w->ShowNote(1, false);
    QPlainTextEdit* editor = w->Editor();
    const auto startX = [editor] {
      QTextCursor cursor(editor->document()->firstBlock());
      return editor->cursorRect(cursor).x();
    };
    QVERIFY(startX() < editor->viewport()->width() / 2);
    editor->setPlainText(QStringLiteral("1 בראשית ברא\nIn the beginning"));
    QVERIFY2(startX() > editor->viewport()->width() / 2, qPrintable(QString::number(startX())));
    editor->setPlainText(QStringLiteral("In the beginning\nבראשית ברא"));
    QVERIFY(startX() < editor->viewport()->width() / 2);
  }

  // A set open for reading (as one that cannot be written where it lies)
  // says so, takes edits, and its Save offers Save as, after which the new
  // file is written and the old one stays as it was.
  void aSetOpenForReadingSaysSoAndSavingOffersSaveAs() {
    MakeFrame();
    const auto path = WriteSet(m_fixture->Path() / "shared.nts", {{1, "one"}});
    const std::string before = ReadWholeFile(path);
    // Hands the window a store already opened for reading, so the state is reached without
    // changing file permissions.
    NotesWindow* w = m_link->OpenCreatedSet(NoteStore::OpenNoteSetForReading(path));
    w->ShowNote(1, false);
    QCOMPARE(w->windowTitle(), QStringLiteral("shared ") + Message(186));
    auto* access = w->findChild<QLabel*>(QStringLiteral("accessPanel"));
    QVERIFY(access != nullptr);
    QCOMPARE(access->text(), Message(187));
    // The set cannot be written but the editor stays open for typing, because the edits can go to
    // another file.
    QVERIFY(!w->Editor()->isReadOnly());
    w->Editor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(w->Editor(), " mine");
    const auto copy = m_fixture->Path() / "mine.nts";
    bool offered = false;
    // SaveNote waits in the file dialog, so the answer is queued first and runs inside the
    // dialog's event loop.
    QTimer::singleShot(0, this, [&] {
      for (QFileDialog* dialog : m_frame->findChildren<QFileDialog*>()) {
        // The frame may own other file dialogs, so hidden ones and those that do not save are
        // passed over.
        if (!dialog->isVisible() || dialog->acceptMode() != QFileDialog::AcceptSave) continue;
        offered = true;
        dialog->selectFile(QString::fromStdString(copy.string()));
        // Invoked by name because accept is protected in QFileDialog.
        QMetaObject::invokeMethod(dialog, "accept");
      }
    });
    w->SaveNote();
    // Fails if the save went through, or gave up, without offering the dialog.
    QVERIFY(offered);
    QCOMPARE(ReadWholeFile(path), before);
    QCOMPARE(w->windowTitle(), QStringLiteral("mine"));
    // The panel is cleared because the window now works on the new file, which it can write.
    QCOMPARE(access->text(), QString());
    QVERIFY(m_errors.empty());
    w->parentWidget()->close();
    QTest::qWait(0);
    QCOMPARE(NoteStore::OpenNoteSetForReading(copy).NoteText(1), std::string("one mine"));
  }

  // Edits in a set open for reading, when the Bible moves the window on
  // while another window is active: this window asks where its set goes
  // (smart save, or Yes to the question); a cancelled choice keeps the
  // edits and the window where it was; only No drops them. The other set
  // is never saved nor renamed.
  void aSetOpenForReadingAsksForItsOwnFileWhenTheBibleMovesIt() {
    struct Case {
      const char* ini;
      bool answer;    // to the question, when Smart save is off
      bool chooses;   // a file in the Save dialog (else it is cancelled)
      bool offered;   // the Save dialog appears
      bool saved;     // the edits are in the chosen file
      bool stays;     // the window keeps its verse and the edits
    };
    const Case cases[] = {
        {"", true, true, true, true, false},
        {"", true, false, true, false, true},
        {"[Options]\nSmart save=0\n", true, true, true, true, false},
        {"[Options]\nSmart save=0\n", true, false, true, false, true},
        {"[Options]\nSmart save=0\n", false, true, false, false, false},
    };
    int n = 0;
    for (const Case& c : cases) {
      const QByteArray where = QByteArray::number(n++);
      init();
      m_fixture->Dir().Write("verbalum.ini", c.ini);
      MakeFrame();
      m_answer = c.answer;
      auto* text = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(1, 0));  // Beta, map 1
      const auto shared = WriteSet(m_fixture->Path() / "shared.nts", {{1, "one"}});
      const std::string sharedBefore = ReadWholeFile(shared);
      NotesWindow* reader = m_link->OpenCreatedSet(NoteStore::OpenNoteSetForReading(shared));
      reader->ShowNote(1, true);
      reader->Editor()->moveCursor(QTextCursor::End);
      QTest::keyClicks(reader->Editor(), " mine");
      NotesWindow* other = OpenSet({{4, "other"}});
      const std::string otherBefore = ReadWholeFile(other->Store()->FileName());
      const QString otherTitle = other->windowTitle();
      const auto copy = m_fixture->Path() / "mine.nts";
      m_frame->ActivateChild(text);
      const QString readerTitle = reader->windowTitle();
      int offers = 0;
      QString asked;
      {
        const SaveDialogAnswer answer(*m_frame, c.chooses ? copy : std::filesystem::path(), offers, &asked);
        text->SetPosition(5);  // Genesis 2:2, map-0 verse 4
      }
      QVERIFY2(offers == (c.offered ? 1 : 0), where);
      // The dialog names the set it asks for.
      if (c.offered) QCOMPARE(asked, Message(143) + QStringLiteral(" - ") + readerTitle);
      QVERIFY2(m_errors.empty(), where);
      QVERIFY2(std::filesystem::exists(copy) == c.saved, where);
      if (c.saved) QCOMPARE(NoteStore::OpenNoteSetForReading(copy).NoteText(1), std::string("one mine"));
      QVERIFY2(reader->CurVerse() == (c.stays ? 1 : 4), where);
      QVERIFY2(reader->Editor()->document()->isModified() == c.stays, where);
      if (c.stays) QCOMPARE(reader->Editor()->toPlainText(), QStringLiteral("one mine"));
      QCOMPARE(ReadWholeFile(shared), sharedBefore);
      QCOMPARE(ReadWholeFile(other->Store()->FileName()), otherBefore);
      QCOMPARE(other->windowTitle(), otherTitle);
      if (c.stays) {
        // Closing asks again; cancelled, the window stays with the edits.
        QPointer<QMdiSubWindow> sub = qobject_cast<QMdiSubWindow*>(reader->parentWidget());
        {
          const SaveDialogAnswer answer(*m_frame, {}, offers);
          sub->close();
          QTest::qWait(0);
        }
        QVERIFY2(!sub.isNull(), where);
        QVERIFY2(offers == 2, where);
        QCOMPARE(reader->Editor()->toPlainText(), QStringLiteral("one mine"));
      }
      cleanup();
      std::filesystem::remove(copy);
    }
  }

  // A change of language or of the notes font keeps the unsaved edits of a
  // set open for reading in its editor, asking nothing, while another notes
  // window is the active one.
  void aSetOpenForReadingKeepsItsEditsThroughALanguageOrFontChange() {
    MakeFrame();
    const auto shared = WriteSet(m_fixture->Path() / "shared.nts", {{1, "one"}});
    NotesWindow* reader = m_link->OpenCreatedSet(NoteStore::OpenNoteSetForReading(shared));
    reader->ShowNote(1, true);
    reader->Editor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(reader->Editor(), " mine");
    NotesWindow* other = OpenSet({{4, "other"}});
    QCOMPARE(m_frame->ActiveChild(), other);
    const QString otherTitle = other->windowTitle();
    int offers = 0;
    {
      const SaveDialogAnswer answer(*m_frame, m_fixture->Path() / "unasked.nts", offers);
      test::FrameItems(*m_frame, "languageAction")[1]->trigger();  // Espanol: messages start with "ES "
      reader->RefreshDisplay(DisplayFont::kNotes);
      QTest::qWait(20);
    }
    QCOMPARE(offers, 0);
    QVERIFY(m_questions.empty());
    QCOMPARE(reader->Editor()->toPlainText(), QStringLiteral("one mine"));
    QVERIFY(reader->Editor()->document()->isModified());
    QCOMPARE(reader->CurVerse(), 1);
    QVERIFY(Message(186).startsWith(QStringLiteral("ES ")));
    QCOMPARE(reader->windowTitle(), QStringLiteral("shared ") + Message(186));
    QVERIFY2(reader->StatusText(2).startsWith(QStringLiteral("ES ")), qPrintable(reader->StatusText(2)));
    QCOMPARE(other->windowTitle(), otherTitle);
    QVERIFY(!std::filesystem::exists(m_fixture->Path() / "unasked.nts"));
  }

  // A note longer than the editor takes shows cut, marked and read-only, so
  // nothing can store the cut text over the whole; the next note edits again.
  void aNoteTooLongToEditShowsCutAndIsNeverStored() {
    MakeFrame();
    // One paragraph of 6 + kMaxParagraphBytes + 100 bytes, so it is 106 bytes over the limit.
    const std::string longNote = "start " + std::string(kMaxParagraphBytes + 100, 'x');
    const auto path = WriteSet(m_fixture->Path() / "long.nts", {{1, longNote}, {2, "short"}});
    const std::string before = ReadWholeFile(path);
    NotesWindow* w = m_link->OpenNoteSet(path);
    w->ShowNote(1, true);
    QVERIFY(w->Editor()->isReadOnly());
    QVERIFY(w->Editor()->toPlainText().endsWith(QString::fromLatin1(kCutMark)));
    // The cut text is one long run without spaces, so it is wrapped at any character. The next
    // note brings back wrapping at word boundaries.
    QCOMPARE(w->Editor()->wordWrapMode(), QTextOption::WrapAnywhere);
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("accessPanel"))->text(), Message(188));
    // Typing, saving and moving on are tried in turn, since each could bring the cut text into the
    // file. The byte comparison at the end covers them all.
    QTest::keyClicks(w->Editor(), "typed");
    w->SaveNote();
    w->GoNext(NotesWindow::Step::kVerse);
    QCOMPARE(w->CurVerse(), 2);
    QVERIFY(!w->Editor()->isReadOnly());
    QCOMPARE(w->Editor()->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("accessPanel"))->text(), QString());
    w->parentWidget()->close();
    QTest::qWait(0);
    QCOMPARE(ReadWholeFile(path), before);
  }

  // Notes of hostile shape (one 10 MB line, many megabytes of short lines)
  // show cut, marked and read-only in a child under a memory and time limit,
  // and the set on disk stays as it was.
  void hostileNotesShowCutWithinBoundedMemoryAndTime() {
    MakeFrame();
    std::string manyLines;
    // Each line is 98 letters and a line break of two bytes, so 100000 lines make 10,000,000
    // bytes.
    for (int i = 0; i < 100000; ++i) manyLines += std::string(98, 's') + "\r\n";
    // The first note is a single line of 10 << 20 = 10,485,760 bytes. Together the two notes cover
    // one huge paragraph and a huge number of small ones.
    const auto path = WriteSet(m_fixture->Path() / "hostile.nts",
                               {{1, std::string(10 << 20, 'x')}, {2, manyLines}, {3, "short"}});
    const std::string before = ReadWholeFile(path);
    // The checks inside collect text instead of using QVERIFY, because they run in the child and
    // their outcome comes back as the report.
    const test::BoundedResult result = test::RunBoundedWithoutPainting([&] {
      NotesWindow* w = m_link->OpenNoteSet(path);
      std::string problems;
      for (int verse : {1, 2}) {
        w->ShowNote(verse, true);
        const QString text = w->Editor()->toPlainText();
        if (!w->Editor()->isReadOnly()) problems += "note " + std::to_string(verse) + " editable\n";
        if (!text.endsWith(QString::fromLatin1(kCutMark))) problems += "note " + std::to_string(verse) + " not marked\n";
        // The text is plain ASCII, so characters can be compared with a limit in bytes. The mark
        // is added after the cut and so is allowed on top.
        if (size_t(text.size()) > kMaxNoteBytes + kCutMark.size()) problems += "note " + std::to_string(verse) + " too long\n";
        w->Editor()->document()->size();  // the whole note laid out
      }
      return problems;
    });
    // Checked before the report is compared, as an empty report means success only if the run came
    // to its end.
    QVERIFY2(result.finished, result.report.c_str());
    QCOMPARE(QString::fromStdString(result.report), QString());
    QCOMPARE(ReadWholeFile(path), before);
  }

  void aSetOpenInOneWindowDoesNotOpenInASecond() {
    MakeFrame();
    const auto path = WriteSet(m_fixture->Path() / "mine.nts", {{1, "one"}});
    QVERIFY(m_link->OpenNoteSet(path) != nullptr);
    const size_t windows = m_frame->Children().size();
    // Opening the set a second time is refused with an error that names the file, and the number
    // of windows stays the same. A commentary behaves differently: choosing it again brings its
    // window forward.
    QVERIFY(!RunCommand(m_frame.get(), [&] { m_link->OpenNoteSet(path); }));
    QCOMPARE(m_frame->Children().size(), windows);
    QCOMPARE(m_errors.size(), size_t(1));
    QVERIFY2(m_errors[0].contains(QStringLiteral("mine.nts")), qPrintable(m_errors[0]));
  }

  // Two windows with a note at the same verse, one bound and one not, show that a move of the
  // Bible reaches only the bound one.
  void boundWindowsFollowTheBibleAndUnboundOnesStay() {
    MakeFrame();
    auto* text = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(1, 0));  // Beta, map 1
    QVERIFY(text != nullptr);
    NotesWindow* bound = OpenSet({{4, "Gen 2:2 note"}});
    NotesWindow* unbound = m_link->OpenNoteSet(WriteSet(m_fixture->Path() / "other.nts", {{4, "other"}}));
    unbound->bindToBibleAction->trigger();  // the popup's item
    QVERIFY(!unbound->BoundToBible());
    QVERIFY(!unbound->bindToBibleAction->isChecked());
    // The unbound window is the active one, so the frame's item shows its state and not that of
    // the other window.
    QVERIFY(!test::FrameItem(*m_frame, "bindToBibleAction")->isChecked());
    QCOMPARE(unbound->StatusText(2), Message(74));
    QCOMPARE(bound->StatusText(2), Message(73));
    // Remembered rather than assumed, since the point is that the move leaves this window's verse
    // unchanged.
    const int unboundBefore = unbound->CurVerse();

    m_frame->ActivateChild(text);
    // Map 1 numbers Genesis 2:2 as 5; in map 0 it is 4.
    text->SetPosition(5);
    // The shared current verse is kept in map 0 numbering, whatever map the moving window uses:
    // position 5 of map 1 is stored as 4.
    QCOMPARE(m_data->currentVerse, 4);
    QCOMPARE(bound->CurVerse(), 4);
    QCOMPARE(bound->Editor()->toPlainText(), QStringLiteral("Gen 2:2 note"));
    QVERIFY(bound->NoteShown());
    QCOMPARE(unbound->CurVerse(), unboundBefore);

    // Note for shows the current verse also in an unbound window.
    m_frame->ActivateChild(unbound);
    test::FrameItem(*m_frame, "noteForVerseAction")->trigger();
    // The command takes the shared current verse, 4, and does not bind the window again.
    QCOMPARE(unbound->CurVerse(), 4);
    QCOMPARE(unbound->Editor()->toPlainText(), QStringLiteral("other"));
  }

  void contextOfMovesTheBibleToTheReferenceAtTheCaret() {
    MakeFrame();
    auto* text = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(1, 0));
    NotesWindow* w = OpenSet({{0, "first line\r\nsee Exo 1:3 there\r\n\r\nlast"}});
    m_frame->ActivateChild(w);
    w->ShowNote(0, true);
    QTextCursor caret(w->Editor()->document()->findBlockByNumber(1));
    // "see " takes offsets 0 to 3, so offset 6 lies between the "x" and the "o" of "Exo".
    caret.movePosition(QTextCursor::NextCharacter, QTextCursor::MoveAnchor, 6);  // inside "Exo"
    w->Editor()->setTextCursor(caret);
    // Exodus 1:1 is verse 5 of map 0, which makes Exodus 1:3 verse 7. The result is in the set's
    // map, not in that of the Bible window.
    QCOMPARE(w->ContextVerse(), 7);
    // An empty caret line gives the shown verse.
    w->Editor()->setTextCursor(QTextCursor(w->Editor()->document()->findBlockByNumber(2)));
    QCOMPARE(w->ContextVerse(), 0);
    w->Editor()->setTextCursor(caret);
    test::FrameItem(*m_frame, "noteContextAction")->trigger();
    // Exodus 1:3 is verse 7 of map 0 and verse 8 of map 1.
    QCOMPARE(text->Position(), 8);
    // The Bible moves in the background; the notes window stays active, so writing can go on.
    QCOMPARE(m_frame->ActiveChild(), w);
  }

  // The reference at the caret is read as the links are: a letter of another
  // script ends no word, so "ζExo" names no book, while a Greek word beside
  // a reference leaves it one.
  void theReferenceAtTheCaretReadsLettersOfAnyScript() {
    MakeFrame();
    NotesWindow* w = OpenSet({{0, "x"}});
    w->ShowNote(0, true);
    // Typed through an input method, as QTest cannot type Greek.
    const auto contextInExo = [w](const QString& note) {
      w->Editor()->setPlainText(note);
      QTextCursor caret(w->Editor()->document());
      caret.setPosition(int(note.indexOf(QStringLiteral("Exo"))) + 1);
      w->Editor()->setTextCursor(caret);
      return w->ContextVerse();
    };
    QVERIFY(contextInExo(QStringLiteral("ζExo 1:3")) != 7);
    QCOMPARE(contextInExo(QStringLiteral("Ἰωάννης Exo 1:3")), 7);
  }

  void referencesInANoteAreLinksThatCtrlClickFollows() {
    MakeFrame();
    auto* text = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(1, 0));
    NotesWindow* w = OpenSet({{0, "see Exo 1:3 there"}});
    m_frame->ActivateChild(w);
    w->ShowNote(0, true);
    QPlainTextEdit* editor = w->Editor();
    // The link is drawn as an extra selection, which lies over the text and is not part of it.
    // That keeps the markup out of what is saved.
    QCOMPARE(editor->extraSelections().size(), 1);
    QCOMPARE(editor->extraSelections()[0].cursor.selectedText(), QStringLiteral("Exo 1:3"));
    QTextCursor inLink(editor->document());
    inLink.setPosition(6);
    // cursorRect gives viewport coordinates, so the clicks below are sent to the viewport and not
    // to the editor itself.
    const QPoint at = editor->cursorRect(inLink).center();
    const int before = text->Position();
    // A plain click places the caret to edit the reference, shown as text then.
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(text->Position(), before);
    // With the caret in the reference its link marking is gone, so an empty list here means that
    // the click placed the caret there.
    QVERIFY(editor->extraSelections().isEmpty());
    // Ctrl+click follows it: Exodus 1:3 is verse 8 of map 1.
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
    // The Ctrl+click is followed although the marking had been taken off by the plain click before
    // it.
    QCOMPARE(text->Position(), 8);
    QCOMPARE(editor->toPlainText(), QStringLiteral("see Exo 1:3 there"));
  }

  // Hovering a reference shows its verse as the text window does: the added
  // words in italics, not in brackets, and the rest of the text as it is.
  void hoveringAReferenceShowsTheAddedWordsInItalics() {
    m_fixture->Dir().Write("gamma.dat", test::VersionBytes([] {
      test::VersionFixture version = test::IndexedVersion(std::vector<std::string>(
          kVerses, "God [having] made a <b> & c, [so] it was"));
      version.abbreviation = "GAM";
      version.title = "Gamma Version";
      return version;
    }()));
    MakeFrame();
    m_frame->OpenVersionWindow(2, 0);  // Gamma, the text window of the tooltip
    NotesWindow* w = OpenSet({{0, "see Gen 1:2 there"}});
    m_frame->ActivateChild(w);
    w->ShowNote(0, true);
    QPlainTextEdit* editor = w->Editor();
    QTextCursor inLink(editor->document());
    inLink.setPosition(6);
    const QPoint at = editor->cursorRect(inLink).center();
    QHelpEvent hover(QEvent::ToolTip, at, editor->viewport()->mapToGlobal(at));
    QApplication::sendEvent(editor->viewport(), &hover);
    QTRY_VERIFY(!QToolTip::text().isEmpty());
    QCOMPARE(QToolTip::text(),
             QStringLiteral("<qt>Genesis 1:2 God <i>having</i> made a &lt;b&gt; &amp; c, <i>so</i> it was</qt>"));
    QToolTip::hideText();
  }

  void addedWordsInItalicsEscapesAndBreaksLines() {
    const QString cases[][2] = {
        {"plain", "plain"},
        {"a [b] c", "a <i>b</i> c"},
        {"[open to the end", "<i>open to the end</i>"},
        {"stray] close [[twice]]", "stray close <i>twice</i>"},
        {"1 <x> & y\n2 [z]", "1 &lt;x&gt; &amp; y<br>2 <i>z</i>"},
    };
    for (const auto& [plain, html] : cases) QCOMPARE(AddedWordsInItalics(plain), html);
  }

  void showContextAndTheNotesMenuUseTheReferenceAtTheCaret() {
    MakeFrame();
    auto* text = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(0, 0));
    NotesWindow* w = OpenSet({{0, "Gen 2:2"}});
    w->ShowNote(0, true);
    QTextCursor caret(w->Editor()->document());
    // Puts the caret behind the last digit, which still counts as being at the reference.
    caret.movePosition(QTextCursor::EndOfLine);
    w->Editor()->setTextCursor(caret);
    // The menu is never opened here, so its signal is emitted by hand to make the frame refresh
    // the item's caption.
    emit test::FrameMenu(*m_frame, "notesMenu")->aboutToShow();
    QCOMPARE(test::FrameItem(*m_frame, "noteContextAction")->text(), Message(109) + QStringLiteral(" Genesis 2:2"));
    w->OnPopupAboutToShow();
    // The window's own popup builds the same caption through its own handler, so both paths are
    // checked.
    QCOMPARE(w->contextAction->text(), Message(109) + QStringLiteral(" Genesis 2:2"));
    test::FrameButton(*m_frame, "showContextButton")->click();
    // This Bible window numbers Genesis 2:2 as 4, as map 0 does, so no shift shows here as it does
    // with version 1.
    QCOMPARE(text->Position(), 4);
  }

  // Follows the commands through three activations: the notes window, a Bible window and the notes
  // window again. The frame's items and buttons act on the active window, so they must be enabled,
  // disabled and checked to suit it.
  void activationEnablesTheNoteCommands() {
    MakeFrame();
    auto* text = m_frame->OpenVersionWindow(0, 0);
    NotesWindow* w = OpenSet({});
    QVERIFY(m_frame->ActiveChild() == w);
    QAction* const items[] = {test::FrameItem(*m_frame, "saveNotesAction"),  test::FrameItem(*m_frame, "saveNotesAsAction"),    test::FrameItem(*m_frame, "pasteAction"),    test::FrameItem(*m_frame, "copySelectionAction"),
                              test::FrameItem(*m_frame, "copierAction"),     test::FrameItem(*m_frame, "noteContextAction"), test::FrameItem(*m_frame, "nextNoteAction"), test::FrameItem(*m_frame, "previousNoteAction"),
                              test::FrameItem(*m_frame, "noteForVerseAction"),    test::FrameItem(*m_frame, "nextVerseAction"), test::FrameItem(*m_frame, "previousVerseAction"),
                              test::FrameItem(*m_frame, "bindToBibleAction"),      test::FrameMenu(*m_frame, "movingModeMenu")->menuAction()};
    for (QAction* a : items) QVERIFY2(a->isEnabled(), qPrintable(a->text()));
    // The buttons are found by their index on the toolbar, and the index is printed when one of
    // them is disabled.
    for (int b : {0, 2, 9, 10, 11, 12, 13, 17}) QVERIFY2(test::ToolbarButton(*m_frame, b)->isEnabled(), QByteArray::number(b));
    QVERIFY(test::FrameItem(*m_frame, "bindToBibleAction")->isChecked());
    QVERIFY(test::FrameButton(*m_frame, "bindToBibleButton")->isChecked());
    QVERIFY(test::FrameItem(*m_frame, "normalMovingAction")->isChecked());
    QVERIFY(!test::FrameButton(*m_frame, "smartMovingButton")->isChecked());
    QVERIFY(w->saveAction->isEnabled());

    // The toolbar's Smart mode button and the frame's Bind item act on the window.
    test::FrameButton(*m_frame, "smartMovingButton")->click();
    QVERIFY(w->SmartMode());
    QVERIFY(w->smartMovingAction->isChecked());
    // Works in the other direction from the popup: the frame's item changes the window, and the
    // toolbar button follows.
    test::FrameItem(*m_frame, "bindToBibleAction")->trigger();
    QVERIFY(!w->BoundToBible());
    QVERIFY(!test::FrameButton(*m_frame, "bindToBibleButton")->isChecked());

    m_frame->ActivateChild(text);
    for (QAction* a : {test::FrameItem(*m_frame, "saveNotesAction"), test::FrameItem(*m_frame, "saveNotesAsAction"), test::FrameItem(*m_frame, "nextNoteAction"), test::FrameItem(*m_frame, "bindToBibleAction")}) {
      QVERIFY2(!a->isEnabled(), qPrintable(a->text()));
    }
    QVERIFY(!test::FrameButton(*m_frame, "bindToBibleButton")->isEnabled());
    // The window's own actions are disabled too when another window becomes active, not only those
    // of the frame.
    QVERIFY(!w->saveAction->isEnabled());
    // Back on the window, the frame mirrors its modes.
    m_frame->ActivateChild(w);
    // Smart mode and the missing binding belong to the window, so they have outlasted the time it
    // was inactive.
    QVERIFY(test::FrameItem(*m_frame, "smartMovingAction")->isChecked());
    QVERIFY(!test::FrameItem(*m_frame, "bindToBibleAction")->isChecked());
    QVERIFY(test::FrameButton(*m_frame, "smartMovingButton")->isChecked());
  }

  void tabMovesToTheNextWindowAndTypesNoTab() {
    MakeFrame();
    auto* text = m_frame->OpenVersionWindow(0, 0);
    NotesWindow* w = OpenSet({});
    w->Editor()->setFocus();
    QTest::keyClick(w->Editor(), Qt::Key_Tab);
    // With two windows open, the next one after the notes window is the Bible window.
    QCOMPARE(m_frame->ActiveChild(), text);
    QVERIFY(!w->Editor()->toPlainText().contains(QLatin1Char('\t')));
  }

  void aCommentaryOpensReadOnlyOnceAndFollows() {
    test::CommentaryFixture commentary;
    commentary.title = "Test commentary";
    // One entry for each of the nine verses; only index 3, Genesis 2:1, has text, so the list
    // holds that verse alone.
    commentary.notes = {"", "", "", "On Genesis 2:1", "", "", "", "", ""};
    m_fixture->Dir().Write("comment.dat", test::CommentaryBytes(commentary));
    MakeFrame();
    QCOMPARE(test::FrameItems(*m_frame, "libraryAction").size(), size_t(1));
    auto* text = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(0, 0));
    test::FrameItems(*m_frame, "libraryAction")[0]->trigger();
    auto* w = qobject_cast<NotesWindow*>(m_frame->ActiveChild());
    QVERIFY(w != nullptr);
    QVERIFY(!w->OwnSet());
    QCOMPARE(w->CommentaryIndex(), 0);
    QCOMPARE(w->windowTitle(), QStringLiteral("Test commentary"));
    QVERIFY(w->Editor()->isReadOnly());
    // Checks the window's own actions and the frame's items together, since a command left enabled
    // in either place would offer a change that a commentary does not take.
    for (QAction* a : {w->saveAction, w->saveAsAction, w->pasteAction, test::FrameItem(*m_frame, "saveNotesAction"), test::FrameItem(*m_frame, "saveNotesAsAction"), test::FrameItem(*m_frame, "pasteAction")}) {
      QVERIFY2(!a->isEnabled(), qPrintable(a->text()));
    }
    QVERIFY(test::FrameItem(*m_frame, "nextNoteAction")->isEnabled());
    QCOMPARE(w->ListVerses(), std::vector<int>{3});

    // Chosen again, the open window comes forward.
    m_frame->ActivateChild(text);
    const size_t windows = m_frame->Children().size();
    test::FrameItems(*m_frame, "libraryAction")[0]->trigger();
    // The count shows that no second window was made, and the next check that the existing one
    // became active.
    QCOMPARE(m_frame->Children().size(), windows);
    QCOMPARE(m_frame->ActiveChild(), w);

    m_frame->ActivateChild(text);
    text->SetPosition(3);
    // Nothing was bound by hand: a commentary window follows the Bible from the start.
    QCOMPARE(w->Editor()->toPlainText(), QStringLiteral("On Genesis 2:1"));
    // Typing into it changes nothing and nothing is saved.
    m_frame->ActivateChild(w);
    QTest::keyClicks(w->Editor(), "x");
    QCOMPARE(w->Editor()->toPlainText(), QStringLiteral("On Genesis 2:1"));
  }

  // A commentary's note covers the verses its ranges file gives (SWORD's
  // linked verses): they show it, with its "Verses" headings in bold; a verse
  // past the range shows no note.
  void aVerseACommentaryNoteCoversShowsThatNote() {
    test::CommentaryFixture commentary;
    commentary.notes = {"Verses 1-2\r\nOn Genesis 1:1-2", "", "", "Verse 1\r\nOn Genesis 2:1", "", "", "", "", ""};
    m_fixture->Dir().Write("comment.dat", test::CommentaryBytes(commentary));
    m_fixture->Dir().Write("comment.cov", "0 1\n");
    MakeFrame();
    auto* text = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(0, 0));
    test::FrameItems(*m_frame, "libraryAction")[0]->trigger();
    auto* w = qobject_cast<NotesWindow*>(m_frame->ActiveChild());
    QVERIFY(w != nullptr);
    const QString coveringNote = QStringLiteral("Verses 1-2\nOn Genesis 1:1-2");
    struct Case {
      int verse;
      QString shown;
    };
    for (const Case& c : {Case{0, coveringNote}, Case{1, coveringNote}, Case{2, QStringLiteral("(no note)")},
                          Case{4, QStringLiteral("(no note)")}}) {
      m_frame->ActivateChild(text);
      text->SetPosition(c.verse);
      QCOMPARE(w->Editor()->toPlainText(), c.shown);
      if (c.shown == coveringNote) {
        const QTextBlock heading = w->Editor()->document()->begin();
        QCOMPARE(heading.begin().fragment().charFormat().fontWeight(), int(QFont::Bold));
        QVERIFY(heading.next().begin().fragment().charFormat().fontWeight() != int(QFont::Bold));
      }
    }
  }

  // Commentaries, new and opened note sets open at the current verse: the
  // caret verse of the text window, converted into map 0.
  void newNotesWindowsOpenAtTheCurrentVerse() {
    test::CommentaryFixture commentary;
    commentary.notes = {"", "", "", "On Genesis 2:1", "On Genesis 2:2", "", "", "", ""};
    m_fixture->Dir().Write("comment.dat", test::CommentaryBytes(commentary));
    MakeFrame();
    auto* text = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(1, 0));  // Beta, map 1
    QVERIFY(text != nullptr);
    m_frame->ActivateChild(text);
    text->SetPosition(5);  // Genesis 2:2: map-0 verse 4
    QCOMPARE(m_data->currentVerse, 4);
    const std::function<NotesWindow*()> opens[] = {
        [&] {
          test::FrameItems(*m_frame, "libraryAction")[0]->trigger();
          return qobject_cast<NotesWindow*>(m_frame->ActiveChild());
        },
        [&] { return m_link->OpenCreatedSet(NoteStore::CreateNoteSet(m_fixture->Path() / "new.nts", kVerses)); },
        [&] { return OpenSet({{4, "four"}}); },
    };
    const QString shown[] = {QStringLiteral("On Genesis 2:2"), QString(), QStringLiteral("four")};
    for (size_t i = 0; i < std::size(opens); ++i) {
      m_frame->ActivateChild(text);
      NotesWindow* w = opens[i]();
      QVERIFY(w != nullptr);
      QVERIFY2(w->CurVerse() == 4, QByteArray::number(int(i)));
      QCOMPARE(w->NoteList()->currentText(), UiText(*m_data).Reference(0, 4));
      QCOMPARE(w->Editor()->toPlainText(), shown[i]);
    }
  }

  void pasteReplacesTheSelectionOfAnOwnSet() {
    test::CommentaryFixture commentary;
    commentary.notes.assign(kVerses, "");
    commentary.notes[0] = "fixed";
    m_fixture->Dir().Write("comment.dat", test::CommentaryBytes(commentary));
    MakeFrame();
    NotesWindow* w = OpenSet({{0, "one two three"}});
    w->ShowNote(0, true);
    QTextCursor cursor = w->Editor()->textCursor();
    cursor.setPosition(4);
    // Selects offsets 4 to 7 of "one two three", which is the word "two".
    cursor.setPosition(7, QTextCursor::KeepAnchor);  // "two"
    w->Editor()->setTextCursor(cursor);
    // A clipboard text of two lines also tests the line breaks: the editor shows one line feed,
    // and the store gets a carriage return and line feed.
    QApplication::clipboard()->setText(QStringLiteral("2\n2"));
    QVERIFY(test::FrameItem(*m_frame, "pasteAction")->isEnabled());
    test::FrameButton(*m_frame, "pasteButton")->click();
    QCOMPARE(w->Editor()->toPlainText(), QStringLiteral("one 2\n2 three"));
    w->SaveNote();
    QCOMPARE(w->Store()->NoteText(0), std::string("one 2\r\n2 three"));

    // A commentary takes nothing, even through the frame's item.
    test::FrameItems(*m_frame, "libraryAction")[0]->trigger();
    auto* c = qobject_cast<NotesWindow*>(m_frame->ActiveChild());
    // The library item must have opened a window of its own; with w still active, the checks below
    // would look at the user's set.
    QVERIFY(c != nullptr && c != w);
    QVERIFY(!test::FrameItem(*m_frame, "pasteAction")->isEnabled());
    // Triggered although the item is disabled, so the unchanged text shows that nothing gets in
    // this way either.
    test::FrameItem(*m_frame, "pasteAction")->trigger();
    QCOMPARE(c->Editor()->toPlainText(), QStringLiteral("fixed"));
  }

  void languageChangeRecaptions() {
    MakeFrame();
    NotesWindow* w = OpenSet({{1, "one"}});
    w->ShowNote(1, false);
    test::FrameItems(*m_frame, "languageAction")[1]->trigger();  // Espanol: messages start with "ES "
    QVERIFY2(w->bindToBibleAction->text().startsWith(QStringLiteral("ES ")), qPrintable(w->bindToBibleAction->text()));
    QVERIFY(w->StatusText(2).startsWith(QStringLiteral("ES ")));
    // Only captions and panels change with the language; the text of the note stays as it was
    // written.
    QCOMPARE(w->Editor()->toPlainText(), QStringLiteral("one"));
  }

 private:
  // While it lives, answers every Save dialog of the frame's note sets that
  // shows: chooses `file`, or cancels when it is empty; counts the dialogs
  // and keeps the title of the last one.
  class SaveDialogAnswer final {
   public:
    SaveDialogAnswer(MainWindow& frame, std::filesystem::path file, int& offers, QString* title = nullptr) {
      m_timer.setInterval(5);
      QObject::connect(&m_timer, &QTimer::timeout, [&frame, file, &offers, title] {
        for (QFileDialog* dialog : frame.findChildren<QFileDialog*>()) {
          if (!dialog->isVisible() || dialog->acceptMode() != QFileDialog::AcceptSave) continue;
          ++offers;
          if (title != nullptr) *title = dialog->windowTitle();
          if (file.empty()) {
            QMetaObject::invokeMethod(dialog, "reject");
          } else {
            dialog->selectFile(QString::fromStdString(file.string()));
            QMetaObject::invokeMethod(dialog, "accept");
          }
        }
      });
      m_timer.start();
    }

   private:
    QTimer m_timer;
  };

  // Call this once the test's files are in the fixture's folder, since the data is loaded here. It
  // must come before OpenSet, which needs m_link. The main link is installed before the notes
  // link.
  void MakeFrame() {
    m_data = m_fixture->Load();
    m_frame = std::make_unique<MainWindow>(*m_data);
    MainFrameLink::Install(*m_frame);
    m_link = NotesFrameLink::Install(*m_frame);
    std::vector<QString> names;
    for (const LanguageEntry& language : m_data->languages.List()) names.push_back(QString::fromStdString(language.name));
    m_frame->MakeStartupItems(names, m_data->languages.ActiveIndex());
    // Looks up m_data when it is called. The number is the language's place in the list of names
    // passed above, so both must keep the same order.
    m_frame->SetLanguageLoader([this](int n) { m_data->languages.LoadLanguage(n); });
    m_frame->SetSmartTiling(false);
    m_frame->resize(900, 700);
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
  }

  // Each call uses a new file name from m_sets, so several sets can be open in one test without
  // meeting the refusal of a set that is already open.
  NotesWindow* OpenSet(const std::map<int, std::string>& notes) {
    const auto path = WriteSet(m_fixture->Path() / ("set" + std::to_string(m_sets++) + ".nts"), notes);
    return m_link->OpenNoteSet(path);
  }

  // Reads the table at the time of the call, so after a language change it gives the new
  // language's text.
  QString Message(int n) const { return UiText(*m_data).Message(n); }

  // Fixture, data and frame are declared in the order in which they depend on each other, so
  // destruction in reverse order also takes the frame down first.
  std::unique_ptr<test::DataDirFixture> m_fixture;
  std::unique_ptr<ProgramData> m_data;
  std::unique_ptr<MainWindow> m_frame;
  // Null until MakeFrame has run, and set anew with each frame.
  NotesFrameLink* m_link = nullptr;
  int m_sets = 0;
  std::vector<QString> m_questions;
  bool m_answer = true;
  std::vector<QString> m_errors;
};

}  // namespace vbl::ui

QTEST_MAIN(vbl::ui::NotesWindowTest)
#include "noteswindow_test.moc"
