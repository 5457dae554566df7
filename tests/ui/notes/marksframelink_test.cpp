// The Notes menu's way in and out for the user's own data: marks imported
// from CSV merge and Undo import takes them back in one step; notes imported
// into the active set and undone the same way; the label list lists a
// label's verses in Bible order; another machine's marks file is taken in.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <cstdio>

#include "core/base/files.h"
#include "core/marks/markfile.h"
#include "core/notes/notestore.h"
#include "ui/app/commandguard.h"
#include "ui/frame/mainwindow.h"
#include "ui/notes/labellistwindow.h"
#include "ui/notes/marksframelink.h"
#include "ui/notes/notesframelink.h"
#include "ui/notes/noteswindow.h"
#include "ui/support/datadirfixture.h"
#include "ui/views/mainframelink.h"

namespace vbl::ui {

// Runs the imports, exports and merges of marks, notes and bookmarks against a real main window
// and a throwaway data folder. Qt Test calls init before each test slot and cleanup after it, so
// no test sees another's marks, files or undo step. The tests change the program data directly or
// through the links, then compare memory with what is read back from disk. Error boxes are
// diverted into a list, which most tests expect to stay empty.
class MarksFrameLinkTest final : public QObject {
  Q_OBJECT

 private slots:
  // The order matters: the frame is built on the loaded data, and the links are installed on the
  // frame. The marks file lies in the fixture's folder, so saving touches no real user data.
  void init() {
    m_fixture = std::make_unique<test::DataDirFixture>();
    m_fixture->AddAlphaAndBeta();
    m_data = m_fixture->Load();
    m_data->marksFile = MarksInFile::Load(m_fixture->Path() / "marks.txt");
    m_frame = std::make_unique<MainWindow>(*m_data);
    MainFrameLink::Install(*m_frame);
    m_notes = NotesFrameLink::Install(*m_frame);
    m_link = MarksFrameLink::Install(*m_frame);
    SetErrorBoxForTests([this](const QString& text) { m_errors.push_back(text); });
  }
  // Tears down in the reverse order of init, since the frame refers to the data. The two link
  // pointers are stale from here until the next init sets them.
  void cleanup() {
    m_frame.reset();
    m_data.reset();
    m_fixture.reset();
    m_errors.clear();
    SetErrorBoxForTests({});
  }

  void importedMarksMergeAndUndoTakesThemBack() {
    m_data->marks.SetLabel("Faith", "#3366ff");
    VerseMark exodus;
    exodus.verse = {2, 1, 2};
    m_data->marks.AddLabelTo(exodus, "Faith");
    const MarkSet before = m_data->marks;
    // One row for each count of the report: Genesis 1:2 is new, Exodus 1:2 already carries the
    // label, and no book is called Nowhere.
    const auto csv = m_fixture->Dir().Write("in.csv",
                                            "reference,text,label,colour\r\n"
                                            "Genesis 1:2,,Faith,#000000\r\n"
                                            "Exodus 1:2,,Faith,#3366ff\r\n"
                                            "Nowhere 1:1,,,#ffee00\r\n");
    const QString report = m_link->ImportMarks(QString::fromStdString(csv.string()));
    QCOMPARE(report, QStringLiteral("Added 1, already there 1, could not map 1."));
    // The file gives Faith as #000000, but a label that already exists keeps its own colour.
    QCOMPARE(m_data->marks.FindLabel("Faith")->colour, std::string("#3366ff"));
    // The import has already written the marks file; no separate save is needed.
    QCOMPARE(LoadMarks(m_data->marksFile->path), m_data->marks);

    LabelListWindow* labels = m_link->ShowLabels();
    labels->ChooseLabel(QStringLiteral("Faith"));
    QCOMPARE(labels->Verses(), (std::vector<int>{1, 6}));  // Genesis 1:2, then Exodus 1:2
    QVERIFY(labels->verseList->item(0)->text().startsWith(QStringLiteral("Genesis 1:2")));
    labels->CopyList();
    QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("Exodus 1:2")));

    QVERIFY(m_link->UndoImport());
    QCOMPARE(m_data->marks, before);
    QCOMPARE(LoadMarks(m_data->marksFile->path), before);
    // The open list follows the undo without the label being chosen again.
    QCOMPARE(labels->Verses(), std::vector<int>{6});
    QVERIFY2(!m_link->UndoImport(), "one step, once");
    QVERIFY(m_errors.empty());
  }

  void importedNotesGoIntoTheActiveSetAndUndoTakesThemBack() {
    const auto path = m_fixture->Path() / "study.nts";
    {
      // The inner block destroys this store before the window opens the same file.
      NoteStore store = NoteStore::CreateNoteSet(path, 9);
      store.SaveNote(1, "mine");
    }
    NotesWindow* window = m_notes->OpenNoteSet(path);
    // ImportNotes is given no set, so the active window decides where the notes go.
    m_frame->ActivateChild(window);
    const auto md = m_fixture->Dir().Write("in.md", "# theirs\n\n## Genesis 1:2\n\ntheirs\n\n## Exodus 1:1\n\nnew\n");
    QCOMPARE(m_link->ImportNotes(QString::fromStdString(md.string())),
             QStringLiteral("Added 2, already there 0, could not map 0."));
    // Verse 1 had a note, so the imported text is joined below it after a blank line, and still
    // counts as added.
    QCOMPARE(window->Store()->NoteText(1), std::string("mine\r\n\r\ntheirs"));
    QCOMPARE(window->Store()->NoteText(5), std::string("new"));
    QVERIFY(m_link->UndoImport());
    QCOMPARE(window->Store()->NoteText(1), std::string("mine"));
    QVERIFY(!window->Store()->HasNote(5));
    QVERIFY(m_errors.empty());
  }

  void anotherMachinesMarksAreTakenIn() {
    m_data->marks.Highlight(Place(1), "#ffee00");
    m_data->marks = m_data->marksFile->Save(m_data->marks);
    // The program's own save must not pass for a change from outside.
    QVERIFY(!m_link->TakeInExternalChange());
    MarkSet theirs = m_data->marks;
    theirs.Highlight(Place(3), "#00ff00");
    SaveMarks(m_fixture->Path() / "arriving.txt", theirs);
    // Renaming over the marks file replaces it in one step, as a sync program would.
    QCOMPARE(std::rename((m_fixture->Path() / "arriving.txt").c_str(), m_data->marksFile->path.c_str()), 0);
    m_data->marks.Highlight(Place(2), "#0000ff");  // not saved yet here
    QVERIFY(m_link->TakeInExternalChange());
    // Verse 1 from both sides, 3 from the arriving file and 2 from the unsaved edit here.
    QCOMPARE(m_data->marks.Marks().size(), size_t(3));
    QCOMPARE(LoadMarks(m_data->marksFile->path), m_data->marks);
  }

  void aConflictCopyOfTheMarksIsTakenInAndRemoved() {
    m_data->marks.Highlight(Place(1), "#ffee00");
    m_data->marks = m_data->marksFile->Save(m_data->marks);
    // This set starts empty, so it lacks the mark on verse 1. The merge must still keep that mark:
    // absence in the copy does not count as a deletion.
    MarkSet theirs;
    theirs.Highlight(Place(3), "#00ff00");
    const auto copy = m_fixture->Path() / "marks.sync-conflict-20270102-185100-ABCDEFG.txt";
    SaveMarks(copy, theirs);
    QVERIFY(m_link->TakeInConflictCopies());
    QCOMPARE(m_data->marks.Marks().size(), size_t(2));
    QCOMPARE(LoadMarks(m_data->marksFile->path), m_data->marks);
    QVERIFY(!std::filesystem::exists(copy));
    // With the copy deleted, a second call finds nothing to take in.
    QVERIFY(!m_link->TakeInConflictCopies());
    QVERIFY(m_errors.empty());
  }

  void marksGoOutAndBackInByTheFilesExtension() {
    m_data->marks.SetLabel("Faith", "#3366ff");
    m_data->marks.AddLabelTo(Place(2), "Faith");
    m_data->marks.Highlight(Place(3), "#ffee00");
    for (const char* name : {"out.md", "out.csv"}) {
      const QString file = QString::fromStdString((m_fixture->Path() / name).string());
      m_link->ExportMarks(file);
      const std::string text = ReadWholeFile(m_fixture->Path() / name);
      QVERIFY2(text.starts_with(QString(name).endsWith(".md") ? "# " : "reference,"), text.c_str());
      // Reading back its own export must change nothing: the labelled verse and the highlighted
      // one are both recognised.
      QCOMPARE(m_link->ImportMarks(file), QStringLiteral("Added 0, already there 2, could not map 0."));
    }
    QVERIFY(m_errors.empty());
  }

  void bookmarksGoOutAndBackInWithoutOverwritingAndUndoTakesThemBack() {
    Settings& settings = *m_data->settings;
    // Slots count from 0 here but from 1 in the files, so slot 0 is written as bookmark 1.
    settings.SetBookmark(0, 4);  // Genesis 2:2
    settings.SetBookmark(1, 6);  // Exodus 1:2
    const QString md = QString::fromStdString((m_fixture->Path() / "bookmarks.md").string());
    m_link->ExportBookmarks(md);
    const std::string text = ReadWholeFile(m_fixture->Path() / "bookmarks.md");
    QVERIFY2(text.starts_with("# Bookmarks\n\n- 1 Genesis 2:2\n- 2 Exodus 1:2\n- 3 Genesis 1:1\n"), text.c_str());
    // All ten slots match, including the eight unset ones, which hold verse 0 and are exported as
    // Genesis 1:1.
    QCOMPARE(m_link->ImportBookmarks(md), QStringLiteral("Added 0, already there 10, could not map 0."));

    const auto csv = m_fixture->Dir().Write("in.csv", "bookmark,reference\r\n1,Exodus 1:4\r\n3,Genesis 1:3\r\n");
    QCOMPARE(m_link->ImportBookmarks(QString::fromStdString(csv.string())),
             QStringLiteral("Added 2, already there 0, could not map 0."));
    // 1 and 2 kept: Exodus 1:4 went to the first free one, 3, so Genesis 1:3
    // found its own taken and went to 4.
    QCOMPARE(settings.Bookmark(0), 4);
    QCOMPARE(settings.Bookmark(1), 6);
    QCOMPARE(settings.Bookmark(2), 8);
    QCOMPARE(settings.Bookmark(3), 2);
    QVERIFY(m_link->CanUndoImport());
    QVERIFY(m_link->UndoImport());
    // Undo returns the filled slots 2 and 3 to 0, the value that marks a slot as free for an
    // import.
    for (int k = 2; k < 10; ++k) QCOMPARE(settings.Bookmark(k), 0);
    QCOMPARE(settings.Bookmark(0), 4);
    QVERIFY(!m_link->UndoImport());
    QVERIFY(m_errors.empty());
  }

 private:
  // Gives a bare mark in Genesis 1, with no label or colour yet. The fixture's chapter has three
  // verses, so use 1 to 3.
  static VerseMark Place(int verse) {
    VerseMark mark;
    mark.verse = {1, 1, uint8_t(verse)};
    return mark;
  }

  std::unique_ptr<test::DataDirFixture> m_fixture;
  std::unique_ptr<ProgramData> m_data;
  std::unique_ptr<MainWindow> m_frame;
  NotesFrameLink* m_notes = nullptr;
  MarksFrameLink* m_link = nullptr;
  std::vector<QString> m_errors;
};

}  // namespace vbl::ui

QTEST_MAIN(vbl::ui::MarksFrameLinkTest)
#include "marksframelink_test.moc"
