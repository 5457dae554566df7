// Highlights and labels in text windows: a marked verse's text is painted
// in its colour in normal and compare pages, in every version, moved across
// versifications; marked words only in the version they were marked in;
// Highlight verse on the popup marks the caret verse and saves the marks.
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "core/marks/markfile.h"
#include "textwindowfixture.h"
#include "ui/views/markpainter.h"
#include "ui/views/richtextview.h"

using vbl::test::LoadFixtureData;
using vbl::test::TempDir;
using vbl::test::TestFrame;
using vbl::test::VersionFixture;
using vbl::ui::TextWindow;

namespace {

// Map 0: chapter 1 of book 1 has 3 verses, map 1 has 4 there.
const std::vector<std::vector<int>> kMap0 = {{3, 2}, {4}};
// The extra verse in chapter 1 moves each later verse up by one index: map 0 holds 3+2+4 = 9
// verses, map 1 holds 4+2+4 = 10. The verse counts given to Version in Fixture must match these
// sums.
const std::vector<std::vector<int>> kMap1 = {{4, 2}, {4}};

// The number in each text is the verse's index from 0 through the whole version, not its verse
// number: 1:2 reads "words of verse 1" in either map, while 2:1 is verse 3 in map 0 and verse 4 in
// map 1.
VersionFixture Version(const std::string& abbreviation, int map, int verses) {
  VersionFixture f;
  f.abbreviation = abbreviation;
  f.title = abbreviation + " title";
  f.mapNumber = map;
  for (int i = 0; i < verses; ++i) f.verses.push_back(abbreviation + " words of verse " + std::to_string(i));
  return f;
}

struct Fixture {
  // The order of the members matters: data's initialiser uses dir, and destruction runs backwards,
  // so frame goes before the data its windows were opened on, and the directory goes last.
  TempDir dir;
  std::unique_ptr<vbl::ProgramData> data =
      LoadFixtureData(dir, {kMap0, kMap1}, {Version("ALP", 0, 9), Version("BET", 1, 10)});
  TestFrame frame;
  int Slot(const std::string& abbreviation) const {
    for (size_t i = 0; i < data->versions.size(); ++i) {
      if (data->versions[i]->Abbreviation() == abbreviation) return int(i);
    }
    return -1;
  }
};

// Leaves words and version unset, which marks the whole verse; a test for marked words fills them
// in afterwards. Book, chapter and verse in the reference count from 1.
vbl::VerseMark Mark(int map, vbl::VerseRef verse) {
  vbl::VerseMark mark;
  mark.map = map;
  mark.verse = verse;
  return mark;
}

// The background of character `offset` - 1 of the verse text (the one
// before the cursor at `offset` after the verse-start marker) in the block
// holding `text`; invalid when there is none.
QColor BackgroundAt(const QTextDocument* doc, const QString& text, int offset = 1) {
  for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
    if (!block.text().contains(text)) continue;
    // A block without the marker gives -1, which is raised to 0 below. With the marker at index 3,
    // an offset of 2 puts the cursor at 5, and its format is that of the character before it,
    // index 4: the first letter of the verse.
    const int marker = int(block.text().indexOf(QChar(0xA0)));
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + std::max(marker, 0) + offset);
    const QBrush brush = cursor.charFormat().background();
    // A brush with no style still reports black, a valid colour, so the style has to be tested to
    // tell an unpainted character from a painted one.
    return brush.style() == Qt::NoBrush ? QColor() : brush.color();
  }
  return QColor(Qt::magenta);  // no such block: fails every comparison below
}

}  // namespace

// Qt Test runs each private slot as a test. Those that open windows build their own Fixture, so no
// marks carry over from one to the next.
class TextWindowMarksTest final : public QObject {
  Q_OBJECT

 private slots:
  void AMarkShowsInEveryVersionMovedAcrossVersifications() {
    Fixture f;
    // Map 1's 1:4, which map 0 folds into its 1:3.
    f.data->marks.Highlight(Mark(1, {1, 1, 4}), "#ffee00");
    TextWindow* alpha = f.frame.Open(*f.data, f.Slot("ALP"), 0);
    const QTextDocument* page = alpha->Pane()->document();
    QCOMPARE(BackgroundAt(page, "ALP words of verse 2", 2), QColor("#ffee00"));
    QVERIFY(!BackgroundAt(page, "ALP words of verse 1", 2).isValid());
    TextWindow* beta = f.frame.Open(*f.data, f.Slot("BET"), 0);
    QCOMPARE(BackgroundAt(beta->Pane()->document(), "BET words of verse 3", 2), QColor("#ffee00"));
    QVERIFY(!BackgroundAt(beta->Pane()->document(), "BET words of verse 2", 2).isValid());
  }

  void MarkedWordsShowInTheirVersionAndTheWholeVerseElsewhere() {
    Fixture f;
    f.data->marks.SetLabel("Study", "#3366ff");
    vbl::VerseMark words = Mark(0, {1, 1, 2});
    // Word numbers count from 0 and both ends belong to the run, so "ALP" is word 0 and stays
    // outside it.
    words.words = vbl::WordRun{1, 2};  // "words of"
    words.version = "ALP";
    f.data->marks.AddLabelTo(words, "Study");
    TextWindow* alpha = f.frame.Open(*f.data, f.Slot("ALP"), 0);
    const QTextDocument* page = alpha->Pane()->document();
    const QString verse = "ALP words of verse 1";
    QVERIFY2(!BackgroundAt(page, verse, 2).isValid(), "the first word is not marked");
    QVERIFY2(!BackgroundAt(page, verse, int(QString("ALP ").size()) + 1).isValid(), "nor the blank after it");
    // "ALP w" has 5 characters, so offset 6 reads the "w" itself: the 1 added makes up for the
    // marker. The other offsets in this test work the same way.
    QCOMPARE(BackgroundAt(page, verse, int(QString("ALP w").size()) + 1), QColor("#3366ff"));
    QCOMPARE(BackgroundAt(page, verse, int(QString("ALP words of").size()) + 1), QColor("#3366ff"));
    QVERIFY2(!BackgroundAt(page, verse, int(QString("ALP words of v").size()) + 1).isValid(), "nor the words after");
    TextWindow* beta = f.frame.Open(*f.data, f.Slot("BET"), 0);
    // Offset 2 reads the "B" of "BET", word 0, which the run 1 to 2 would leave out; colour there
    // shows that the whole verse is painted.
    QCOMPARE(BackgroundAt(beta->Pane()->document(), "BET words of verse 1", 2), QColor("#3366ff"));
  }

  void ComparePagesPaintTheVerseInEachVersion() {
    Fixture f;
    f.frame.compareList = {0, 1};
    f.data->marks.Highlight(Mark(0, {1, 1, 2}), "#ffee00");
    TextWindow* alpha = f.frame.Open(*f.data, f.Slot("ALP"), 1);
    alpha->ToggleCompareMode();
    const QTextDocument* page = alpha->Pane()->document();
    int painted = 0;
    for (QTextBlock block = page->begin(); block.isValid(); block = block.next()) {
      // Blank blocks hold no verse text, and skipping them also keeps the position below from
      // falling before the block.
      if (block.text().trimmed().isEmpty()) continue;
      QTextCursor cursor(block);
      cursor.setPosition(block.position() + int(block.text().size()) - 1);
      // The comparison adds 0 or 1. An unpainted character reports black here, so it needs no
      // separate test.
      painted += cursor.charFormat().background().color() == QColor("#ffee00");
    }
    QCOMPARE(painted, 2);
  }

  void ParallelColumnsPaintTheVerseInEachColumn() {
    Fixture f;
    f.frame.compareList = {0, 1};
    f.data->marks.Highlight(Mark(1, {1, 1, 4}), "#ffee00");  // map 0's 1:3 as well
    TextWindow* alpha = f.frame.Open(*f.data, f.Slot("ALP"), 0);
    alpha->ToggleParallelColumns();
    QStringList painted;
    const QTextDocument* page = alpha->Pane()->document();
    for (QTextBlock block = page->begin(); block.isValid(); block = block.next()) {
      QTextCursor cursor(block);
      cursor.setPosition(block.position() + int(block.text().size()));
      if (!block.text().isEmpty() && cursor.charFormat().background().color() == QColor("#ffee00")) {
        // Takes the text after the marker, leaving the reference out; without a marker, -1 + 1 = 0
        // keeps the whole block.
        painted << block.text().mid(int(block.text().indexOf(QChar(0xA0))) + 1);
      }
    }
    // Comparing the whole list also fails if a neighbouring verse is painted or the columns come
    // in another order.
    QCOMPARE(painted, (QStringList{"ALP words of verse 2", "BET words of verse 3"}));
  }

  void HighlightVerseMarksTheCaretVerseAndSavesIt() {
    Fixture f;
    f.data->marksFile = vbl::MarksInFile::Load(f.dir / "marks.txt");
    TextWindow* alpha = f.frame.Open(*f.data, f.Slot("ALP"), 1);
    alpha->HighlightCaretVerse();
    QCOMPARE(f.data->marks.Marks().size(), size_t(1));
    // The window was opened at index 1, which is verse 2 of chapter 1.
    QCOMPARE(int(f.data->marks.Marks()[0].verse.verse), 2);
    // Reads the file afresh, so this holds only if the command itself wrote the marks.
    QCOMPARE(vbl::LoadMarks(f.dir / "marks.txt"), f.data->marks);
    QVERIFY(BackgroundAt(alpha->Pane()->document(), "ALP words of verse 1", 2).isValid());
    alpha->HighlightCaretVerse();
    QVERIFY2(f.data->marks.Empty(), "a second time takes the highlight off");
    QVERIFY(!BackgroundAt(alpha->Pane()->document(), "ALP words of verse 1", 2).isValid());
  }

  void HighlightVerseOnASelectionMarksOnlyTheWordsItTouches() {
    Fixture f;
    f.data->marksFile = vbl::MarksInFile::Load(f.dir / "marks.txt");
    TextWindow* alpha = f.frame.Open(*f.data, f.Slot("ALP"), 1);
    const QTextDocument* page = alpha->Pane()->document();
    const QString verse = "ALP words of verse 1";
    QTextBlock block = page->begin();
    while (block.isValid() && !block.text().contains(verse)) block = block.next();
    QVERIFY(block.isValid());
    // Document position of the verse's first letter, from which the selection below is measured.
    const int start = block.position() + int(block.text().indexOf(QChar(0xA0))) + 1;
    // From inside "words" to inside "of": both words, the blank between.
    QTextCursor selection(alpha->Pane()->document());
    selection.setPosition(start + int(QString("ALP wo").size()));
    // KeepAnchor leaves the anchor at start + 6 and moves the position to start + 11, selecting
    // "rds o".
    selection.setPosition(start + int(QString("ALP words o").size()), QTextCursor::KeepAnchor);
    // The cursor is a separate object; the pane has no selection until it is handed over.
    alpha->Pane()->setTextCursor(selection);
    alpha->HighlightCaretVerse();
    QCOMPARE(f.data->marks.Marks().size(), size_t(1));
    const vbl::VerseMark& mark = f.data->marks.Marks()[0];
    QCOMPARE(int(mark.verse.verse), 2);
    QVERIFY(mark.words.has_value());
    QCOMPARE(*mark.words, (vbl::WordRun{1, 2}));
    QCOMPARE(mark.version, std::string("ALP"));
    QCOMPARE(vbl::LoadMarks(f.dir / "marks.txt"), f.data->marks);
    const QTextDocument* shown = alpha->Pane()->document();
    QVERIFY2(!BackgroundAt(shown, verse, 2).isValid(), "the first word is not marked");
    QVERIFY(BackgroundAt(shown, verse, int(QString("ALP w").size()) + 1).isValid());
    QVERIFY2(!BackgroundAt(shown, verse, int(QString("ALP words of v").size()) + 1).isValid(), "nor the words after");
  }

  void TheWordsASelectionTouchesAreCountedFromTheVerseStart() {
    const QString text = QStringLiteral("1:1\u00a0In  the beginning God");
    const int start = int(text.indexOf(QChar(0xA0))) + 1;
    const struct {
      // Positions in the whole text, reference included; `to` is exclusive. The range start + 2 to
      // start + 4 covers just the two blanks, since "the" begins at start + 4, and gives no run.
      // The double blank separates words only once, so "the" is word 1.
      int from, to;
      std::optional<vbl::WordRun> run;
    } cases[] = {
        {start, start + 1, vbl::WordRun{0, 0}},
        {start + 2, start + 4, std::nullopt},             // only blanks
        {start + 3, int(text.size()), vbl::WordRun{1, 3}},
        {start + 1, start + 9, vbl::WordRun{0, 2}},
    };
    for (const auto& c : cases) QCOMPARE(vbl::ui::WordRunAt(text, start, c.from, c.to), c.run);
  }
};

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TextWindowMarksTest)
#include "textwindowmarks_test.moc"
