// The window setup on a real frame: saving the frame's and the Browser's
// bounds and one desktop record per child window, restoring them on a new
// frame, and what a gone version, note set or a damaged desktop file does.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdint>

#include "core/base/files.h"
#include "core/desktop/desktopfile.h"
#include "core/notes/notestore.h"
#include "support/libraryfixture.h"
#include "ui/app/commandguard.h"
#include "ui/frame/browserwindow.h"
#include "ui/frame/mainwindow.h"
#include "ui/frame/optionsdialog.h"
#include "ui/app/uitext.h"
#include "ui/program/windowsetup.h"
#include "ui/library/libraryframelink.h"
#include "ui/library/librarywindow.h"
#include "ui/notes/notesframelink.h"
#include "ui/notes/noteswindow.h"
#include "ui/search/finderdialog.h"
#include "ui/search/resultswindow.h"
#include "ui/search/searchlink.h"
#include "ui/support/datadirfixture.h"
#include "ui/support/framewidgets.h"
#include "ui/views/mainframelink.h"
#include "ui/views/textwindow.h"

namespace vbl::ui {
namespace {

// Opens windows on a real frame, saves the setup, then builds a second frame on the same
// directory, restores and compares; other tests write the desktop file by hand to control what a
// restore meets. Between two frames the state passes only through verbalum.dsk and the settings,
// since DropFrame discards frame and data together. MakeFrame has to run before a test touches the
// frame, the data or the links. Files are written most recently active first and restored in file
// order with each window activated in turn, so a round trip reverses the activation order. Error
// boxes and restore failures meet in one list.
constexpr int kVerses = 9;  // map 0 of the fixture

// Reads the file back without WindowSetup, so the tests see what is on disk and not what a restore
// makes of it.
std::vector<DesktopRecord> ReadRecords(const std::filesystem::path& path) {
  DesktopFile file(path);
  std::vector<DesktopRecord> records;
  while (auto record = file.Next()) records.push_back(*record);
  return records;
}

// Starts at the widget itself and climbs the parents, so a sub-window passed in comes back as it
// is. The result is null for a widget outside the MDI area.
QMdiSubWindow* SubOf(QWidget* child) {
  for (QWidget* w = child; w != nullptr; w = w->parentWidget()) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) return sub;
  }
  return nullptr;
}

// Bounds in this test are always those of the sub-window with its title bar, not of the widget
// inside. The child must sit in a sub-window, as null is not handled.
QRect BoundsOf(QWidget* child) { return SubOf(child)->geometry(); }

}  // namespace

class WindowSetupTest final : public QObject {
  Q_OBJECT

 private slots:
  // Writes the commentary and the dictionary before any frame exists, because MakeFrame loads the
  // data directory as it finds it.
  void init() {
    m_fixture = std::make_unique<test::DataDirFixture>();
    m_fixture->AddAlphaAndBeta();
    test::CommentaryFixture commentary;
    // One entry for each verse of map 0, all empty except the first, so the count has to stay
    // equal to kVerses.
    commentary.notes.assign(kVerses, "");
    commentary.notes[0] = "On the first verse";
    m_fixture->Dir().Write("comment.dat", test::CommentaryBytes(commentary));
    test::DictionaryFixture dictionary;
    dictionary.entries = {{"Aaron", "A name."}, {"Abel", "Another name."}};
    m_fixture->Dir().Write("dict.dat", test::DictionaryBytes(dictionary));
    m_errors.clear();
    SetErrorBoxForTests([this](const QString& text) { m_errors.push_back(text); });
  }
  // The frame and the data go before the directory they were loaded from. The hook goes last, so
  // an error box asked for during the teardown still lands in the list.
  void cleanup() {
    DropFrame();
    m_fixture.reset();
    SetErrorBoxForTests({});
  }

  // The windows open in the order Alpha, Beta, dictionary, commentary, note set, results, and then
  // Alpha is activated again. The file must therefore read Alpha, results, note set, commentary,
  // dictionary, Beta.
  void saveWritesEveryWindowMostRecentlyActiveFirst() {
    MakeFrame();
    auto* alpha = OpenText(0, 2, QRect(0, 0, 300, 200));
    alpha->ToggleSynchronized();
    auto* beta = OpenText(1, 4, QRect(10, 20, 310, 210));
    beta->ToggleBindNotes();  // off: text windows start bound
    // Triggering the menu item opens the book and makes its window the active child, which is how
    // the next line gets hold of it.
    test::FrameItems(*m_frame, "libraryAction")[size_t(kDictionaryItem)]->trigger();
    auto* dict = qobject_cast<LibraryWindow*>(m_frame->ActiveChild());
    SubOf(dict)->setGeometry(30, 40, 320, 220);
    test::FrameItems(*m_frame, "libraryAction")[size_t(kCommentaryItem)]->trigger();
    auto* commentary = qobject_cast<NotesWindow*>(m_frame->ActiveChild());
    commentary->ChooseSmartMoving();
    SubOf(commentary)->setGeometry(50, 60, 330, 230);
    const auto setPath = WriteSet("set.nts");
    NotesWindow* set = m_link->OpenNoteSet(setPath);
    set->ToggleBindToBible();  // unbound
    SubOf(set)->setGeometry(70, 80, 340, 240);
    auto* results = OpenResults(QRect(90, 100, 350, 250));
    // Moves Alpha from the oldest place to the newest, so that the expected order differs from
    // plain reverse creation order.
    m_frame->ActivateChild(alpha);
    QVERIFY(dict && commentary && results);

    // Saves through the button in the options dialog, so the way from there to the window setup is
    // tested as well.
    m_options->saveWindowsNowButton->click();
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));

    const std::vector<DesktopRecord> records = ReadRecords(m_fixture->Path() / "verbalum.dsk");
    struct Want {
      DesktopKind kind;
      std::string name;
      int position;
      bool flagA;
      bool flagB;
      QRect bounds;
    };
    // For a text window flagA is synchronised and flagB is bound notes. For a notes window flagB
    // is bound to the Bible, and flagA is off for the commentary that was put on Smart moving.
    // Position holds the verse of a text window and is 0 for the others here.
    const Want wants[] = {
        {DesktopKind::kTextWindow, "ALP", 2, true, true, {0, 0, 300, 200}},
        {DesktopKind::kResults, "", 0, false, false, {90, 100, 350, 250}},
        {DesktopKind::kNoteSet, setPath.string(), 0, true, false, {70, 80, 340, 240}},
        {DesktopKind::kLibraryBook, "Com", 0, false, true, {50, 60, 330, 230}},
        {DesktopKind::kLibraryBook, "Dic", 0, false, false, {30, 40, 320, 220}},
        {DesktopKind::kTextWindow, "BET", 4, false, false, {10, 20, 310, 210}},
    };
    // Has to come before the loop, which uses the same index for both lists.
    QCOMPARE(records.size(), std::size(wants));
    for (size_t i = 0; i < records.size(); ++i) {
      const DesktopRecord& r = records[i];
      const Want& w = wants[i];
      // Puts the record's index into the failure text, since the same checks run for every record.
      const QByteArray where = QByteArray::number(int(i));
      QVERIFY2(r.kind == w.kind, where);
      QCOMPARE(r.name, w.name);
      QVERIFY2(r.position == w.position, where);
      QVERIFY2(r.flagA == w.flagA && r.flagB == w.flagB, where);
      QCOMPARE(QRect(r.left, r.top, r.width, r.height), w.bounds);
    }
    const Settings& settings = *m_data->settings;
    QVERIFY(settings.OpenedWindows());
    QVERIFY(!settings.Maximized());
    const WindowBounds main = settings.MainBounds(1, 1);
    QCOMPARE(QRect(main.left, main.top, main.width, main.height), QRect(m_frame->pos(), m_frame->size()));
    // MakeFrame never shows the Browser, so Load is written as off; its bounds are saved all the
    // same.
    QVERIFY(!settings.BrowserLoad());
    const WindowBounds browser = settings.BrowserBounds(1, 1);
    QCOMPARE(QRect(browser.left, browser.top, browser.width, browser.height), QRect(m_browser->pos(), m_browser->size()));
  }

  // Alpha is activated last, so the file holds Alpha, results, dictionary, note set, commentary,
  // Beta. The new frame creates its windows in that order, which is what the indices 0 to 5 below
  // stand for.
  void restoreBringsTheWindowsBackInFileOrder() {
    MakeFrame();
    auto* alpha = OpenText(0, 2, QRect(0, 0, 300, 200));
    alpha->ToggleSynchronized();
    auto* beta = OpenText(1, 4, QRect(10, 20, 310, 210));
    beta->ToggleBindNotes();
    test::FrameItems(*m_frame, "libraryAction")[size_t(kCommentaryItem)]->trigger();
    SubOf(m_frame->ActiveChild())->setGeometry(50, 60, 330, 230);
    const auto setPath = WriteSet("set.nts");
    NotesWindow* set = m_link->OpenNoteSet(setPath);
    set->ChooseNormalMoving();
    set->ToggleBindToBible();
    SubOf(set)->setGeometry(70, 80, 340, 240);
    test::FrameItems(*m_frame, "libraryAction")[size_t(kDictionaryItem)]->trigger();
    SubOf(m_frame->ActiveChild())->setGeometry(30, 40, 320, 220);
    OpenResults(QRect(90, 100, 350, 250));
    m_browser->show();
    m_frame->ActivateChild(alpha);
    m_options->saveWindowsNowButton->click();
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));

    DropFrame();
    MakeFrame();
    // Hidden Browser and smart tiling on are the opposite of what the restore must leave, so the
    // two checks after it cannot pass by themselves.
    m_browser->hide();
    m_frame->SetSmartTiling(true);
    Restore();
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
    QVERIFY(!m_frame->SmartTiling());
    QVERIFY(m_browser->isVisible());

    const std::vector<QWidget*> children = CreationOrder();
    QCOMPARE(children.size(), size_t(6));
    auto* alpha2 = qobject_cast<TextWindow*>(children[0]);
    QVERIFY(alpha2 != nullptr);
    QCOMPARE(alpha2->VersionSlot(), 0);
    QCOMPARE(alpha2->Position(), 2);
    QVERIFY(alpha2->IsSynchronised());
    QVERIFY(alpha2->BindNotes());
    QCOMPARE(BoundsOf(alpha2), QRect(0, 0, 300, 200));
    auto* results = qobject_cast<ResultsWindow*>(children[1]);
    QVERIFY(results != nullptr);
    // The record carries bounds but no hits, so a results window comes back empty.
    QVERIFY(!results->HasHits());
    QCOMPARE(BoundsOf(results), QRect(90, 100, 350, 250));
    auto* dict = qobject_cast<LibraryWindow*>(children[2]);
    QVERIFY(dict != nullptr);
    QCOMPARE(BoundsOf(dict), QRect(30, 40, 320, 220));
    auto* set2 = qobject_cast<NotesWindow*>(children[3]);
    QVERIFY(set2 != nullptr && set2->OwnSet());
    QCOMPARE(set2->Store()->FileName(), setPath);
    QVERIFY(!set2->SmartMode());
    QVERIFY(!set2->BoundToBible());
    QCOMPARE(BoundsOf(set2), QRect(70, 80, 340, 240));
    auto* commentary = qobject_cast<NotesWindow*>(children[4]);
    QVERIFY(commentary != nullptr);
    QCOMPARE(commentary->CommentaryIndex(), kCommentaryItem);
    QVERIFY(commentary->BoundToBible());
    QCOMPARE(BoundsOf(commentary), QRect(50, 60, 330, 230));
    auto* beta2 = qobject_cast<TextWindow*>(children[5]);
    QVERIFY(beta2 != nullptr);
    QCOMPARE(beta2->VersionSlot(), 1);
    QCOMPARE(beta2->Position(), 4);
    QVERIFY(!beta2->IsSynchronised());
    QVERIFY(!beta2->BindNotes());
    QCOMPARE(BoundsOf(beta2), QRect(10, 20, 310, 210));
    // The window saved last is the active one, and each was active in turn.
    QCOMPARE(m_frame->ActiveChild(), beta2);
    // Least recently active first must equal creation order, which holds only if each window was
    // activated as it was restored.
    QVERIFY(ActivationHistory() == children);
  }

  void theWindowRestoredLastIsActiveOnceTheSplashIsGone() {
    // At start-up the frame is disabled under the splash while it restores.
    DesktopRecord alpha;
    alpha.name = "ALP";
    DesktopRecord beta;
    beta.name = "BET";
    DesktopFile::Write(m_fixture->Path() / "verbalum.dsk", {alpha, beta});
    RestoreUnderTheSplash();
    // A QVERIFY that fails in the helper returns from the helper alone. Without this check the
    // test would go on with a frame that was not set up.
    if (QTest::currentTestFailed()) return;
    const std::vector<QWidget*> children = CreationOrder();
    QCOMPARE(children.size(), size_t(2));
    // Waits because the frame gets its activation back through events after the splash has closed.
    QTRY_COMPARE(m_frame->ActiveChild(), children[1]);
  }

  // The positions 1, 2 and 3 serve as marks that tell the three windows apart in the file, as two
  // of them show the same version.
  void underTheSplashEachRestoredWindowIsActiveInTurn() {
    std::vector<DesktopRecord> records(3);
    for (int i = 0; i < 3; ++i) {
      records[size_t(i)].name = i == 1 ? "BET" : "ALP";
      records[size_t(i)].position = i + 1;
    }
    DesktopFile::Write(m_fixture->Path() / "verbalum.dsk", records);
    RestoreUnderTheSplash();
    if (QTest::currentTestFailed()) return;
    const std::vector<QWidget*> restored = CreationOrder();
    QCOMPARE(restored.size(), size_t(3));
    QTRY_COMPARE(m_frame->ActiveChild(), restored[2]);
    QVERIFY(ActivationHistory() == restored);
    // So a save at once writes the windows back the other way round.
    QVERIFY(m_setup->SaveDesktop());
    std::vector<int> positions;
    for (const DesktopRecord& record : ReadRecords(m_fixture->Path() / "verbalum.dsk")) positions.push_back(record.position);
    QCOMPARE(positions, std::vector<int>({3, 2, 1}));
  }

  // Notes windows restored, before or after the text window, show its verse
  // at once, which is the current verse: no move of the Bible is needed.
  void restoredNotesWindowsShowTheRestoredTextWindowsVerse() {
    const auto setPath = WriteSet("set.nts");
    DesktopRecord text;
    text.name = "BET";  // map 1: Genesis 2:2 is verse 5, in map 0 it is 4
    text.position = 5;
    text.flagB = true;
    DesktopRecord set;
    set.kind = DesktopKind::kNoteSet;
    set.name = setPath.string();
    set.flagA = true;
    set.flagB = true;
    DesktopRecord commentary;
    commentary.kind = DesktopKind::kLibraryBook;
    commentary.name = "Com";
    commentary.flagA = true;
    commentary.flagB = true;
    // The text window comes first in one order and last in the other. In the second the notes
    // windows already exist when the verse becomes known, and must take it over.
    const std::vector<DesktopRecord> orders[] = {{text, set, commentary}, {set, commentary, text}};
    for (const std::vector<DesktopRecord>& records : orders) {
      DesktopFile::Write(m_fixture->Path() / "verbalum.dsk", records);
      RestoreUnderTheSplash();
      QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
      // The current verse is counted in map 0, so position 5 of the Beta window, which uses map 1,
      // reads 4 here.
      QCOMPARE(m_data->currentVerse, 4);
      int notesWindows = 0;
      for (QWidget* child : CreationOrder()) {
        auto* notes = qobject_cast<NotesWindow*>(child);
        if (notes == nullptr) continue;
        ++notesWindows;
        QCOMPARE(notes->CurVerse(), 4);
        QCOMPARE(notes->NoteList()->currentText(), UiText(*m_data).Reference(0, 4));
      }
      // Without the count the loop would pass even if no notes window had come back.
      QCOMPARE(notesWindows, 2);
      // The next pass builds a new frame, and MakeFrame replaces the data first, so the old frame
      // must be gone by then.
      DropFrame();
    }
  }

  void modesSurviveTheRoundTrip() {
    // A commentary saved Smart is clicked Smart; a note set saved Smart gets
    // no click and starts as a new notes window starts.
    MakeFrame();
    test::FrameItems(*m_frame, "libraryAction")[size_t(kCommentaryItem)]->trigger();
    auto* commentary = qobject_cast<NotesWindow*>(m_frame->ActiveChild());
    commentary->ChooseSmartMoving();
    NotesWindow* set = m_link->OpenNoteSet(WriteSet("smart.nts"));
    set->ChooseSmartMoving();
    m_options->saveWindowsNowButton->click();
    DropFrame();
    MakeFrame();
    Restore();
    const std::vector<QWidget*> children = CreationOrder();
    QCOMPARE(children.size(), size_t(2));
    // The note set was opened last, so it heads the file and is created first; the commentary
    // follows as the second child.
    QVERIFY(qobject_cast<NotesWindow*>(children[0])->OwnSet());
    // A new notes window starts with the mode in the settings, so that value is expected and not
    // the Smart mode chosen before the save.
    QCOMPARE(qobject_cast<NotesWindow*>(children[0])->SmartMode(), m_data->settings->SmartMove());
    QVERIFY(qobject_cast<NotesWindow*>(children[1])->SmartMode());
  }

  // The mode travels in the settings while the windows travel in the desktop file. The restore has
  // to bring the two together again and give the mode to the right window only.
  void parallelColumnsSurviveTheRoundTripInTheSettings() {
    MakeFrame();
    auto* plain = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(0, 2));
    auto* parallel = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(1, 3));
    parallel->ToggleParallelColumns();
    m_options->saveWindowsNowButton->click();
    // The records are what they were without the mode: two text windows,
    // nothing in the bytes the format leaves undefined.
    const std::string dsk = ReadWholeFile(m_fixture->Path() / "verbalum.dsk");
    QCOMPARE(dsk.size(), size_t(2 * kDesktopRecordSize));
    for (size_t r = 0; r < 2; ++r) {
      // The offsets count from the start of each record, so the second pass looks at
      // kDesktopRecordSize + 1 and so on.
      for (size_t i : {size_t(1), size_t(2), size_t(3), size_t(266), size_t(267)}) {
        QCOMPARE(int(dsk[r * kDesktopRecordSize + i]), 0);
      }
    }
    Q_UNUSED(plain);
    DropFrame();
    MakeFrame();
    m_setup->RestoreWindowSetup();
    const std::vector<QWidget*> children = m_frame->Children();
    QCOMPARE(children.size(), size_t(2));
    int inParallel = 0;
    // Looks the window up by its version slot, so the order of the children does not matter here.
    for (QWidget* child : children) {
      auto* text = qobject_cast<TextWindow*>(child);
      QVERIFY(text);
      if (text->ParallelColumns()) {
        ++inParallel;
        QCOMPARE(text->VersionSlot(), 1);
      }
    }
    QCOMPARE(inParallel, 1);
  }

  // A window the user minimised is saved with the bounds it gets back and
  // listed as minimised; it comes back minimised, with those bounds again.
  void aMinimisedWindowIsSavedAndRestoredMinimised() {
    MakeFrame();
    auto* alpha = OpenText(0, 2, QRect(10, 20, 300, 90));
    OpenText(1, 3, QRect(320, 20, 300, 200));
    SubOf(alpha)->showMinimized();
    // If the minimised window still had its old geometry, the check of the saved bounds would
    // prove nothing.
    QVERIFY(BoundsOf(alpha) != QRect(10, 20, 300, 90));
    QVERIFY(m_setup->SaveDesktop());
    const std::vector<DesktopRecord> saved = ReadRecords(m_fixture->Path() / "verbalum.dsk");
    QCOMPARE(saved.size(), size_t(2));
    // Which of the two heads the file depends on which was active after the minimising, so the
    // index is looked up and not assumed.
    const int minimised = saved[0].name == "ALP" ? 0 : 1;
    const DesktopRecord& record = saved[size_t(minimised)];
    QCOMPARE(record.name, std::string("ALP"));
    QCOMPARE(QRect(record.left, record.top, record.width, record.height), QRect(10, 20, 300, 90));
    // The minimised state is kept in the settings as a list of record indices into the desktop
    // file.
    QCOMPARE(m_data->settings->MinimizedRecords(), std::vector<int>{minimised});
    // SaveDesktop is called directly here and not through the button, so the switch that lets a
    // restore read the file is set by hand.
    m_data->settings->WriteOpenedWindows(true);

    DropFrame();
    MakeFrame();
    Restore();
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
    QCOMPARE(CreationOrder().size(), size_t(2));
    for (QWidget* child : CreationOrder()) {
      auto* text = qobject_cast<TextWindow*>(child);
      QVERIFY(text != nullptr);
      // Only Alpha, in slot 0, was minimised; Beta must come back open and with its bounds
      // unchanged.
      QCOMPARE(SubOf(text)->isMinimized(), text->VersionSlot() == 0);
      if (text->VersionSlot() == 1) QCOMPARE(BoundsOf(text), QRect(320, 20, 300, 200));
    }
    // Saved again at once, the setup is the same.
    QVERIFY(m_setup->SaveDesktop());
    std::vector<DesktopRecord> again = ReadRecords(m_fixture->Path() / "verbalum.dsk");
    // The restore turned the activation order round, so the second save writes the same records in
    // reverse. The minimised index moves with them: with two records, 0 becomes 1 and 1 becomes 0.
    std::reverse(again.begin(), again.end());
    QVERIFY(again == saved);
    QCOMPARE(m_data->settings->MinimizedRecords(), std::vector<int>{1 - minimised});
  }

  // A save with no window open turns the switch off and leaves the old file alone byte for byte.
  // The restore then brings nothing back although the file is still there.
  void noWindowWritesOpenedWindowsOffAndKeepsTheOldFile() {
    MakeFrame();
    const auto path = m_fixture->Dir().Write("verbalum.dsk", std::string(kDesktopRecordSize, '\0'));
    m_data->settings->WriteOpenedWindows(true);
    m_options->saveWindowsNowButton->click();
    QVERIFY(!m_data->settings->OpenedWindows());
    QCOMPARE(ReadWholeFile(path), std::string(kDesktopRecordSize, '\0'));
    Restore();
    QVERIFY(CreationOrder().empty());
  }

  void aMaximisedFrameKeepsItsOldBounds() {
    MakeFrame();
    // The fields run top, left, width, height, so 11 is the top and 12 the left, and the expected
    // rectangle starts with 12, 11.
    m_data->settings->WriteMainBounds(WindowBounds{11, 12, 613, 414});
    m_frame->showMaximized();
    // The save writes new bounds unless the frame is maximised, so it must not run before that
    // state has arrived.
    QTRY_VERIFY(m_frame->isMaximized());
    m_options->saveWindowsNowButton->click();
    QVERIFY(m_data->settings->Maximized());
    const WindowBounds bounds = m_data->settings->MainBounds(1, 1);
    QCOMPARE(QRect(bounds.left, bounds.top, bounds.width, bounds.height), QRect(12, 11, 613, 414));
  }

  // The first five records name something that is gone or unknown and are passed over without a
  // message. Alpha opens, and then the damaged bytes end the restore with one message that names
  // the file.
  void restoreSkipsWhatIsGoneAndStopsAtTheDamage() {
    auto record = [](DesktopKind kind, std::string name) {
      DesktopRecord r;
      r.kind = kind;
      r.name = std::move(name);
      r.width = 200;
      r.height = 150;
      return r;
    };
    const std::vector<DesktopRecord> records = {
        record(DesktopKind::kTextWindow, "XYZ"),           // no such version
        record(DesktopKind::kTextWindow, "alp"),           // names compare exactly
        record(DesktopKind::kLibraryBook, "Nope"),         // no such book
        record(DesktopKind::kNoteSet, (m_fixture->Path() / "gone.nts").string()),
        record(DesktopKind(7), "ALP"),                     // unknown kind
        record(DesktopKind::kTextWindow, "ALP"),
    };
    const auto path = m_fixture->Path() / "verbalum.dsk";
    DesktopFile::Write(path, records);
    std::string bytes = ReadWholeFile(path);
    bytes += std::string(100, '\1');  // a partial record, then a whole one never read
    // This record is whole but begins 100 bytes off a record boundary, so it must not open a Beta
    // window.
    bytes += EncodeDesktopRecord(record(DesktopKind::kTextWindow, "BET"));
    m_fixture->Dir().Write("verbalum.dsk", bytes);
    MakeFrame();
    m_data->settings->WriteOpenedWindows(true);
    m_data->settings->WriteBrowserLoad(true);
    Restore();
    const std::vector<QWidget*> children = CreationOrder();
    QCOMPARE(children.size(), size_t(1));
    QCOMPARE(qobject_cast<TextWindow*>(children[0])->VersionSlot(), 0);
    QCOMPARE(m_errors.size(), 1);
    QVERIFY2(m_errors[0].contains(QStringLiteral("verbalum.dsk")), qPrintable(m_errors[0]));
    // The Browser shows also after a failed restore.
    QVERIFY(m_browser->isVisible());
  }

  // Each record goes through the restore with bounds that cannot be used as they are. All the
  // windows must still open, without a message, at a usable size and where the title bar can be
  // reached.
  void damagedBoundsStillGiveAReachableWindow() {
    struct Case {
      int left, top, width, height;
    };
    // In the first case left and width are both the largest int, so a plain left + width would
    // overflow.
    const std::vector<Case> cases = {
        {INT32_MAX, INT32_MIN, INT32_MAX, -100},  // far off, huge and negative
        {-5000, 5000, 0, 0},                       // off to the left and below, no size
        {-1, -1, -1, -1},
        {850, 650, 50000, 50000},                  // just inside the corner, too big
    };
    std::vector<DesktopRecord> records;
    for (const Case& c : cases) {
      DesktopRecord r;
      r.kind = DesktopKind::kTextWindow;
      r.name = "ALP";
      r.left = c.left;
      r.top = c.top;
      r.width = c.width;
      r.height = c.height;
      records.push_back(r);
    }
    DesktopFile::Write(m_fixture->Path() / "verbalum.dsk", records);
    MakeFrame();
    m_data->settings->WriteOpenedWindows(true);
    Restore();
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
    const std::vector<QWidget*> children = CreationOrder();
    QCOMPARE(children.size(), cases.size());
    for (QWidget* child : children) {
      QMdiSubWindow* sub = SubOf(child);
      // The parent of a sub-window is the viewport of the MDI area, and its rectangle is in the
      // same coordinates as the sub-window's geometry.
      const QRect area = sub->parentWidget()->rect();
      const QRect bounds = sub->geometry();
      // The size hint is the lower limit and the area the upper one, so a zero or negative size
      // has to grow and 50000 has to shrink.
      QVERIFY2(bounds.width() >= sub->minimumSizeHint().width() && bounds.height() >= sub->minimumSizeHint().height(),
               qPrintable(QStringLiteral("%1x%2").arg(bounds.width()).arg(bounds.height())));
      QVERIFY(bounds.width() <= area.width() && bounds.height() <= area.height());
      // The top left part of the title bar lies on the area.
      const QRect grip = area.intersected(QRect(bounds.topLeft(), QSize(bounds.width(), 32)));
      QVERIFY2(grip.width() >= 32 && grip.height() >= 32,
               qPrintable(QStringLiteral("%1,%2").arg(bounds.left()).arg(bounds.top())));
    }
  }

  // Every restored window and its synchronised partners move and size
  // one another: each text window still renders once after it has opened,
  // and all follow the window restored last.
  void synchronisedWindowsRenderOnceEach() {
    // Many windows make the cost plain: if each one rendered again for every later partner, the
    // first would render dozens of times.
    constexpr int kWindows = 40;
    std::vector<DesktopRecord> records;
    for (int i = 0; i < kWindows; ++i) {
      DesktopRecord r;
      r.kind = DesktopKind::kTextWindow;
      r.name = "BET";
      // The positions run 0 to 8 and start over, so each window opens on another verse than the
      // one before and the synchronised ones really have to move.
      r.position = i % kVerses;
      r.flagA = true;  // synchronised
      // Each window lies 10 to the right of and 5 below the one before, so a strip of every window
      // stays in sight.
      r.left = 10 * i;
      r.top = 5 * i;
      r.width = 300;
      r.height = 200;
      records.push_back(r);
    }
    DesktopFile::Write(m_fixture->Path() / "verbalum.dsk", records);
    MakeFrame();
    m_data->settings->WriteOpenedWindows(true);
    Restore();
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
    const std::vector<QWidget*> children = m_frame->Children();
    QCOMPARE(children.size(), size_t(kWindows));
    // 39 % 9 = 3: the window restored last stands on verse 3, and all the others must have
    // followed it there.
    const int last = (kWindows - 1) % kVerses;
    for (QWidget* child : children) {
      auto* text = qobject_cast<TextWindow*>(child);
      QVERIFY(text->IsSynchronised());
      // Allows one render on opening and one after it, however many partners were restored later.
      QVERIFY2(text->RenderCount() <= 2, qPrintable(QString::number(text->RenderCount())));
      QCOMPARE(text->Position(), last);
    }
  }

  // Windows restored on top of one another build their pages when they come
  // in sight: the top one at once, one under it when it is activated or
  // moved clear, each at its own verse; the splash going and the restored
  // windows activated again in turn render none of those still under.
  void aWindowUnderOthersRendersWhenItComesInSight() {
    std::vector<DesktopRecord> records;
    // All three get the same bounds, so each covers the one before completely. They stand at
    // verses 2, 3 and 4.
    for (int i = 0; i < 3; ++i) {
      DesktopRecord r;
      r.kind = DesktopKind::kTextWindow;
      r.name = "BET";
      r.position = i + 2;
      r.width = 300;
      r.height = 200;
      records.push_back(r);
    }
    DesktopFile::Write(m_fixture->Path() / "verbalum.dsk", records);
    RestoreUnderTheSplash();
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
    std::vector<TextWindow*> windows;
    for (QWidget* child : CreationOrder()) windows.push_back(qobject_cast<TextWindow*>(child));
    QCOMPARE(windows.size(), size_t(3));
    QTRY_COMPARE(windows[2]->RenderCount(), 1);
    // Gives a late render time to happen, since a count of 0 checked at once would prove little.
    QTest::qWait(50);
    QCOMPARE(windows[0]->RenderCount(), 0);
    QCOMPARE(windows[1]->RenderCount(), 0);

    m_frame->ActivateChild(windows[0]);
    QTRY_COMPARE(windows[0]->RenderCount(), 1);
    QCOMPARE(windows[0]->CurrentVerse().verse, 2);
    // Activating the first window puts it on top of the stack; the second is still covered and
    // must not have built its page.
    QCOMPARE(windows[1]->RenderCount(), 0);

    QMdiSubWindow* under = nullptr;
    for (QWidget* w = windows[1]; w != nullptr && under == nullptr; w = w->parentWidget()) {
      under = qobject_cast<QMdiSubWindow*>(w);
    }
    QVERIFY(under != nullptr);
    // The other windows take up 300 by 200, so at 400, 300 this one lies clear of them without
    // being activated.
    under->move(400, 300);
    QTRY_COMPARE(windows[1]->RenderCount(), 1);
    // The page is built late but for the window's own saved verse, not for the verse of the window
    // activated before.
    QCOMPARE(windows[1]->CurrentVerse().verse, 3);
  }

  // A desktop file of more windows than a restore takes brings back the
  // first ones and says how many.
  void aDesktopFileOfTooManyWindowsRestoresTheFirstAndSaysSo() {
    // Fifty records beyond the limit, so the cut is seen in the number of windows as well as in
    // the message.
    std::vector<DesktopRecord> records(WindowSetup::kMaxRestoredRecords + 50);
    for (size_t i = 0; i < records.size(); ++i) {
      records[i].kind = DesktopKind::kResults;
      records[i].width = 200;
      records[i].height = 150;
    }
    DesktopFile::Write(m_fixture->Path() / "verbalum.dsk", records);
    MakeFrame();
    m_data->settings->WriteOpenedWindows(true);
    Restore();
    QCOMPARE(m_frame->Children().size(), WindowSetup::kMaxRestoredRecords);
    QCOMPARE(m_errors.size(), 1);
    // The message is the language's text 189 followed by a space and the limit as a number.
    QCOMPARE(m_errors[0], UiText(*m_data).Message(189) + QStringLiteral(" ") +
                              QString::number(WindowSetup::kMaxRestoredRecords));
  }

  // A note set that exists but cannot be read is named in a message, unlike one that is gone,
  // which is passed over silently. Either way the records after it are still restored.
  void aDamagedNoteSetIsLeftOutAndTheRestGoesOn() {
    m_fixture->Dir().Write("bad.nts", "not a note set");
    DesktopRecord bad;
    bad.kind = DesktopKind::kNoteSet;
    bad.name = (m_fixture->Path() / "bad.nts").string();
    DesktopRecord text;
    text.name = "BET";
    DesktopFile::Write(m_fixture->Path() / "verbalum.dsk", {bad, text});
    MakeFrame();
    m_data->settings->WriteOpenedWindows(true);
    Restore();
    QCOMPARE(CreationOrder().size(), size_t(1));
    QCOMPARE(m_errors.size(), 1);
    QVERIFY2(m_errors[0].contains(QStringLiteral("bad.nts")), qPrintable(m_errors[0]));
  }

  // A record holds only the short name and cannot tell two versions with the same one apart. One
  // record therefore opens a window for each match, both at the saved verse.
  void twoVersionsWithOneShortNameBothOpen() {
    // Has to be added before MakeFrame, which loads the versions.
    m_fixture->AddVersion("alpha2.dat", "ALP", "Another Alpha", 0, 0, kVerses);
    DesktopRecord text;
    text.name = "ALP";
    text.position = 1;
    DesktopFile::Write(m_fixture->Path() / "verbalum.dsk", {text});
    MakeFrame();
    m_data->settings->WriteOpenedWindows(true);
    Restore();
    const std::vector<QWidget*> children = CreationOrder();
    QCOMPARE(children.size(), size_t(2));
    QVERIFY(qobject_cast<TextWindow*>(children[0])->VersionSlot() != qobject_cast<TextWindow*>(children[1])->VersionSlot());
    for (QWidget* child : children) QCOMPARE(qobject_cast<TextWindow*>(child)->Position(), 1);
  }

  // The switch alone decides: the desktop file is good but is not restored. Smart tiling stays on,
  // as only a restore that takes place turns it off.
  void openedWindowsOffRestoresNothing() {
    DesktopRecord text;
    text.name = "ALP";
    DesktopFile::Write(m_fixture->Path() / "verbalum.dsk", {text});
    MakeFrame();
    m_data->settings->WriteOpenedWindows(false);
    m_frame->SetSmartTiling(true);
    Restore();
    QVERIFY(CreationOrder().empty());
    QVERIFY(m_frame->SmartTiling());
  }

  // The switch is on but there is no file. That counts as nothing to restore and not as an error,
  // and smart tiling is left alone here too.
  void aMissingDesktopFileRestoresNothingAndSaysNothing() {
    MakeFrame();
    m_data->settings->WriteOpenedWindows(true);
    m_frame->SetSmartTiling(true);
    Restore();
    QVERIFY(CreationOrder().empty());
    QVERIFY(m_frame->SmartTiling());
    QVERIFY(m_errors.isEmpty());
  }

  void exitSavesTheWindowsAsTheUserLeftThem() {
    MakeFrame();
    m_options->saveWindowsBox->setChecked(true);  // save the window setup on exit
    auto* alpha = OpenText(0, 3, QRect(0, 0, 300, 200));
    OpenText(1, 5, QRect(10, 20, 310, 210));
    OpenResults(QRect(20, 30, 320, 220));
    m_frame->ActivateChild(alpha);
    // With the box checked, closing the frame does the save. Alpha was activated last, so the
    // order is Alpha, results, Beta.
    m_frame->close();
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
    const std::vector<DesktopRecord> records = ReadRecords(m_fixture->Path() / "verbalum.dsk");
    QCOMPARE(records.size(), size_t(3));
    QCOMPARE(records[0].name, std::string("ALP"));
    QCOMPARE(records[0].position, 3);
    QVERIFY(records[1].kind == DesktopKind::kResults);
    QCOMPARE(records[2].name, std::string("BET"));
    QVERIFY(m_data->settings->OpenedWindows());
  }

  void aFailedWriteEndsTheSave() {
    MakeFrame();
    // A directory where the desktop file belongs cannot be replaced.
    std::filesystem::create_directory(m_fixture->Path() / "verbalum.dsk");
    // The file inside keeps the directory from being empty, so it cannot simply be removed or
    // replaced.
    m_fixture->Dir().Write("verbalum.dsk/keep", "x");
    m_data->settings->WriteOpenedWindows(false);
    OpenText(0, 0, QRect(0, 0, 300, 200));
    m_browser->show();
    m_options->saveWindowsNowButton->click();
    QCOMPARE(m_errors.size(), 1);
    QVERIFY2(m_errors[0].contains(QStringLiteral("verbalum.dsk")), qPrintable(m_errors[0]));
    // The switch was off before the save and the Browser is showing. Both settings still read off,
    // so a failed desktop file has to end the save before either is written.
    QVERIFY(!m_data->settings->OpenedWindows());
    QVERIFY(!m_data->settings->BrowserLoad());
  }

 private:
  // Library items in title order: "Test commentary", "Test dictionary".
  static constexpr int kCommentaryItem = 0;
  // Both constants index the frame's library items, and the commentary's also its CommentaryIndex.
  // A fixture book with a title that sorts before these would shift them.
  static constexpr int kDictionaryItem = 1;

  // Builds the frame as the tests need it: data first, then the frame on it, the links, and
  // WindowSetup last, since it takes the notes link and the finder. It assigns the data before the
  // frame, so an earlier frame must have gone through DropFrame. The raw pointers belong to this
  // frame only and are set anew by each call.
  void MakeFrame() {
    m_data = m_fixture->Load();
    m_frame = std::make_unique<MainWindow>(*m_data);
    MainFrameLink::Install(*m_frame);
    LibraryFrameLink::Install(*m_frame);
    m_link = NotesFrameLink::Install(*m_frame);
    std::vector<QString> names;
    for (const LanguageEntry& language : m_data->languages.List()) names.push_back(QString::fromStdString(language.name));
    m_frame->MakeStartupItems(names, m_data->languages.ActiveIndex());
    m_options = new OptionsDialog(*m_data, *m_frame);
    m_frame->SetOptions(m_options);
    m_finder = new FinderDialog(*m_data, *m_frame, m_frame.get());
    SearchLink::Install(*m_frame, *m_finder);
    m_browser = new BrowserWindow(*m_data, *m_frame);
    m_browser->move(700, 100);
    m_frame->SetBrowser(m_browser);
    m_setup = WindowSetup::Install(*m_frame, *m_link, *m_finder);
    // Tiling would arrange the windows itself; off, it leaves the bounds the tests set.
    m_frame->SetSmartTiling(false);
    // The damaged bounds test depends on this size: its window at 850, 650 is meant to start just
    // inside the corner.
    m_frame->resize(900, 700);
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
  }

  // Restores on a new frame as start-up does, disabled under an active
  // splash window, then closes the splash and activates the frame.
  void RestoreUnderTheSplash() {
    MakeFrame();
    m_data->settings->WriteOpenedWindows(true);
    QWidget splash;
    splash.show();
    splash.activateWindow();
    // The splash must really be the active window first, or the restore would run on an active
    // frame and not as it does at start-up.
    QVERIFY(QTest::qWaitForWindowActive(&splash));
    m_frame->setEnabled(false);
    Restore();
    splash.close();
    // The frame is enabled before it is activated, because a disabled window does not take input.
    m_frame->setEnabled(true);
    m_frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
  }

  // Restores the window setup; the error box it asks for goes with the others.
  void Restore() {
    const QString failures = m_setup->RestoreWindowSetup();
    // However many things failed, the restore returns one text, so it adds at most one entry here.
    if (!failures.isEmpty()) m_errors.push_back(failures);
  }

  // The order in which the restore made the windows, whatever was activated since. A sub-window
  // without a widget stands in for itself, so the count stays right and a cast to a view type
  // gives null.
  std::vector<QWidget*> CreationOrder() const {
    std::vector<QWidget*> children;
    for (QMdiSubWindow* sub : m_frame->MdiArea()->subWindowList(QMdiArea::CreationOrder)) children.push_back(sub->widget() != nullptr ? sub->widget() : sub);
    return children;
  }
  // The frame's children, the least recently active first.
  std::vector<QWidget*> ActivationHistory() const {
    // The frame lists its children most recently active first, so the list is turned round to
    // compare with creation order.
    std::vector<QWidget*> children = m_frame->Children();
    std::reverse(children.begin(), children.end());
    return children;
  }

  // The windows work on the data by reference, so the frame goes first. Tests call this between a
  // save and a restore to make sure nothing is carried over in memory.
  void DropFrame() {
    m_frame.reset();
    m_data.reset();
  }

  // The slot is the version's index and the verse is counted in that version's own map. The bounds
  // are set on the sub-window, where the save reads them.
  TextWindow* OpenText(int slot, int verse, const QRect& bounds) {
    auto* window = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(slot, verse));
    SubOf(window)->setGeometry(bounds);
    return window;
  }

  // Activates the window explicitly, so it counts as the newest one in the order a save writes.
  ResultsWindow* OpenResults(const QRect& bounds) {
    auto* results = new ResultsWindow(*m_data, *m_frame, m_finder, 0);
    m_frame->AddChild(results)->setGeometry(bounds);
    m_frame->ActivateChild(results);
    return results;
  }

  // Makes an empty note set over the verses of map 0. The returned path is also what a record for
  // the set holds as its name.
  std::filesystem::path WriteSet(const std::string& name) {
    const auto path = m_fixture->Path() / name;
    NoteStore::CreateNoteSet(path, kVerses);
    return path;
  }

  // Declared before the data and the frame, so it is destroyed after them, in the same order that
  // cleanup uses.
  std::unique_ptr<test::DataDirFixture> m_fixture;
  std::unique_ptr<ProgramData> m_data;
  std::unique_ptr<MainWindow> m_frame;
  OptionsDialog* m_options = nullptr;
  FinderDialog* m_finder = nullptr;
  NotesFrameLink* m_link = nullptr;
  WindowSetup* m_setup = nullptr;
  BrowserWindow* m_browser = nullptr;
  // Takes the error box texts from the hook and the failures returned to Restore, so an empty list
  // means neither way reported anything.
  QStringList m_errors;
};

}  // namespace vbl::ui

// Each test slot runs between its own init and cleanup, so every test starts on a fresh directory.
QTEST_MAIN(vbl::ui::WindowSetupTest)
#include "windowsetup_test.moc"
