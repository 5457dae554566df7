// A text window's jumps: the history that Back and Forward step along (keys,
// mouse buttons, the popup), the reference box that jumps to a typed
// reference, and Left and Right, which still change windows without Alt.
#include <QAbstractItemView>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>

#include "core/lang/languagefile.h"
#include "textwindowfixture.h"
#include "ui/views/referencefield.h"
#include "ui/views/richtextview.h"

using vbl::test::LoadFixtureData;
using vbl::test::NumberedVerses;
using vbl::test::PressKey;
using vbl::test::TempDir;
using vbl::test::TestFrame;
using vbl::test::VersionFixture;
using vbl::ui::TextWindow;

namespace {

// Five books of three chapters of ten verses: 150 verses.
const std::vector<std::vector<int>> kFiveBooks(5, std::vector<int>(3, 10));

// The verse count has to match the total of the chosen map: 150 for kFiveBooks, 151 once a chapter
// gains a verse.
VersionFixture Version(std::string abbreviation, int map, int verses) {
  VersionFixture f;
  f.abbreviation = abbreviation;
  f.title = abbreviation + " title";
  f.mapNumber = map;
  f.verses = NumberedVerses(verses);
  return f;
}

// The five books with English names to type, and their recognition lists.
std::unique_ptr<vbl::ProgramData> LoadFiveBooksInEnglish(const TempDir& dir) {
  dir.Write("english.lng",
            vbl::LanguageFileBytes({"English",
                                    {"Gen", "Ex", "Lev", "Num", "Deut"},
                                    {"Genesis", "Exodus", "Leviticus", "Numbers", "Deuteronomy"},
                                    {"&File"}}));
  auto data = LoadFixtureData(dir, {kFiveBooks}, {Version("TST", 0, 150)});
  std::vector<vbl::VblError> dropped;
  data->languages.ScanLanguages(dir.Path(), data->codePage, "English", dropped);
  data->languages.LoadRecognitionLists(dropped);
  return data;
}

}  // namespace

class TextWindowJumpsTest final : public QObject {
  Q_OBJECT

 private slots:
  void backReturnsToWhereTheReaderWasAndForwardUndoesIt();
  void aNewJumpAfterGoingBackDropsTheForwardPart();
  void mouseButtonsAndPlatformKeysStepTooAndScrollingIsNoJump();
  void leftAndRightWithoutAltStillChangeWindows();
  void stepsLandRightAfterAVersionSwitch();
  void referenceBoxJumpsToATypedReference();
  void referenceBoxSaysInPlaceWhenItCannotRead();
  void referenceBoxOffersTheBooksThatBeginWithWhatIsTyped();
};

// Follows one history through 3, 60 and 140, with some scrolling in between. Leaving a place
// stores the position at that moment, so the middle entry becomes 62 and not the 60 that the jump
// landed on.
void TextWindowJumpsTest::backReturnsToWhereTheReaderWasAndForwardUndoesIt() {
  TempDir dir;
  auto data = LoadFixtureData(dir, {kFiveBooks}, {Version("TST", 0, 150)});
  TestFrame frame;
  TextWindow* window = frame.Open(*data, 0, 3);
  // Opening at a verse is not a jump, so neither direction is enabled yet.
  QCOMPARE(frame.history, std::make_pair(false, false));
  // The argument is the zero-based book, and two books of 30 verses lie before it.
  window->GoToBook(2);  // book 3: verse 60
  QCOMPARE(window->Position(), 60);
  QCOMPARE(frame.history, std::make_pair(true, false));
  // Line scrolling moves the position by one verse a press without adding an entry.
  PressKey(window, Qt::Key_Down);
  PressKey(window, Qt::Key_Down);
  QCOMPARE(window->Position(), 62);
  PressKey(window, Qt::Key_Left, Qt::AltModifier);
  QCOMPARE(window->Position(), 3);
  QCOMPARE(frame.history, std::make_pair(false, true));
  // Forward comes back to where the reader had scrolled on to.
  PressKey(window, Qt::Key_Right, Qt::AltModifier);
  QCOMPARE(window->Position(), 62);
  // A bookmark is a jump as well.
  frame.bookmarks[4] = 140;
  window->GoToBookmark(4);
  QCOMPARE(window->Position(), 140);
  window->GoBack();
  QCOMPARE(window->Position(), 62);
  window->GoBack();
  QCOMPARE(window->Position(), 3);
}

// The places visited are 0, 30 and 90. Going back to 30 and jumping to 120 leaves 0, 30 and 120,
// with 90 gone.
void TextWindowJumpsTest::aNewJumpAfterGoingBackDropsTheForwardPart() {
  TempDir dir;
  auto data = LoadFixtureData(dir, {kFiveBooks}, {Version("TST", 0, 150)});
  TestFrame frame;
  TextWindow* window = frame.Open(*data, 0, 0);
  window->JumpTo(30);
  window->JumpTo(90);
  window->GoBack();
  QCOMPARE(window->Position(), 30);
  window->JumpTo(120);
  // Forward is off again although 90 was ahead a moment ago, which shows that the jump cut that
  // part away.
  QCOMPARE(frame.history, std::make_pair(true, false));
  window->GoForward();  // nothing ahead: stays
  QCOMPARE(window->Position(), 120);
  window->GoBack();
  QCOMPARE(window->Position(), 30);
  window->GoBack();
  QCOMPARE(window->Position(), 0);
  // Alt+Left with nothing behind stays in the window and in place.
  PressKey(window, Qt::Key_Left, Qt::AltModifier);
  QCOMPARE(window->Position(), 0);
}

// Scrolling keys must leave the history empty, yet the place they reach is what Back returns to
// after the next jump.
void TextWindowJumpsTest::mouseButtonsAndPlatformKeysStepTooAndScrollingIsNoJump() {
  TempDir dir;
  auto data = LoadFixtureData(dir, {kFiveBooks}, {Version("TST", 0, 150)});
  TestFrame frame;
  TextWindow* window = frame.Open(*data, 0, 0);
  PressKey(window, Qt::Key_PageDown);
  PressKey(window, Qt::Key_PageDown, Qt::ControlModifier);
  // End reaches the last verse, 149 of the indices 0 to 149. The jump to 50 leaves from there, so
  // Back gives 149 and not the opening verse 0.
  PressKey(window, Qt::Key_End);
  QCOMPARE(window->History().Size(), 0);
  window->JumpTo(50);
  // Mouse events in a scroll area arrive at its viewport, so the clicks are sent there and not to
  // the pane itself.
  QWidget* viewport = window->Pane()->viewport();
  QTest::mouseClick(viewport, Qt::BackButton, Qt::NoModifier, QPoint(10, 10));
  QCOMPARE(window->Position(), 149);
  QTest::mouseClick(viewport, Qt::ForwardButton, Qt::NoModifier, QPoint(10, 10));
  QCOMPARE(window->Position(), 50);
  PressKey(window, Qt::Key_Back);
  QCOMPARE(window->Position(), 149);
  PressKey(window, Qt::Key_Forward);
  QCOMPARE(window->Position(), 50);
}

// Guards the plain, Ctrl and Shift forms of Left against being taken over by the history keys.
// With two windows open, a change of window can only lead to the other one.
void TextWindowJumpsTest::leftAndRightWithoutAltStillChangeWindows() {
  TempDir dir;
  auto data = LoadFixtureData(dir, {kFiveBooks}, {Version("TST", 0, 150)});
  TestFrame frame;
  TextWindow* first = frame.Open(*data, 0, 0);
  TextWindow* second = frame.Open(*data, 0, 0);
  QCOMPARE(frame.area->activeSubWindow()->widget(), second);
  for (Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::NoModifier),
                                          Qt::KeyboardModifiers(Qt::ControlModifier),
                                          Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
    // Read anew on each pass, because the previous key press has moved activation to the other
    // window.
    TextWindow* active = qobject_cast<TextWindow*>(frame.area->activeSubWindow()->widget());
    PressKey(active, Qt::Key_Left, modifiers);
    QVERIFY(frame.area->activeSubWindow()->widget() != active);
  }
  TextWindow* active = qobject_cast<TextWindow*>(frame.area->activeSubWindow()->widget());
  // No jump was made, so Alt+Right has nowhere to go; it must not fall through to the window
  // change that Right does without Alt.
  PressKey(active, Qt::Key_Right, Qt::AltModifier);
  QCOMPARE(frame.area->activeSubWindow()->widget(), active);
  Q_UNUSED(first);
}

void TextWindowJumpsTest::stepsLandRightAfterAVersionSwitch() {
  // Map 1 has one verse more in book 1 chapter 1, so every later verse
  // number is one higher there.
  TempDir dir;
  // A copy, so that the shared constant keeps its 150 verses for map 0.
  std::vector<std::vector<int>> longer = kFiveBooks;
  longer[0][0] = 11;
  auto data = LoadFixtureData(dir, {kFiveBooks, longer}, {Version("AAA", 0, 150), Version("BBB", 1, 151)});
  TestFrame frame;
  TextWindow* window = frame.Open(*data, 0, 40);  // book 2 1:1 in map 0
  window->JumpTo(100);
  window->SwitchVersion(1);
  // The switch keeps the passage and not the number: 100 in map 0 is 101 in map 1.
  QCOMPARE(window->Position(), 101);
  // The stored place was recorded as 40 under map 0. It has to be converted as well, or Back would
  // land one verse early.
  window->GoBack();
  QCOMPARE(window->Position(), 41);  // book 2 1:1 in map 1
}

void TextWindowJumpsTest::referenceBoxJumpsToATypedReference() {
  TempDir dir;
  auto data = LoadFiveBooksInEnglish(dir);
  TestFrame frame;
  TextWindow* window = frame.Open(*data, 0, 5);
  // Ctrl+L reaches the box from the text.
  PressKey(window, Qt::Key_L, Qt::ControlModifier);
  QLineEdit* edit = window->ReferenceBox()->Edit();
  QTRY_VERIFY(edit->hasFocus());
  QTest::keyClicks(edit, QStringLiteral("lev 2:4"));
  QTest::keyClick(edit, Qt::Key_Return);
  QCOMPARE(window->Position(), 73);  // Leviticus 2:4
  QVERIFY(edit->text().isEmpty());
  QVERIFY(window->Pane()->hasFocus());
  // A chapter alone goes to its first verse; numbers alone stay in the book.
  window->ReferenceBox()->Activate();
  QTest::keyClicks(edit, QStringLiteral("Numbers 3"));
  QTest::keyClick(edit, Qt::Key_Return);
  QCOMPARE(window->Position(), 110);
  window->ReferenceBox()->Activate();
  QTest::keyClicks(edit, QStringLiteral("2:7"));
  QTest::keyClick(edit, Qt::Key_Return);
  QCOMPARE(window->Position(), 106);  // Numbers 2:7
  // Each was a jump.
  window->GoBack();
  QCOMPARE(window->Position(), 110);
  window->GoBack();
  window->GoBack();
  QCOMPARE(window->Position(), 5);
}

// An unreadable entry must change neither position nor history. The box shows its message and
// keeps the typed text until it is edited.
void TextWindowJumpsTest::referenceBoxSaysInPlaceWhenItCannotRead() {
  TempDir dir;
  auto data = LoadFixtureData(dir, {kFiveBooks}, {Version("TST", 0, 150)});
  TestFrame frame;
  TextWindow* window = frame.Open(*data, 0, 7);
  vbl::ui::ReferenceField* box = window->ReferenceBox();
  // The second text is the start of the message; the box adds a space and what was typed.
  box->SetTexts(QStringLiteral("Reference"), QStringLiteral("Not a reference:"));
  box->Activate();
  QTest::keyClicks(box->Edit(), QStringLiteral("hello 3"));
  QTest::keyClick(box->Edit(), Qt::Key_Return);
  QCOMPARE(window->Position(), 7);
  QCOMPARE(window->History().Size(), 0);
  QCOMPARE(box->Message(), QStringLiteral("Not a reference: hello 3"));
  QCOMPARE(box->Edit()->text(), QStringLiteral("hello 3"));  // kept, to mend
  // The next edit takes the message away; Escape hands the text back.
  QTest::keyClick(box->Edit(), Qt::Key_Backspace);
  QVERIFY(box->Message().isEmpty());
  QTest::keyClick(box->Edit(), Qt::Key_Escape);
  QVERIFY(window->Pane()->hasFocus());
}

// Typing the start of a book name offers the books it begins; a chosen one
// goes into the box with a blank after it, ready for the chapter.
void TextWindowJumpsTest::referenceBoxOffersTheBooksThatBeginWithWhatIsTyped() {
  TempDir dir;
  auto data = LoadFiveBooksInEnglish(dir);
  TestFrame frame;
  TextWindow* window = frame.Open(*data, 0, 5);
  window->ReferenceBox()->Activate();
  QLineEdit* edit = window->ReferenceBox()->Edit();
  QTRY_VERIFY(edit->hasFocus());
  QTest::keyClicks(edit, QStringLiteral("nu"));
  QCompleter* completer = edit->completer();
  QVERIFY(completer != nullptr);
  QTRY_VERIFY(completer->popup()->isVisible());
  QCOMPARE(completer->completionCount(), 1);
  QCOMPARE(completer->currentCompletion(), QStringLiteral("Numbers"));
  QTest::keyClick(completer->popup(), Qt::Key_Down);
  QTest::keyClick(completer->popup(), Qt::Key_Return);
  QTRY_COMPARE(edit->text(), QStringLiteral("Numbers "));
  QCOMPARE(window->Position(), 5);  // a name alone is no jump
}

// Supplies main with an application object. The moc output is included below because the Q_OBJECT
// class is declared in a source file and not in a header.
QTEST_MAIN(TextWindowJumpsTest)
#include "textwindowjumps_test.moc"
