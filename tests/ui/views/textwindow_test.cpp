/*
 * Drives a text window with keys, clicks, wheel, thumb drags and menu items, then reads back its
 * paragraphs, position, caption and status texts. A test loads maps (verses per chapter per book)
 * and versions into a temporary directory and opens windows on them in a test frame, which records
 * what the windows report; one test uses the real main window instead. Verse numbers count from 0
 * within a map, while references and the status number count from 1. The expected values therefore
 * come from converting between a map's number, a reference and a text's index in its version.
 * Settings such as the compare list, the bookmarks or new book names must be in the frame before
 * the call that reads them.
 */
#include "ui/views/textwindow.h"

#include <QMdiSubWindow>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <memory>

#include "core/maps/versemap.h"
#include "textwindowfixture.h"
#include "ui/app/uitext.h"
#include "ui/copier/clipboardcommands.h"
#include "ui/frame/mainwindow.h"
#include "ui/support/framewidgets.h"
#include "ui/support/versepage.h"
#include "ui/frame/boundnoteswindow.h"
#include "ui/frame/childwindows.h"
#include "ui/views/mainframelink.h"
#include "ui/views/richtextview.h"

using vbl::test::LoadFixtureData;
using vbl::test::NumberedVerses;
using vbl::test::PressKey;
using vbl::test::TempDir;
using vbl::test::TestFrame;
using vbl::test::VersionFixture;
using vbl::ui::TextWindow;

namespace {

// U+00A0, the no-break space that stands between a verse's label and its text. Empty paragraphs
// lack it, so a line that contains it is a line on which a verse starts.
const QChar kMark(0xA0);

// A notes window as text windows see it.
class FakeNotes final : public QWidget, public vbl::ui::BoundNotesWindow {
 public:
  // Never closing, so a window has no reason in this answer to pass the notes over.
  bool NotesClosing() const override { return false; }
  bool BoundToBible() const override { return bound; }
  // Gives back the verse last passed to ShowNote, so the window sees notes that really moved where
  // it sent them.
  int NotesCurrentVerse() const override { return verse; }
  // Records each call in order. `forced` stays set once any call has forced, so one check at the
  // end covers the whole history.
  void ShowNote(int v, bool force) override {
    shown.push_back(v);
    forced = forced || force;
    verse = v;
  }
  // Only counts, since the tests ask whether it was called at all and not for which verse.
  void MarkNoteShown() override { ++marked; }

  // Cleared by a test to get notes that must be left alone even while the text window binds notes.
  bool bound = true;
  int verse = 0;
  // Verse numbers in map 0, whatever map the text window itself uses.
  std::vector<int> shown;
  bool forced = false;
  int marked = 0;
};

// `map` is the index of one of the maps given to LoadFixtureData, and `first` the number in that
// map of verses[0]. With `first` 5, verse 49 of the map therefore shows verses[44].
VersionFixture Version(std::string abbreviation, std::string title, int map, int first,
                       std::vector<std::string> verses) {
  VersionFixture f;
  f.abbreviation = std::move(abbreviation);
  f.title = std::move(title);
  f.mapNumber = map;
  f.firstVerseNumber = first;
  f.verses = std::move(verses);
  return f;
}

// Five books of three chapters of ten verses: 150 verses.
const std::vector<std::vector<int>> kFiveBooks(5, std::vector<int>(3, 10));

// Empty paragraphs are kept, so indexes count the blank lines before chapters and between compared
// versions too. Callers read the list with value(), which gives an empty string past the end, so a
// missing verse fails its comparison instead of stopping the run.
QStringList Paragraphs(const TextWindow* window) {
  QStringList out;
  for (QTextBlock b = window->Pane()->document()->begin(); b.isValid(); b = b.next()) {
    out << b.text();
  }
  return out;
}

// Looks at the fragments that begin within the first `length` characters and fails on the first
// one that is not bold. A fragment has one format throughout, so checking each once is enough. A
// block without fragments counts as bold, which is why callers also compare the text.
bool StartsBold(const QTextBlock& block, int length) {
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    const QTextFragment f = it.fragment();
    if (f.position() - block.position() >= length) break;
    if (f.charFormat().fontWeight() != QFont::Bold) return false;
  }
  return true;
}

}  // namespace

// Qt Test runs each private slot as a test of its own, and a slot ending in _data supplies the
// rows for the one it is named after. The tests share no state: each declares its directory, then
// the data, then the frame. Keep that order, because destruction runs backwards and the frame must
// go before the data its windows were opened on.
class TextWindowTest final : public QObject {
  Q_OBJECT

 private slots:
  void opensWithItsFullReferenceInBoldOnTheFirstLine();
  void versionStartingAtVerse1000();
  void chapterStartsGetAnEmptyLineAndTheirReference();
  void verseTextsShowAsWrittenWhateverTheyHold();
  void pageDownMovesByTheVersesSeen();
  void pageDownPastAVerseLongerThanTheWindow();
  void pageDownNeverSkipsAVerse_data();
  void pageDownNeverSkipsAVerse();
  void ctrlAndAltPageKeys_data();
  void ctrlAndAltPageKeys();
  void synchronisedWindowsMoveTogetherAcrossMaps();
  void compareModeStartsWithTheWindowsOwnVersion();
  void utf8VersionsShowTheirScriptAloneAndBesideEightBitOnes();
  void switchVersionKeepsThePlace();
  void clickMakesTheClickedVerseTheCaretVerse();
  void thumbDragUpdatesStatusAndRendersOnRelease();
  void popupShortcutsActOnTheWindowBeforeTheFrame();
  void bookMenusHoldTheMapsBooksWithColumnBreaks();
  void opensInTheMainFrame();
  void languageSwitchRenamesBooksAndKeepsThePlace();
  void popupItemsTakeTheirMessagesAndShortcuts();
  void popupShowsBookmarksInTheWindowsMap();
  void activationEnablesOnlyTheActiveWindowsItems();
  void boundNotesFollowTheActiveWindowsTopVerse();
  void closingDeactivatesAndLastWindowDisablesContextButtons();
};

void TextWindowTest::opensWithItsFullReferenceInBoldOnTheFirstLine() {
  TempDir dir;
  auto data = LoadFixtureData(dir, {kFiveBooks}, {Version("TST", "Test", 0, 0, NumberedVerses(150))});
  TestFrame frame;
  TextWindow* window = frame.Open(*data, 0, 0);

  QCOMPARE(window->windowTitle(), QStringLiteral("Test [TST]"));
  QCOMPARE(window->ScrollBar()->minimum(), 0);
  // Five books of 3 x 10 verses make 150, and the last number is 149 because the first is 0.
  QCOMPARE(window->ScrollBar()->maximum(), 149);
  const QStringList paragraphs = Paragraphs(window);
  // A page's first verse carries the full reference, while the next one in the same chapter has
  // only its number. Both texts end in a space that is not in the fixture.
  QCOMPARE(paragraphs.value(0), QStringLiteral("Genesis 1:1 ") + kMark + "text of verse 0 ");
  QCOMPARE(paragraphs.value(1), QStringLiteral("2 ") + kMark + "text of verse 1 ");
  const QTextBlock first = window->Pane()->document()->begin();
  // "Genesis 1:1" is 11 characters long and the label "2" is 1, so each check covers just the
  // label.
  QVERIFY(StartsBold(first, 11));
  QVERIFY(StartsBold(first.next(), 1));
  QVERIFY(window->Pane()->LineText(0).startsWith(QStringLiteral("Genesis 1:1")));
  // Status: reference and number of the caret verse, not synchronised.
  QCOMPARE(window->StatusText(0), QStringLiteral("Genesis 1:1"));
  QCOMPARE(window->StatusText(1), QStringLiteral("1"));
  QCOMPARE(window->StatusText(2), QStringLiteral("No sync"));
  QCOMPARE(frame.statusPanel3, QStringLiteral("Current verse: Genesis 1:1"));
  // The window is filled: more lines than fit, and the page is the verses seen.
  const int capacity = window->Pane()->VisibleLineCapacity();
  QVERIFY(capacity > 3);
  QVERIFY(window->Pane()->LineCount() > capacity);
  // Half the capacity leaves room for verses that wrap and for the blank lines before chapters, so
  // the check does not hang on the exact font.
  QVERIFY(window->PageStep() >= capacity / 2);
}

void TextWindowTest::versionStartingAtVerse1000() {
  TempDir dir;
  // One book of 50 chapters of 25 verses; the version holds verses 1000 .. 1099.
  auto data = LoadFixtureData(dir, {{std::vector<int>(50, 25)}},
                              {Version("LATE", "Late", 0, 1000, NumberedVerses(100))});
  TestFrame frame;
  TextWindow* window = frame.Open(*data, 0, 0);
  // The bar works in the map's verse numbers, not in indexes into the version, so it runs from
  // 1000 to 1000 + 100 - 1.
  QCOMPARE(window->ScrollBar()->minimum(), 1000);
  QCOMPARE(window->ScrollBar()->maximum(), 1099);
  QCOMPARE(window->Position(), 1000);
  // Verse 1000 with 25 verses a chapter: 1000 / 25 = 40 whole chapters come before it, which gives
  // 41:1. The text is still the version's first, "verse 0".
  QCOMPARE(Paragraphs(window).value(0), QStringLiteral("Genesis 41:1 ") + kMark + "text of verse 0 ");
  QVERIFY(StartsBold(window->Pane()->document()->begin(), 12));
  QCOMPARE(window->StatusText(1), QStringLiteral("1001"));

  // In the middle of a chapter the first verse still carries its reference.
  window->SetPosition(1010);
  // 1010 is 10 past the start of chapter 41, hence 41:11, although no chapter starts here.
  QCOMPARE(Paragraphs(window).value(0), QStringLiteral("Genesis 41:11 ") + kMark + "text of verse 10 ");
  // End stops at the version's last verse, Home at its first.
  PressKey(window, Qt::Key_End);
  // 1099 = 43 x 25 + 24, which reads as chapter 44, verse 25.
  QCOMPARE(window->Position(), 1099);
  QCOMPARE(Paragraphs(window).value(0), QStringLiteral("Genesis 44:25 ") + kMark + "text of verse 99 ");
  PressKey(window, Qt::Key_Home);
  QCOMPARE(window->Position(), 1000);
}

void TextWindowTest::chapterStartsGetAnEmptyLineAndTheirReference() {
  TempDir dir;
  auto data = LoadFixtureData(dir, {kFiveBooks}, {Version("TST", "Test", 0, 0, NumberedVerses(150))});
  TestFrame frame;
  // Starts two verses before the end of chapter 1, so that the break to chapter 2 falls near the
  // top of the page, well inside a window of this height.
  TextWindow* window = frame.Open(*data, 0, 8, {438, 500});
  const QStringList p = Paragraphs(window);
  QCOMPARE(p.value(0), QStringLiteral("Genesis 1:9 ") + kMark + "text of verse 8 ");
  QCOMPARE(p.value(1), QStringLiteral("10 ") + kMark + "text of verse 9 ");
  // The blank line is a paragraph of its own, which moves Genesis 2:1 to index 3.
  QCOMPARE(p.value(2).trimmed(), QString());
  QCOMPARE(p.value(3), QStringLiteral("Genesis 2:1 ") + kMark + "text of verse 10 ");
  QCOMPARE(p.value(4), QStringLiteral("2 ") + kMark + "text of verse 11 ");
}

void TextWindowTest::verseTextsShowAsWrittenWhateverTheyHold() {
  TempDir dir;
  std::vector<std::string> verses = NumberedVerses(150);
  // Braces, backslashes and control words must come through as plain characters. Square brackets
  // are different: they mark italics and are not shown themselves, and here one is opened and
  // never closed.
  verses[0] = "a } b \\par {\\b c} [open";
  // A closing bracket without an opening one is dropped and changes nothing else.
  verses[1] = "stray] close";
  // One byte of an eight-bit code page, expected below as the single letter U+00E9.
  verses[2] = "caf\xE9";
  auto data = LoadFixtureData(dir, {kFiveBooks}, {Version("TST", "Test", 0, 0, verses)});
  TestFrame frame;
  TextWindow* window = frame.Open(*data, 0, 0);
  const QStringList p = Paragraphs(window);
  QCOMPARE(p.value(0), QStringLiteral("Genesis 1:1 ") + kMark + "a } b \\par {\\b c} open ");
  QCOMPARE(p.value(1), QStringLiteral("2 ") + kMark + "stray close ");
  QCOMPARE(p.value(2), QStringLiteral("3 ") + kMark + QStringLiteral("caf\u00e9 "));
  QCOMPARE(p.value(3), QStringLiteral("4 ") + kMark + "text of verse 3 ");
  // The unclosed italics end with their verse.
  const QTextBlock second = window->Pane()->document()->findBlockByNumber(1);
  // Goes through every fragment, because italics leaking out of verse 1 could affect the label,
  // the text or both.
  for (auto it = second.begin(); !it.atEnd(); ++it) QVERIFY(!it.fragment().charFormat().fontItalic());
}

void TextWindowTest::pageDownMovesByTheVersesSeen() {
  TempDir dir;
  auto data = LoadFixtureData(dir, {kFiveBooks}, {Version("TST", "Test", 0, 0, NumberedVerses(150))});
  TestFrame frame;
  TextWindow* window = frame.Open(*data, 0, 20);
  // Count the verse starts on the visible lines: the page is one less.
  int starts = 0;
  // The bound is inclusive, so the line just after the last whole visible one is counted too. That
  // is why the page is one less than the starts found: the last verse counted may not be wholly
  // shown.
  for (int line = 0; line <= window->Pane()->VisibleLineCount(); ++line) {
    if (window->Pane()->LineText(line).contains(kMark)) ++starts;
  }
  QCOMPARE(window->PageStep(), starts - 1);
  // Kept before the key press, because PageStep depends on the verses now on the page and is a new
  // value once the page has moved.
  const int page = window->PageStep();
  PressKey(window, Qt::Key_PageDown);
  QCOMPARE(window->Position(), 20 + page);
  PressKey(window, Qt::Key_PageUp);
  // The step is read again here, after Page Up, so this compares with the page now shown and not
  // with the earlier one.
  QCOMPARE(window->Position(), 20 + page - window->PageStep());
  PressKey(window, Qt::Key_Down);
  PressKey(window, Qt::Key_Down);
  PressKey(window, Qt::Key_Up);
  const int before = window->Position();
  // Down, Down, Up is a net move of one verse.
  QCOMPARE(window->Position(), 20 + page - window->PageStep() + 1);
  // The wheel scrolls verses forward, and the pane itself never scrolls.
  const QPointF at(20, 20);
  // An angle delta of -120 is one notch of an ordinary wheel turned towards the user. It is sent
  // to the viewport, where a real wheel event arrives.
  QWheelEvent wheel(at, window->Pane()->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(window->Pane()->viewport(), &wheel);
  QVERIFY(window->Position() > before);
  // Moving on means building a new page from another verse, so the pane's own first line must stay
  // at the top.
  QCOMPARE(window->Pane()->FirstVisibleLine(), 0);
}

// Each size gives another line height and other wrapping, so that pages end at different points
// within a verse. The row name shows the size when one fails.
void TextWindowTest::pageDownNeverSkipsAVerse_data() {
  QTest::addColumn<int>("points");
  for (int points : {8, 10, 12, 16, 20, 28}) QTest::addRow("%d pt", points) << points;
}

void TextWindowTest::pageDownNeverSkipsAVerse() {
  QFETCH(int, points);
  TempDir dir;
  // Verses of one to a few lines, so that pages end inside verses too.
  std::vector<std::string> verses = NumberedVerses(150);
  for (size_t i = 0; i < verses.size(); ++i) {
    // Adds 0 to 10 phrases in a scattered order: verses 0, 1, 2, 3 and 4 get 0, 7, 3, 10 and 6.
    // Neighbouring verses thus differ in length, and page ends fall in many places.
    for (size_t w = 0; w < i * 7 % 11; ++w) verses[i] += " and more words";
  }
  auto data = LoadFixtureData(dir, {kFiveBooks}, {Version("TST", "Test", 0, 0, verses)});
  TestFrame frame;
  frame.bibleFont.size = points;
  TextWindow* window = frame.Open(*data, 0, 0, {600, 451});
  const int pitch = vbl::test::LinePitch(*window->Pane());
  const int capacity = window->Pane()->VisibleLineCapacity();
  // If the capacity were rounded up, a line cut off at the bottom would count as seen, and Page
  // Down could pass a verse the reader had only partly read.
  QVERIFY2(capacity * pitch <= window->Pane()->viewport()->height(),
           qPrintable(QStringLiteral("%1 lines of %2 px").arg(capacity).arg(pitch)));
  for (int page = 0; page < 6; ++page) {
    const int before = window->Position();
    // Must be taken before the key press, as it describes the page that is about to be left.
    const int unseen = vbl::test::FirstVerseNotWhollyShown(*window);
    PressKey(window, Qt::Key_PageDown);
    // Together the two checks fence the move in: at least one verse on, so paging cannot stick,
    // and at most to the first verse not wholly shown.
    QVERIFY(window->Position() > before);
    QVERIFY2(window->Position() <= unseen, qPrintable(QStringLiteral("from %1 to %2, but %3 was not wholly shown")
                                                        .arg(before).arg(window->Position()).arg(unseen)));
  }
}

void TextWindowTest::pageDownPastAVerseLongerThanTheWindow() {
  TempDir dir;
  std::vector<std::string> verses = NumberedVerses(150);
  std::string longVerse;
  // 2000 characters in a window of 300 by 200 take more lines than it can show, so no later verse
  // starts in sight.
  for (int i = 0; i < 400; ++i) longVerse += "word ";
  verses[3] = longVerse;
  auto data = LoadFixtureData(dir, {kFiveBooks}, {Version("TST", "Test", 0, 0, verses)});
  TestFrame frame;
  TextWindow* window = frame.Open(*data, 0, 3, {300, 200});
  QVERIFY(Paragraphs(window).value(0).startsWith(QStringLiteral("Genesis 1:4 ") + kMark + "word"));
  // Only the long verse starts on the lines that can be seen.
  QVERIFY(window->Pane()->LineCount() > window->Pane()->VisibleLineCapacity());
  // With a single verse start in sight, the usual count of starts less one would be 0 and the key
  // would do nothing. The step expected here is 2, which takes verse 3 to verse 5.
  QCOMPARE(window->PageStep(), 2);
  PressKey(window, Qt::Key_PageDown);
  QCOMPARE(window->Position(), 5);
  // Page Down at the end stops at the last verse.
  window->SetPosition(149);
  PressKey(window, Qt::Key_PageDown);
  QCOMPARE(window->Position(), 149);
}

void TextWindowTest::ctrlAndAltPageKeys_data() {
  QTest::addColumn<int>("start");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<int>("expected");
  // Verse numbers: book b, chapter c, verse v is (b-1)*30 + (c-1)*10 + v-1.
  const int ctrl = Qt::ControlModifier;
  const int alt = Qt::AltModifier;
  // 145 is 5 3:6 by the formula above (120 + 20 + 5). With no chapter after it the window stays on
  // 145 and does not jump to the chapter's start or end.
  QTest::newRow("ctrl down, last chapter of last book") << 145 << int(Qt::Key_PageDown) << ctrl << 145;
  QTest::newRow("ctrl down, first verse of last chapter") << 140 << int(Qt::Key_PageDown) << ctrl << 140;
  QTest::newRow("ctrl down, middle chapter") << 34 << int(Qt::Key_PageDown) << ctrl << 40;
  // 55 is in chapter 3 of book 2, so the next chapter is the first of book 3, at 60.
  QTest::newRow("ctrl down, last chapter of a book") << 55 << int(Qt::Key_PageDown) << ctrl << 60;
  QTest::newRow("ctrl up, chapter 1 of book 1") << 5 << int(Qt::Key_PageUp) << ctrl << 5;
  // 123 is in chapter 1 of book 5. The chapter before it is the last of book 4, at 90 + 20 = 110.
  QTest::newRow("ctrl up, chapter 1 of book 5") << 123 << int(Qt::Key_PageUp) << ctrl << 110;
  // Goes to the start of the chapter before (40), not to the start of the chapter it stands in
  // (50).
  QTest::newRow("ctrl up, chapter 3 of book 2") << 55 << int(Qt::Key_PageUp) << ctrl << 40;
  QTest::newRow("alt down, last book") << 125 << int(Qt::Key_PageDown) << alt << 125;
  QTest::newRow("alt down, book 2") << 45 << int(Qt::Key_PageDown) << alt << 60;
  QTest::newRow("alt up, book 1") << 25 << int(Qt::Key_PageUp) << alt << 25;
  // Likewise for books: from the last verse of book 5 to the start of book 4, at 3 x 30 = 90.
  QTest::newRow("alt up, book 5") << 149 << int(Qt::Key_PageUp) << alt << 90;
}

void TextWindowTest::ctrlAndAltPageKeys() {
  QFETCH(int, start);
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(int, expected);
  TempDir dir;
  auto data = LoadFixtureData(dir, {kFiveBooks}, {Version("TST", "Test", 0, 0, NumberedVerses(150))});
  TestFrame frame;
  TextWindow* window = frame.Open(*data, 0, start);
  // The rows hold plain ints, because their columns are declared as int, so both values are cast
  // back to their Qt types here.
  PressKey(window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
  QCOMPARE(window->Position(), expected);
}

void TextWindowTest::synchronisedWindowsMoveTogetherAcrossMaps() {
  TempDir dir;
  // Map 1 gives chapter 1 of each book two verses more, so verse numbers differ.
  std::vector<std::vector<int>> other = kFiveBooks;
  // Each book grows from 30 to 32 verses, so the maps drift two further apart with every book and
  // the second version needs 160 verses.
  for (auto& book : other) book[0] = 12;
  auto data = LoadFixtureData(dir, {kFiveBooks, other},
                              {Version("AAA", "A first", 0, 0, NumberedVerses(150)),
                               Version("BBB", "B second", 1, 0, NumberedVerses(160)),
                               Version("CCC", "C third", 0, 0, NumberedVerses(150))});
  TestFrame frame;
  TextWindow* b = frame.Open(*data, 1, 0);
  TextWindow* c = frame.Open(*data, 2, 0);
  TextWindow* a = frame.Open(*data, 0, 0);
  // Switching sync on in B (while active) brings nothing else along: A is not synchronised yet.
  frame.Activate(b);
  b->ToggleSynchronized();
  QCOMPARE(b->StatusText(2), QStringLiteral("Sync"));
  frame.Activate(a);
  a->ToggleSynchronized();
  QVERIFY(a->IsSynchronised());

  // Genesis 2:3 is verse 12 in map 0 and verse 14 in map 1.
  a->SetPosition(12);
  // Map 0: 10 + 2 = 12. Map 1: 12 + 2 = 14. The windows share the reference, not the number.
  QCOMPARE(b->Position(), 14);
  QCOMPARE(Paragraphs(b).value(0), QStringLiteral("Genesis 2:3 ") + kMark + "text of verse 14 ");
  // C was never synchronised and stays put through every move in this test, whichever window
  // leads.
  QCOMPARE(c->Position(), 0);
  QCOMPARE(data->currentVerse, 12);

  PressKey(a, Qt::Key_PageDown, Qt::AltModifier);  // Exodus 1:1
  QCOMPARE(a->Position(), 30);
  // Exodus starts after one whole Genesis: 30 verses in map 0, 32 in map 1.
  QCOMPARE(b->Position(), 32);
  QCOMPARE(c->Position(), 0);

  // The other way round: B moves A.
  frame.Activate(b);
  b->SetPosition(33);  // Exodus 1:2 in map 1
  // The conversion works backwards as well: 33 is 1 past the start of Exodus in map 1, so A goes
  // to 30 + 1.
  QCOMPARE(a->Position(), 31);
  QCOMPARE(c->Position(), 0);
}

void TextWindowTest::compareModeStartsWithTheWindowsOwnVersion() {
  TempDir dir;
  // The third version lacks Genesis 1:1: it starts at verse 1.
  auto data = LoadFixtureData(dir, {kFiveBooks},
                              {Version("ONE", "A one", 0, 0, NumberedVerses(150)),
                               Version("TWO", "B two", 0, 0, NumberedVerses(150)),
                               Version("THR", "C three", 0, 1, NumberedVerses(149)),
                               Version("OFF", "D off", 0, 0, NumberedVerses(150))});
  TestFrame frame;
  // Slot 3 is left out, so "OFF" must not appear on the page.
  frame.compareList = {0, 1, 2};
  TextWindow* window = frame.Open(*data, 1, 0);
  window->ToggleCompareMode();
  QVERIFY(window->CompareMode());
  QVERIFY(frame.toggles[vbl::ui::FrameCommand::kCompare]);
  QCOMPARE(window->PageStep(), 1);
  QCOMPARE(window->windowTitle(), QStringLiteral("Genesis 1:1"));
  const QStringList p = Paragraphs(window);
  // The window was opened on slot 1, so that version leads, and the others follow in list order,
  // going round to the front: 1, 2, 0.
  QCOMPARE(p.value(0), QStringLiteral("TWO ") + kMark + "text of verse 0 ");
  QCOMPARE(p.value(1), QString());
  // A version that does not hold the verse keeps its line and shows dashes, so the lines of the
  // page stay the same from verse to verse.
  QCOMPARE(p.value(2), QStringLiteral("THR ") + kMark + "--- ");
  QCOMPARE(p.value(4), QStringLiteral("ONE ") + kMark + "text of verse 0 ");
  QCOMPARE(p.size(), 7);
  // The caret verse is the window's own version's.
  QCOMPARE(window->CurrentVerse().slot, 1);

  // Clicking the third version's line makes it the caret verse's version.
  QTextCursor cursor(window->Pane()->document()->findBlockByNumber(4));
  window->Pane()->setTextCursor(cursor);
  QCOMPARE(window->CurrentVerse().slot, 0);

  // Down moves by one verse; switching compare off restores the caption.
  PressKey(window, Qt::Key_PageDown);
  QCOMPARE(window->Position(), 1);
  // The version's first text belongs to verse 1, so it appears once the page has moved on from
  // verse 0.
  QCOMPARE(Paragraphs(window).value(2), QStringLiteral("THR ") + kMark + "text of verse 0 ");
  window->ToggleCompareMode();
  QCOMPARE(window->windowTitle(), QStringLiteral("B two [TWO]"));
  QCOMPARE(Paragraphs(window).value(0), QStringLiteral("Genesis 1:2 ") + kMark + "text of verse 1 ");
}

void TextWindowTest::switchVersionKeepsThePlace() {
  TempDir dir;
  std::vector<std::vector<int>> other = kFiveBooks;
  for (auto& book : other) book[0] = 12;
  auto data = LoadFixtureData(dir, {kFiveBooks, other},
                              {Version("AAA", "A first", 0, 0, NumberedVerses(150)),
                               Version("BBB", "B second", 1, 5, NumberedVerses(150))});
  TestFrame frame;
  TextWindow* window = frame.Open(*data, 0, 0);
  // 30 + 10 + 5 = 45 in map 0.
  window->SetPosition(45);  // Exodus 2:6
  window->SwitchVersion(1);
  QCOMPARE(window->VersionSlot(), 1);
  // Exodus 2:6 in map 1 is 32 + 12 + 5 = 49.
  QCOMPARE(window->Position(), 49);
  QCOMPARE(window->ScrollBar()->minimum(), 5);
  // The version's 150 verses start at 5, so the last is 5 + 149 = 154.
  QCOMPARE(window->ScrollBar()->maximum(), 154);
  QCOMPARE(window->windowTitle(), QStringLiteral("B second [BBB]"));
  QCOMPARE(Paragraphs(window).value(0), QStringLiteral("Exodus 2:6 ") + kMark + "text of verse 44 ");
  // Back again, and to a place the other version does not reach: clamped.
  window->SwitchVersion(0);
  QCOMPARE(window->Position(), 45);
  window->SetPosition(0);
  window->SwitchVersion(1);
  // Genesis 1:1 lies before this version's first verse, so the window goes to the nearest one it
  // has.
  QCOMPARE(window->Position(), 5);
}

void TextWindowTest::clickMakesTheClickedVerseTheCaretVerse() {
  TempDir dir;
  auto data = LoadFixtureData(dir, {kFiveBooks},
                              {Version("AAA", "A", 0, 0, NumberedVerses(150)),
                               Version("BBB", "B", 0, 0, NumberedVerses(150))});
  TestFrame frame;
  TextWindow* other = frame.Open(*data, 1, 0);
  other->ToggleSynchronized();
  TextWindow* window = frame.Open(*data, 0, 0);
  window->ToggleSynchronized();
  // The third line holds verse 3 (the verses are one line each).
  vbl::ui::RichTextView* pane = window->Pane();
  QVERIFY(pane->LineText(2).contains(QStringLiteral("verse 2")));
  // cursorRect gives viewport coordinates, which is what the click below needs. The offset of 40
  // pixels moves the click from the label's start towards the verse's words.
  const QRect line = pane->cursorRect(QTextCursor(pane->document()->findBlockByNumber(2)));
  QTest::mouseClick(pane->viewport(), Qt::LeftButton, {}, line.center() + QPoint(40, 0));
  QTRY_COMPARE(window->StatusText(0), QStringLiteral("Genesis 1:3"));
  QCOMPARE(window->StatusText(1), QStringLiteral("3"));
  // The same verse three ways: reference 1:3, status number 3, and verse number 2, which counts
  // from 0.
  QCOMPARE(window->CaretVerseNumber(), 2);
  QCOMPARE(data->currentVerse, 2);
  QCOMPARE(frame.statusPanel3, QStringLiteral("Current verse: Genesis 1:3"));
  // A click moves the caret and not the page, so neither this window nor the synchronised one
  // beside it scrolls.
  QCOMPARE(window->Position(), 0);
  QCOMPARE(other->Position(), 0);
}

void TextWindowTest::thumbDragUpdatesStatusAndRendersOnRelease() {
  TempDir dir;
  auto data = LoadFixtureData(dir, {kFiveBooks}, {Version("TST", "Test", 0, 0, NumberedVerses(150))});
  TestFrame frame;
  TextWindow* window = frame.Open(*data, 0, 0);
  QScrollBar* bar = window->ScrollBar();
  // Marks the thumb as held, which makes the position changes that follow a drag and not a jump.
  bar->setSliderDown(true);
  bar->setSliderPosition(60);
  // 60 is two books of 30 verses on, hence the start of the third.
  QCOMPARE(window->StatusText(0), QStringLiteral("Leviticus 1:1"));
  QCOMPARE(frame.statusPanel3, QStringLiteral("Current verse: Leviticus 1:1"));
  bar->setSliderPosition(70);
  QCOMPARE(window->StatusText(1), QStringLiteral("71"));
  // The text stays as it was while the thumb moves.
  QVERIFY(Paragraphs(window).value(0).startsWith(QStringLiteral("Genesis 1:1 ")));
  // Letting go is what commits the last drag position, so the page is rendered for 70 and never
  // for 60.
  bar->setSliderDown(false);
  QCOMPARE(window->Position(), 70);
  QVERIFY(Paragraphs(window).value(0).startsWith(QStringLiteral("Leviticus 2:1 ")));
}

void TextWindowTest::popupShortcutsActOnTheWindowBeforeTheFrame() {
  TempDir dir;
  auto data = LoadFixtureData(dir, {kFiveBooks}, {Version("TST", "Test", 0, 0, NumberedVerses(150))});
  TestFrame frame;
  // The frame has items with the same keys (compare mode, bookmarks).
  int frameCompare = 0;
  QAction frameItem(QStringLiteral("Compare"));
  frameItem.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
  QObject::connect(&frameItem, &QAction::triggered, [&] { ++frameCompare; });
  // Added to the area the window lives in, so this shortcut really competes with the window's own
  // for the same keys.
  frame.area->addAction(&frameItem);
  frame.compareList = {0};
  TextWindow* window = frame.Open(*data, 0, 0);
  window->Pane()->setFocus();
  window->SetPosition(33);
  PressKey(window, Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);  // set bookmark 3
  // Key n sets slot n - 1, so bookmark 3 is at index 2.
  QCOMPARE(frame.bookmarks[2], 33);
  window->SetPosition(0);
  PressKey(window, Qt::Key_3, Qt::ControlModifier);  // go to bookmark 3
  QCOMPARE(window->Position(), 33);
  PressKey(window, Qt::Key_M, Qt::ControlModifier);
  QVERIFY(window->CompareMode());
  // Zero means the window's item took the key; had both reacted, the compare mode would have been
  // switched twice.
  QCOMPARE(frameCompare, 0);
  PressKey(window, Qt::Key_B, Qt::ControlModifier);
  // Comparing the whole list also shows that the keys pressed before this one sent no command to
  // the frame.
  QCOMPARE(frame.commands, std::vector<vbl::ui::FrameCommand>{vbl::ui::FrameCommand::kBrowser});
  // Typing does nothing to the text.
  const QStringList before = Paragraphs(window);
  QTest::keyClicks(window->Pane(), QStringLiteral("xy"));
  QCOMPARE(Paragraphs(window), before);
}

void TextWindowTest::bookMenusHoldTheMapsBooksWithColumnBreaks() {
  TempDir dir;
  // Seventy books of one chapter with two verses, which gives enough menu items for every column
  // break to appear.
  std::vector<std::vector<int>> many(70, std::vector<int>{2});
  auto data = LoadFixtureData(dir, {many, kFiveBooks},
                              {Version("BIG", "A big", 0, 0, NumberedVerses(140)),
                               Version("SML", "B small", 1, 0, NumberedVerses(150))});
  TestFrame frame;
  TextWindow* window = frame.Open(*data, 0, 0);
  QCOMPARE(frame.gotoMenu.actions().size(), 70);
  // Item 4 of the popup holds the books. popupItemsTakeTheirMessagesAndShortcuts lists the full
  // order, which the other tests' indexes into this menu rely on.
  QMenu* bookMenu = window->PopupMenu()->actions().value(4)->menu();
  QVERIFY(bookMenu);
  // A column break (a bar) stands before books 20, 39, 59 and 66.
  QList<int> breaks;
  QList<QAction*> books;
  const QList<QAction*> items = bookMenu->actions();
  for (int i = 0; i < items.size(); ++i) {
    if (items[i]->isSeparator()) {
      breaks << items.value(i + 1)->data().toInt();
    } else {
      books << items[i];
    }
  }
  QCOMPARE(breaks, (QList<int>{20, 39, 59, 66}));
  QCOMPARE(books.size(), 70);
  QCOMPARE(books.value(4)->text(), QStringLiteral("Deuteronomy"));
  // The window's own menu moves it.
  books.value(9)->trigger();
  // The tenth book starts after nine books of two verses, at 18.
  QCOMPARE(window->Position(), 18);
  // A map with fewer books leaves as many items and no stray bars.
  window->SwitchVersion(1);
  QCOMPARE(frame.gotoMenu.actions().size(), 5);
  // The same menu object is refilled. Separators count as actions, so five items means five books
  // and no bar, since every break lies beyond a fifth book.
  QCOMPARE(bookMenu->actions().size(), 5);
}

void TextWindowTest::closingDeactivatesAndLastWindowDisablesContextButtons() {
  TempDir dir;
  auto data = LoadFixtureData(dir, {kFiveBooks}, {Version("TST", "Test", 0, 0, NumberedVerses(150))});
  TestFrame frame;
  // A guarded pointer, because closing deletes the window and the checks below must see it become
  // null.
  QPointer<TextWindow> window = frame.Open(*data, 0, 0);
  QVERIFY(frame.itemsEnabled);
  QVERIFY(!vbl::ui::ChildWindows::LiveTextWindows(frame.area).empty());
  qobject_cast<QMdiSubWindow*>(window->parentWidget())->close();
  QVERIFY(!frame.itemsEnabled);
  // The deletion comes later, through the event loop, so this waits, while the items above must
  // already be disabled when close() returns.
  QTRY_VERIFY(window.isNull());
  QCOMPARE(frame.contextButtonsDisabled, 1);
  QVERIFY(vbl::ui::ChildWindows::LiveTextWindows(frame.area).empty());
}

void TextWindowTest::opensInTheMainFrame() {
  TempDir dir;
  auto data = LoadFixtureData(dir, {kFiveBooks},
                              {Version("AAA", "A first", 0, 0, NumberedVerses(150)),
                               Version("BBB", "B second", 0, 0, NumberedVerses(150))});
  vbl::ui::MainWindow frame(*data);
  vbl::ui::MainFrameLink::Install(frame);
  frame.SetSmartTiling(false);
  frame.resize(900, 700);
  frame.show();
  QVERIFY(QTest::qWaitForWindowExposed(&frame));
  auto* window = qobject_cast<TextWindow*>(frame.OpenVersionWindow(1, 12));
  QVERIFY(window);
  QCOMPARE(window->VersionSlot(), 1);
  QCOMPARE(window->Position(), 12);
  QCOMPARE(window->windowTitle(), QStringLiteral("B second [BBB]"));
  // System menu and minimise only.
  const Qt::WindowFlags flags = window->parentWidget()->windowFlags();
  QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
  // Only the end is compared, because the book name comes from the main window's own data and not
  // from the test frame's list. The status panel below is checked with a reference built the same
  // way.
  QVERIFY(Paragraphs(window).value(0).endsWith(kMark + QStringLiteral("text of verse 12 ")));
  QVERIFY(StartsBold(window->Pane()->document()->begin(), 5));
  QTRY_VERIFY(vbl::test::FrameItem(frame, "compareAction")->isEnabled());
  QCOMPARE(vbl::test::FrameMenu(frame, "goToBookMenu")->actions().size(), 5);
  const vbl::ui::UiText text(*data);
  QCOMPARE(frame.PanelText(3), text.Message(32) + QLatin1Char(' ') + text.Reference(0, 12));
  QCOMPARE(data->currentVerse, 12);
  // The frame's compare item reaches the window.
  vbl::test::FrameItem(frame, "compareAction")->trigger();
  QVERIFY(window->CompareMode());
  QCOMPARE(Paragraphs(window).value(0), QStringLiteral("BBB ") + kMark + "text of verse 12 ");
  QCOMPARE(Paragraphs(window).value(2), QStringLiteral("AAA ") + kMark + "text of verse 12 ");
  // Closing the frame closes the window first.
  QPointer<TextWindow> guard = window;
  // The window must be gone although nobody closed it directly; waiting lets a deferred deletion
  // run.
  frame.close();
  QTRY_VERIFY(guard.isNull());
}

void TextWindowTest::languageSwitchRenamesBooksAndKeepsThePlace() {
  TempDir dir;
  auto data = LoadFixtureData(dir, {kFiveBooks}, {Version("TST", "Test", 0, 0, NumberedVerses(150))});
  TestFrame frame;
  TextWindow* window = frame.Open(*data, 0, 31);
  QMenu* bookMenu = window->PopupMenu()->actions().value(4)->menu();
  // The new names must be in place before ApplyLanguage, which takes them from the frame for the
  // labels, the status text and both menus.
  frame.books = {"G\u00e9nesis", "\u00c9xodo", "Lev\u00edtico", "N\u00fameros", "Deuteronomio"};
  frame.gotoMenu.clear();  // the frame empties its menu before the windows refill it
  window->ApplyLanguage();
  QCOMPARE(window->Position(), 31);
  QCOMPARE(Paragraphs(window).value(0), QStringLiteral("\u00c9xodo 1:2 ") + kMark + "text of verse 31 ");
  QCOMPARE(window->StatusText(0), QStringLiteral("\u00c9xodo 1:2"));
  QCOMPARE(bookMenu->actions().value(1)->text(), QStringLiteral("\u00c9xodo"));
  // Still five: the window replaces the items of its own menu and does not add a second set.
  QCOMPARE(bookMenu->actions().size(), 5);
  QCOMPARE(frame.gotoMenu.actions().value(2)->text(), QStringLiteral("Lev\u00edtico"));
}

void TextWindowTest::popupItemsTakeTheirMessagesAndShortcuts() {
  TempDir dir;
  auto data = LoadFixtureData(dir, {kFiveBooks},
                              {Version("AAA", "A first", 0, 0, NumberedVerses(150)),
                               Version("BBB", "B second", 0, 0, NumberedVerses(150))});
  TestFrame frame;
  TextWindow* window = frame.Open(*data, 0, 0);
  // The popup from top to bottom. Adding or moving an entry shifts the indexes used here and in
  // other tests: 0 versions, 4 books, 13 Copy verse, 18 and 19 bookmarks, 22 bind notes.
  const struct {
    int message;  // -1: a separator
    const char* shortcut;
  } items[] = {{46, ""},       {47, "Ctrl+M"},   {200, "Ctrl+Shift+M"}, {-1, ""},   {51, ""},
               {202, "Ctrl+L"}, {205, "Alt+Left"}, {206, "Alt+Right"},       {17, "Ctrl+B"},
               {18, "Ctrl+F"}, {52, "Ctrl+D"},   {-1, ""},        {9, "Ctrl+Ins"}, {10, "Ctrl+C"},
               {150, "Ctrl+P"}, {295, "Ctrl+H"}, {296, ""},      {-1, ""},        {48, ""},        {49, ""},
               {-1, ""},
               {50, "Ctrl+Q"}, {53, ""},         {25, "Ctrl+F4"}};
  const QList<QAction*> actions = window->PopupMenu()->actions();
  QCOMPARE(actions.size(), int(std::size(items)));
  for (int i = 0; i < actions.size(); ++i) {
    if (items[i].message < 0) {
      QVERIFY2(actions[i]->isSeparator(), qPrintable(QString::number(i)));
      continue;
    }
    // The text of message 48 is left out because it is completed with the current reference, which
    // popupShowsBookmarksInTheWindowsMap checks.
    if (items[i].message != 48) QCOMPARE(actions[i]->text(), frame.Message(items[i].message));
    QCOMPARE(actions[i]->shortcut(), QKeySequence(QString::fromLatin1(items[i].shortcut)));
  }
  QVERIFY(actions[22]->isChecked());  // bind notes starts on
  // The version items: one per slot, Shift+n.
  const QList<QAction*> versions = actions[0]->menu()->actions();
  QCOMPARE(versions.size(), 2);
  QCOMPARE(versions[1]->text(), QStringLiteral("B second"));
  QCOMPARE(versions[1]->shortcut(), QKeySequence(QStringLiteral("Shift+2")));
  // The bookmark items: Ctrl+Shift+1 .. 9, 0 to set, Ctrl+1 .. 9, 0 to go.
  const QList<QAction*> set = actions[18]->menu()->actions();
  const QList<QAction*> go = actions[19]->menu()->actions();
  QCOMPARE(set.size(), 10);
  QCOMPARE(go.size(), 10);
  QCOMPARE(set[0]->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+1")));
  QCOMPARE(set[9]->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+0")));
  QCOMPARE(go[9]->shortcut(), QKeySequence(QStringLiteral("Ctrl+0")));
}

void TextWindowTest::popupShowsBookmarksInTheWindowsMap() {
  TempDir dir;
  std::vector<std::vector<int>> other = kFiveBooks;
  // Only Genesis 1 grows, so from Genesis 2:1 on, map 1 is a constant two verses ahead of map 0.
  other[0][0] = 12;
  auto data = LoadFixtureData(dir, {kFiveBooks, other},
                              {Version("AAA", "A first", 1, 0, NumberedVerses(152))});
  TestFrame frame;
  // Bookmarks are kept in map 0's numbers, whatever version the window that shows them has.
  frame.bookmarks[3] = 10;  // Genesis 2:1 in map 0
  TextWindow* window = frame.Open(*data, 0, 14);  // Genesis 2:3 in map 1
  // Called directly, as the texts are brought up to date when the menu is about to open and no
  // menu is shown here.
  window->OnPopupAboutToShow();
  const QList<QAction*> actions = window->PopupMenu()->actions();
  QCOMPARE(actions[18]->menu()->actions()[3]->text(), QStringLiteral("Genesis 2:1"));
  QCOMPARE(actions[19]->menu()->actions()[3]->text(), QStringLiteral("Genesis 2:1"));
  QCOMPARE(actions[18]->text(), QStringLiteral("Se&t bookmark for  Genesis 2:3"));
  window->GoToBookmark(3);
  // Bookmark 3 holds 10 in map 0, which is verse 12 in the window's map.
  QCOMPARE(window->Position(), 12);
  window->SetPosition(40);
  window->SetBookmark(9);
  // The way back: 40 in map 1 is Exodus 1:9 (32 + 8), which map 0 numbers 30 + 8 = 38.
  QCOMPARE(frame.bookmarks[9], 38);  // the current verse, in map 0
}

void TextWindowTest::activationEnablesOnlyTheActiveWindowsItems() {
  TempDir dir;
  auto data = LoadFixtureData(dir, {kFiveBooks}, {Version("TST", "Test", 0, 0, NumberedVerses(150))});
  TestFrame frame;
  TextWindow* first = frame.Open(*data, 0, 0);
  TextWindow* second = frame.Open(*data, 0, 60);
  const auto copyVerse = [](TextWindow* w) { return w->PopupMenu()->actions()[13]; };
  QVERIFY(copyVerse(second)->isEnabled());
  // Opening the second window made it the active one, so the first window's items must already be
  // off.
  QVERIFY(!copyVerse(first)->isEnabled());
  // The current verse follows the activated window.
  frame.Activate(first);
  QVERIFY(copyVerse(first)->isEnabled());
  QVERIFY(!copyVerse(second)->isEnabled());
  QCOMPARE(data->currentVerse, 0);
  frame.Activate(second);
  QCOMPARE(data->currentVerse, 60);
  QVERIFY(frame.itemsEnabled);

  // Tab, Shift+Tab, Left and Right go to the next or previous window.
  const auto activeWindow = [&] { return qobject_cast<TextWindow*>(frame.area->currentSubWindow()->widget()); };
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } keys[] = {{Qt::Key_Tab, Qt::NoModifier}, {Qt::Key_Tab, Qt::ShiftModifier},
              {Qt::Key_Right, Qt::NoModifier}, {Qt::Key_Left, Qt::NoModifier}};
  // With two windows, next and previous both lead to the other one, so each key must change the
  // active window. The position check makes sure the key was not also taken as a move within the
  // text.
  for (const auto& k : keys) {
    TextWindow* before = activeWindow();
    PressKey(before, k.key, k.modifiers);
    QVERIFY(activeWindow() != before);
    QCOMPARE(before->Position(), before == first ? 0 : 60);
  }
}

void TextWindowTest::boundNotesFollowTheActiveWindowsTopVerse() {
  TempDir dir;
  std::vector<std::vector<int>> other = kFiveBooks;
  other[0][0] = 12;
  auto data = LoadFixtureData(dir, {kFiveBooks, other},
                              {Version("AAA", "A first", 1, 0, NumberedVerses(152))});
  TestFrame frame;
  auto* bound = new FakeNotes;
  auto* unbound = new FakeNotes;
  unbound->bound = false;
  // The area's sub-window takes the widget as its child, so the test does not delete the notes
  // itself.
  frame.area->addSubWindow(bound)->show();
  frame.area->addSubWindow(unbound)->show();
  TextWindow* window = frame.Open(*data, 0, 0);
  // Genesis 2:1 is verse 12 of the window's map, verse 10 of map 0.
  window->SetPosition(12);
  // The notes get the verse converted to map 0, not the window's own number.
  QCOMPARE(bound->shown.back(), 10);
  QVERIFY(!bound->forced);
  QVERIFY(bound->marked > 0);
  QVERIFY(unbound->shown.empty());
  // Without bind notes, the notes stay where they are.
  window->ToggleBindNotes();
  QVERIFY(!frame.toggles[vbl::ui::FrameCommand::kBindNotes]);
  window->SetPosition(40);
  // If the notes still followed, the last entry would be 38, the number in map 0 of the window's
  // verse 40.
  QCOMPARE(bound->shown.back(), 10);
}

void TextWindowTest::utf8VersionsShowTheirScriptAloneAndBesideEightBitOnes() {
  TempDir dir;
  std::vector<std::string> english = NumberedVerses(150);
  english[0] = "In the beginning, caf\xE9";
  VersionFixture greek = Version("GRK", "Greek", 0, 0, NumberedVerses(150));
  // The encoding belongs to the version, so one data set can mix UTF-8 texts with eight-bit ones.
  greek.encoding = vbl::TextEncoding::kUtf8;
  greek.verses[0] = "Ἐν ἀρχῇ ἦν ὁ λόγος, [καὶ] ὁ λόγος";
  greek.verses[1] = "בְּרֵאשִׁית \xCE";  // a sequence cut at the end of the verse
  auto data = LoadFixtureData(dir, {kFiveBooks}, {Version("ENG", "English", 0, 0, english), greek});
  TestFrame frame;
  frame.compareList = {0, 1};
  TextWindow* window = frame.Open(*data, 1, 0);
  QCOMPARE(window->windowTitle(), QStringLiteral("Greek [GRK]"));
  QStringList p = Paragraphs(window);
  QCOMPARE(p.value(0), QStringLiteral("Genesis 1:1 ") + kMark + QStringLiteral("Ἐν ἀρχῇ ἦν ὁ λόγος, καὶ ὁ λόγος "));
  // The cut sequence becomes one replacement character, and the space before it and the rest of
  // the page stay intact.
  QCOMPARE(p.value(1), QStringLiteral("2 ") + kMark + QStringLiteral("בְּרֵאשִׁית \uFFFD "));
  // Verse starts are found as in any version: Page Down moves by the verses seen.
  QVERIFY(window->PageStep() >= 2);
  // Copy verse gives the text as it reads.
  QCOMPARE(vbl::ui::VerseTextOf(*data, window).value_or(QString()), QStringLiteral("Ἐν ἀρχῇ ἦν ὁ λόγος, καὶ ὁ λόγος\r\nBook 1 1:1"));

  // Compare mode: both scripts on one page.
  window->ToggleCompareMode();
  // Read again, because the earlier list is a copy of the page before the switch.
  p = Paragraphs(window);
  QCOMPARE(p.value(0), QStringLiteral("GRK ") + kMark + QStringLiteral("Ἐν ἀρχῇ ἦν ὁ λόγος, καὶ ὁ λόγος "));
  // The byte E9 still reads as é next to the Greek text, so each line is decoded by its own
  // version's encoding.
  QCOMPARE(p.value(2), QStringLiteral("ENG ") + kMark + QStringLiteral("In the beginning, café "));
}

QTEST_MAIN(TextWindowTest)
#include "textwindow_test.moc"
