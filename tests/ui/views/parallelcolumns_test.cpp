// Parallel columns of a text window: the compare list's versions side by
// side, rows lined up by verse across verse maps, as many rows as fit,
// paging by the rows wholly shown, and the caret verse from the cell.
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include "textwindowfixture.h"
#include "ui/views/richtextview.h"

using vbl::test::LoadFixtureData;
using vbl::test::TempDir;
using vbl::test::TestFrame;
using vbl::test::VersionFixture;
using vbl::ui::TextWindow;

namespace {

// Like the KJV beside the NRSVA of the WEB: map 0 ends 3 John 1 at verse 14
// (here book 2, one chapter of 14 verses), map 1 at 15 and has two more
// books after the shared ones.
const std::vector<std::vector<int>> kShort = {{12}, {14}, {20}};
const std::vector<std::vector<int>> kLong = {{12}, {15}, {20}, {6}, {3, 3}};

VersionFixture Version(const std::string& abbreviation, int map, const std::vector<std::vector<int>>& books) {
  VersionFixture f;
  f.abbreviation = abbreviation;
  f.title = abbreviation + " title";
  f.mapNumber = map;
  for (size_t b = 0; b < books.size(); ++b) {
    for (size_t c = 0; c < books[b].size(); ++c) {
      for (int v = 1; v <= books[b][c]; ++v) {
        f.verses.push_back(abbreviation + " " + std::to_string(b + 1) + "." + std::to_string(c + 1) + "." +
                           std::to_string(v));
      }
    }
  }
  return f;
}

QTextTable* TableOf(const TextWindow* window) {
  QTextCursor cursor(window->Pane()->document());
  cursor.movePosition(QTextCursor::NextBlock);
  return cursor.currentTable();
}

QString Cell(const TextWindow* window, int row, int column) {
  QTextTable* table = TableOf(window);
  if (!table || row >= table->rows()) return QStringLiteral("(none)");
  QTextCursor from = table->cellAt(row, column).firstCursorPosition();
  from.setPosition(table->cellAt(row, column).lastCursorPosition().position(), QTextCursor::KeepAnchor);
  return from.selectedText().replace(QChar(0xA0), QLatin1Char('|'));
}

struct Fixture {
  TempDir dir;
  std::unique_ptr<vbl::ProgramData> data =
      LoadFixtureData(dir, {kShort, kLong}, {Version("KJV", 0, kShort), Version("WEB", 1, kLong)});
  TestFrame frame;
  Fixture() { frame.compareList = {0, 1}; }
  TextWindow* Open(int slot, int verse, QSize size = {438, 328}) {
    TextWindow* window = frame.Open(*data, slot, verse, size);
    window->ToggleParallelColumns();
    return window;
  }
};

}  // namespace

class ParallelColumnsTest final : public QObject {
  Q_OBJECT

 private slots:
  void rowsLineUpAcrossMapsWithDashesWhereAVersionLacksTheVerse();
  void aVerseOnlyTheOtherMapHasGetsItsOwnRow();
  void fillsThePaneAndPagesByTheRowsWhollyShown();
  void caretVerseComesFromTheCellAndSynchronisationFollows();
  void compareModeAndParallelColumnsAreOneModeAtATime();
  void aUtf8ColumnShowsItsScriptBesideAnEightBitOne();
};

void ParallelColumnsTest::rowsLineUpAcrossMapsWithDashesWhereAVersionLacksTheVerse() {
  Fixture f;
  const vbl::VerseMap& longMap = f.data->maps.Map(1);
  TextWindow* window = f.Open(1, longMap.VerseNumberOf(2, 1, 13));
  // Columns in compare order from the window's own version: WEB, then KJV.
  QCOMPARE(Cell(window, 0, 0), QStringLiteral("WEB |"));
  QCOMPARE(Cell(window, 0, 1), QStringLiteral("KJV |"));
  QCOMPARE(Cell(window, 1, 0), QStringLiteral("Exodus 1:13 |WEB 2.1.13"));
  QCOMPARE(Cell(window, 1, 1), QStringLiteral("Exodus 1:13 |KJV 2.1.13"));
  QCOMPARE(Cell(window, 2, 1), QStringLiteral("14 |KJV 2.1.14"));
  QCOMPARE(Cell(window, 3, 0), QStringLiteral("15 |WEB 2.1.15"));
  QCOMPARE(Cell(window, 3, 1), QStringLiteral(" |---"));
  // The next book starts on the same row in both, with its reference.
  QCOMPARE(Cell(window, 4, 0), QStringLiteral("Leviticus 1:1 |WEB 3.1.1"));
  QCOMPARE(Cell(window, 4, 1), QStringLiteral("Leviticus 1:1 |KJV 3.1.1"));
  // The books only the long map has: the short column shows dashes.
  window->SetPosition(longMap.VerseNumberOf(4, 1, 1));
  QCOMPARE(Cell(window, 1, 0), QStringLiteral("Numbers 1:1 |WEB 4.1.1"));
  QCOMPARE(Cell(window, 1, 1), QStringLiteral(" |---"));
  QCOMPARE(window->windowTitle(), QStringLiteral("WEB title [WEB]"));
}

void ParallelColumnsTest::aVerseOnlyTheOtherMapHasGetsItsOwnRow() {
  Fixture f;
  const vbl::VerseMap& shortMap = f.data->maps.Map(0);
  TextWindow* window = f.Open(0, shortMap.VerseNumberOf(2, 1, 14));
  QCOMPARE(Cell(window, 1, 0), QStringLiteral("Exodus 1:14 |KJV 2.1.14"));
  QCOMPARE(Cell(window, 2, 0), QStringLiteral(" |---"));
  QCOMPARE(Cell(window, 2, 1), QStringLiteral("15 |WEB 2.1.15"));
  QCOMPARE(Cell(window, 3, 0), QStringLiteral("Leviticus 1:1 |KJV 3.1.1"));
  // Down moves one verse of the window's own map.
  QTest::keyClick(window->Pane(), Qt::Key_Down);
  QCOMPARE(window->Position(), shortMap.VerseNumberOf(3, 1, 1));
}

// Table row of the first verse row that reaches below the pane (rows below
// it may stand out of sight); the table's row count when none does.
int CutRow(const TextWindow* window) {
  QTextTable* table = TableOf(window);
  const int height = window->Pane()->viewport()->height();
  for (int row = 1; row < table->rows(); ++row) {
    int bottom = 0;
    for (int c = 0; c < table->columns(); ++c) {
      bottom = std::max(bottom, window->Pane()->cursorRect(table->cellAt(row, c).lastCursorPosition()).bottom());
    }
    if (bottom >= height) return row;
  }
  return table->rows();
}

void ParallelColumnsTest::fillsThePaneAndPagesByTheRowsWhollyShown() {
  Fixture f;
  TextWindow* window = f.Open(1, 0, {438, 400});
  QVERIFY(TableOf(window));
  const int cut = CutRow(window);
  QVERIFY(cut < TableOf(window)->rows());
  QVERIFY(cut > 4);
  // Page Down brings the first row not wholly shown to the top.
  QCOMPARE(window->PageStep(), cut - 1);
  QTest::keyClick(window->Pane(), Qt::Key_PageDown);
  QCOMPARE(window->Position(), cut - 1);
  const vbl::VerseRef top = f.data->maps.Map(1).VerseRefAt(cut - 1);
  QCOMPARE(Cell(window, 1, 0), QStringLiteral("%1 %2:%3 |WEB %4.%2.%3")
                                   .arg(f.frame.BookName(top.book))
                                   .arg(top.chapter)
                                   .arg(top.verse)
                                   .arg(top.book));
  QTest::keyClick(window->Pane(), Qt::Key_PageUp);
  QCOMPARE(window->Position(), 0);
  // A larger font: fewer rows, still filling the pane; a taller window: more.
  f.frame.bibleFont.size = 20;
  window->Render();
  QVERIFY(CutRow(window) < cut);
  QVERIFY(CutRow(window) < TableOf(window)->rows());
  f.frame.bibleFont.size = 12;
  qobject_cast<QMdiSubWindow*>(window->parentWidget())->resize(438, 700);
  QTRY_VERIFY(CutRow(window) > cut);
  QVERIFY(CutRow(window) < TableOf(window)->rows());
}

void ParallelColumnsTest::caretVerseComesFromTheCellAndSynchronisationFollows() {
  Fixture f;
  const vbl::VerseMap& shortMap = f.data->maps.Map(0);
  const vbl::VerseMap& longMap = f.data->maps.Map(1);
  TextWindow* other = f.frame.Open(*f.data, 0, 0);
  other->ToggleSynchronized();
  TextWindow* window = f.Open(1, longMap.VerseNumberOf(2, 1, 12));
  window->ToggleSynchronized();
  QCOMPARE(window->StatusText(0), QStringLiteral("Exodus 1:12"));
  QCOMPARE(other->Position(), shortMap.VerseNumberOf(2, 1, 12));
  // The caret in the KJV cell of the row of 2 1:13 makes that verse of the
  // KJV's map the caret verse.
  QTextCursor cursor = TableOf(window)->cellAt(2, 1).firstCursorPosition();
  window->Pane()->setTextCursor(cursor);
  TextWindow::CaretVerse caret = window->CurrentVerse();
  QCOMPARE(caret.slot, 0);
  QCOMPARE(caret.verse, shortMap.VerseNumberOf(2, 1, 13));
  // In a "---" cell, the window's verse of that row.
  window->Pane()->setTextCursor(TableOf(window)->cellAt(4, 1).firstCursorPosition());
  caret = window->CurrentVerse();
  QCOMPARE(caret.slot, 1);
  QCOMPARE(caret.verse, longMap.VerseNumberOf(2, 1, 15));
  // Scrolling moves the synchronised partner; a bookmark is reached too.
  QTest::keyClick(window->Pane(), Qt::Key_Down);
  QCOMPARE(other->Position(), shortMap.VerseNumberOf(2, 1, 13));
  f.frame.bookmarks[0] = shortMap.VerseNumberOf(3, 1, 5);
  window->GoToBookmark(0);
  QCOMPARE(window->Position(), longMap.VerseNumberOf(3, 1, 5));
  QCOMPARE(Cell(window, 1, 0), QStringLiteral("Leviticus 1:5 |WEB 3.1.5"));
}

void ParallelColumnsTest::compareModeAndParallelColumnsAreOneModeAtATime() {
  Fixture f;
  TextWindow* window = f.Open(0, 0);
  QVERIFY(window->ParallelColumns());
  QCOMPARE(f.frame.toggles[vbl::ui::FrameCommand::kParallel], true);
  window->ToggleCompareMode();
  QVERIFY(window->CompareMode());
  QVERIFY(!window->ParallelColumns());
  QCOMPARE(f.frame.toggles[vbl::ui::FrameCommand::kParallel], false);
  QVERIFY(!TableOf(window));
  window->ToggleParallelColumns();
  QVERIFY(!window->CompareMode());
  QCOMPARE(f.frame.toggles[vbl::ui::FrameCommand::kCompare], false);
  QVERIFY(TableOf(window));
  window->ToggleParallelColumns();
  QVERIFY(!TableOf(window));
  QCOMPARE(window->PageStep() > 1, true);
}

void ParallelColumnsTest::aUtf8ColumnShowsItsScriptBesideAnEightBitOne() {
  TempDir dir;
  VersionFixture english = Version("KJV", 0, kShort);
  english.verses[0] = "In the beginning was the Word, caf\xE9";
  VersionFixture greek = Version("GRK", 0, kShort);
  greek.encoding = vbl::TextEncoding::kUtf8;
  greek.verses[0] = "Ἐν ἀρχῇ ἦν ὁ λόγος";
  greek.verses[1] = "בְּרֵאשִׁית בָּרָא";
  auto data = LoadFixtureData(dir, {kShort}, {english, greek});
  TestFrame frame;
  frame.compareList = {0, 1};
  // Listed by title: GRK is slot 0.
  TextWindow* window = frame.Open(*data, 0, 0);
  window->ToggleParallelColumns();
  QCOMPARE(Cell(window, 1, 0), QStringLiteral("Genesis 1:1 |Ἐν ἀρχῇ ἦν ὁ λόγος"));
  QCOMPARE(Cell(window, 1, 1), QStringLiteral("Genesis 1:1 |In the beginning was the Word, café"));
  QCOMPARE(Cell(window, 2, 0), QStringLiteral("2 |בְּרֵאשִׁית בָּרָא"));
}

QTEST_MAIN(ParallelColumnsTest)
#include "parallelcolumns_test.moc"
