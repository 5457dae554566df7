// The frame's commands follow the active child: each kind of document
// window serves its own commands, and every command only a child serves is
// off otherwise.
#include <QTest>
#include <QMdiArea>
#include <QToolButton>
#include <functional>

#include "core/notes/notestore.h"
#include "support/libraryfixture.h"
#include "ui/frame/framecommands.h"
#include "ui/frame/mainwindow.h"
#include "ui/library/librarywindow.h"
#include "ui/notes/noteswindow.h"
#include "ui/search/resultswindow.h"
#include "ui/support/datadirfixture.h"
#include "ui/support/framewidgets.h"
#include "ui/views/mainframelink.h"
#include "ui/views/textwindow.h"

namespace vbl::ui {
namespace {

using C = FrameCommand;

// Every command that only a document window serves.
constexpr FrameCommand kChildCommands[] = {
    C::kCopySelection, C::kCopyVerse,     C::kPaste,        C::kDeleteVerse,   C::kSwitchVersion, C::kCompare,
    C::kGoToBook,      C::kSetBookmark,   C::kGoToBookmark, C::kSynchronized,  C::kBindNotes,     C::kParallel,
    C::kGoToReference, C::kGoBack,        C::kGoForward,    C::kSaveNotes,     C::kSaveNotesAs,   C::kNoteForVerse,
    C::kNextNote,      C::kPreviousNote,  C::kNextVerse,    C::kPreviousVerse, C::kNoteContext,   C::kBindToBible,
    C::kMovingMode,    C::kSmartMoving,   C::kShowContext,  C::kResultContext, C::kSearchResults, C::kCopier};

// What a text window serves before its first jump. kGoBack and kGoForward depend on the jumps
// made, so the cases that need them add them through With.
const FrameCommandSet kTextCommands = {C::kCopySelection, C::kCopyVerse,    C::kCompare,       C::kSynchronized,
                                       C::kBindNotes,     C::kCopier,       C::kSwitchVersion, C::kGoToBook,
                                       C::kSetBookmark,   C::kGoToBookmark, C::kParallel,      C::kGoToReference};
// The common part of both notes cases. Saving and pasting are left out because a commentary does
// not serve them; an own note set does.
const FrameCommandSet kCommentaryCommands = {
    C::kCopySelection, C::kCopier,       C::kNoteContext, C::kNextNote,   C::kPreviousNote,
    C::kNoteForVerse,  C::kNextVerse,    C::kPreviousVerse, C::kBindToBible, C::kMovingMode,
    C::kSmartMoving,   C::kShowContext};

// The set is taken by value, so the shared constants stay as they are and the caller gets a
// widened copy.
FrameCommandSet With(FrameCommandSet set, std::initializer_list<FrameCommand> more) {
  for (FrameCommand command : more) set.Add(command);
  return set;
}

}  // namespace

class FrameCommandsTest final : public QObject {
  Q_OBJECT

 private slots:
  // The library files have to be on disk before Load reads the directory, and the frame is built
  // on the loaded data. The frame is shown and exposed because the tests depend on sub-windows
  // becoming active.
  void init() {
    m_fixture = std::make_unique<test::DataDirFixture>();
    m_fixture->AddAlphaAndBeta();
    m_fixture->Dir().Write("names.dat", test::DictionaryBytes({"Nam", "Names", {{"abel", "{\\rtf1 Son of Adam.}"}}}));
    m_fixture->Dir().Write("comm.dat", test::CommentaryBytes({"Com", "Test commentary", {"", "", "first"}}));
    m_data = m_fixture->Load();
    m_frame = std::make_unique<MainWindow>(*m_data);
    MainFrameLink::Install(*m_frame);
    m_frame->SetSmartTiling(false);
    m_frame->resize(900, 700);
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
  }
  // Taken down in the reverse order of init: the frame works on *m_data, and the data came from
  // the fixture's directory.
  void cleanup() {
    m_frame.reset();
    m_data.reset();
    m_fixture.reset();
  }

  // One frame serves the whole table and no window is closed between cases, so each case after the
  // first also checks that the commands of the window active before it go off.
  void theLiveCommandsAreThoseTheActiveKindOfWindowServes() {
    struct Case {
      const char* kind;
      // A function, not a finished widget, so that a window is made when its case is reached and
      // not while the table is built.
      std::function<QWidget*()> open;
      FrameCommandSet live;
    };
    const Case cases[] = {
        {"text window", [&] { return m_frame->OpenVersionWindow(0, 0); }, kTextCommands},
        {"text window after a jump",
         [&] {
           auto* text = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(0, 0));
           text->JumpTo(5);
           // The window opened at verse 0, so the jump to 5 gives it a place to go back to, but
           // none to go forward to.
           return text;
         },
         With(kTextCommands, {C::kGoBack})},
        {"text window gone back",
         [&] {
           auto* text = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(0, 0));
           text->JumpTo(5);
           text->GoBack();
           return text;
         },
         With(kTextCommands, {C::kGoForward})},
        {"results window with hits",
         [&] {
           auto* results = new ResultsWindow(*m_data, *m_frame, nullptr, 0);
           // The hits are filled in before Add activates the window, so they are there when the
           // frame works out its commands. The next case leaves them empty and expects no live
           // command at all.
           results->State().hits = {1, 4};
           return Add(results);
         },
         {C::kResultContext, C::kSearchResults, C::kCopier, C::kCopySelection, C::kCopyVerse, C::kDeleteVerse,
          C::kShowContext}},
        {"results window without hits", [&] { return Add(new ResultsWindow(*m_data, *m_frame, nullptr, 0)); }, {}},
        {"own note set",
         [&] {
           auto* notes = new NotesWindow(*m_data, *m_frame);
           notes->LoadNotes(NoteStore::CreateNoteSet(m_fixture->Path() / "own.nts", 9));
           return Add(notes);
         },
         With(kCommentaryCommands, {C::kSaveNotes, C::kSaveNotesAs, C::kPaste})},
        {"commentary",
         [&] {
           auto* notes = new NotesWindow(*m_data, *m_frame);
           notes->LoadCommentary(LibraryIndexOf("comment"));
           return Add(notes);
         },
         kCommentaryCommands},
        {"dictionary",
         [&] {
           auto* dictionary = new LibraryWindow(*m_data, *m_frame);
           Add(dictionary);
           // Here the window joins the frame first and opens its book afterwards, the other way
           // round from the notes cases. The commands must be right for a book opened in a window
           // that is already a child.
           dictionary->OpenBook(LibraryIndexOf("dict"));
           return dictionary;
         },
         {C::kCopySelection, C::kCopier, C::kShowContext}},
        {"a window of no known kind", [&] { return Add(new QWidget); }, {}},
    };
    for (const Case& c : cases) {
      QWidget* child = c.open();
      // Activation may need a turn of the event loop, so the test waits for it before it reads the
      // commands.
      QTRY_COMPARE(m_frame->ActiveChild(), child);
      for (FrameCommand command : kChildCommands) {
        // Equality checks both directions: a command left on fails as surely as one that is
        // missing. The message names the case and the command's number, which the loop alone would
        // not show.
        QVERIFY2(m_frame->Commands().IsEnabled(command) == c.live.Contains(command),
                 qPrintable(QStringLiteral("%1: command %2").arg(c.kind).arg(int(command))));
      }
    }
    // The last window gone: every one of them is off.
    m_frame->MdiArea()->closeAllSubWindows();
    // The sub-windows may go away after the call returns, so the commands are read once the frame
    // has no children left.
    QTRY_VERIFY(m_frame->Children().empty());
    for (FrameCommand command : kChildCommands) QVERIFY(!m_frame->Commands().IsEnabled(command));
  }

  // The items keep the states of the window that served them last; a toggle
  // button comes up while another kind of window is active, so that it
  // shows no state of a window it does not act on.
  void toggleButtonsShowOnlyTheActiveWindowsStates() {
    auto* text = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(0, 0));
    QTRY_COMPARE(m_frame->ActiveChild(), text);
    text->ToggleCompareMode();
    QVERIFY(test::FrameButton(*m_frame, "compareButton")->isChecked());
    QVERIFY(test::FrameItem(*m_frame, "compareAction")->isChecked());
    auto* dictionary = new LibraryWindow(*m_data, *m_frame);
    Add(dictionary);
    QTRY_COMPARE(m_frame->ActiveChild(), dictionary);
    // Button and item part ways here: the button comes up, while the item keeps the text window's
    // checked state.
    QVERIFY(!test::FrameButton(*m_frame, "compareButton")->isChecked());
    QVERIFY(test::FrameItem(*m_frame, "compareAction")->isChecked());
    m_frame->ActivateChild(text);
    QTRY_COMPARE(m_frame->ActiveChild(), text);
    QVERIFY(test::FrameButton(*m_frame, "compareButton")->isChecked());
  }

 private:
  // Returns the widget it was given, so that a case can add its window and hand it back as the
  // expected active child in one expression.
  QWidget* Add(QWidget* child) {
    m_frame->AddChild(child);
    m_frame->ActivateChild(child);
    return child;
  }

  // Gives the index of the first library entry with this tag, or -1 if there is none. Callers pass
  // the result on as it is, so init must write a file of each kind they ask for.
  int LibraryIndexOf(std::string_view kind) const {
    const auto& library = m_data->catalogue.Library();
    for (size_t j = 0; j < library.size(); ++j) {
      if (library[j].kindTag == kind) return int(j);
    }
    return -1;
  }

  // Declared in the order of making; members are destroyed in reverse, so the frame goes before
  // the data and the data before the fixture.
  std::unique_ptr<test::DataDirFixture> m_fixture;
  std::unique_ptr<ProgramData> m_data;
  std::unique_ptr<MainWindow> m_frame;
};

}  // namespace vbl::ui

QTEST_MAIN(vbl::ui::FrameCommandsTest)
#include "framecommands_test.moc"
