/*
 * Checks the two steps from a key press to a new position in a text pane. PaneMoveOf turns a key
 * and its modifiers into a move, and PaneMoveTarget turns a move into a verse number, or into
 * nothing when the move does not lead to a verse. The first is checked row by row from a data
 * table, the second on a small verse map.
 */
#include "ui/views/panekeymap.h"

#include <QtTest>

#include "core/maps/versemap.h"
#include "core/maps/versenavigation.h"
#include "support/fixturewriter.h"

// Lets the test table hold a PaneMove in a column. The macro has to stand outside any namespace,
// hence the full name.
Q_DECLARE_METATYPE(vbl::ui::PaneMove)

namespace vbl::ui {

class PaneKeyMapTest final : public QObject {
  Q_OBJECT

 private slots:
  void keysMakeTheirMoves_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<PaneMove>("move");
    // The cells must have exactly the column's type. A bare Qt::NoModifier is a single enum value,
    // not the flags type, so it is converted here; the keys are cast to int for the same reason.
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers alt = Qt::AltModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    QTest::newRow("up") << int(Qt::Key_Up) << none << PaneMove::kVerseUp;
    // Keys of the numeric keypad arrive with an extra modifier, which must not change the move.
    QTest::newRow("keypad down") << int(Qt::Key_Down) << Qt::KeyboardModifiers(Qt::KeypadModifier) << PaneMove::kVerseDown;
    QTest::newRow("page down") << int(Qt::Key_PageDown) << none << PaneMove::kPageDown;
    QTest::newRow("ctrl page down") << int(Qt::Key_PageDown) << ctrl << PaneMove::kNextChapter;
    QTest::newRow("keypad ctrl page up") << int(Qt::Key_PageUp) << (ctrl | Qt::KeypadModifier) << PaneMove::kPreviousChapter;
    QTest::newRow("alt page down") << int(Qt::Key_PageDown) << alt << PaneMove::kNextBook;
    QTest::newRow("alt page up") << int(Qt::Key_PageUp) << alt << PaneMove::kPreviousBook;
    // Ctrl and Alt together are neither a chapter nor a book.
    QTest::newRow("ctrl alt page up") << int(Qt::Key_PageUp) << (ctrl | alt) << PaneMove::kPageUp;
    QTest::newRow("home") << int(Qt::Key_Home) << ctrl << PaneMove::kFirstVerse;
    QTest::newRow("end") << int(Qt::Key_End) << none << PaneMove::kLastVerse;
    QTest::newRow("tab") << int(Qt::Key_Tab) << none << PaneMove::kNextWindow;
    // Shift+Tab can arrive as Tab or as Backtab, so both forms are covered.
    QTest::newRow("shift tab") << int(Qt::Key_Tab) << shift << PaneMove::kPreviousWindow;
    QTest::newRow("backtab") << int(Qt::Key_Backtab) << shift << PaneMove::kPreviousWindow;
    QTest::newRow("left") << int(Qt::Key_Left) << none << PaneMove::kPreviousWindow;
    QTest::newRow("ctrl right") << int(Qt::Key_Right) << ctrl << PaneMove::kNextWindow;
    QTest::newRow("alt left") << int(Qt::Key_Left) << alt << PaneMove::kBack;
    QTest::newRow("alt right") << int(Qt::Key_Right) << alt << PaneMove::kForward;
    // Shift takes Alt+Left out of the history moves: it changes window, as plain Left does.
    QTest::newRow("alt shift left") << int(Qt::Key_Left) << (alt | shift) << PaneMove::kPreviousWindow;
    QTest::newRow("back key") << int(Qt::Key_Back) << none << PaneMove::kBack;
    QTest::newRow("forward key") << int(Qt::Key_Forward) << none << PaneMove::kForward;
    QTest::newRow("a letter") << int(Qt::Key_X) << none << PaneMove::kNone;
  }
  void keysMakeTheirMoves() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(PaneMove, move);
    QCOMPARE(PaneMoveOf(key, modifiers), move);
  }

  void onlyPositionMovesHaveATarget() {
    // Two books of two chapters of three verses: verses 0 .. 11.
    const VerseMap map = VerseMap::FromBytes(test::MapBytes({{3, 3}, {3, 3}}), "test.map");
    const VerseNavigation navigation(map);
    // Verse 4 is the middle verse of book 1 chapter 2, which holds verses 3 to 5.
    const PaneScroll scroll{4, 0, 11, 1, 5};
    // A page is 5 verses here: 4 + 5 = 9, and 4 - 5 = -1, which shows that the target is not held
    // to the first verse. The next chapter and the next book both start at 6. Book 1 has no book
    // before it, so that move has no target.
    const std::pair<PaneMove, std::optional<int>> cases[] = {
        {PaneMove::kVerseUp, 3},         {PaneMove::kVerseDown, 5},      {PaneMove::kPageUp, -1},
        {PaneMove::kPageDown, 9},        {PaneMove::kNextChapter, 6},    {PaneMove::kPreviousChapter, 0},
        {PaneMove::kNextBook, 6},        {PaneMove::kPreviousBook, std::nullopt},
        {PaneMove::kFirstVerse, 0},      {PaneMove::kLastVerse, 11},     {PaneMove::kNextWindow, std::nullopt},
        {PaneMove::kBack, std::nullopt}, {PaneMove::kNone, std::nullopt}};
    for (const auto& [move, target] : cases) QCOMPARE(PaneMoveTarget(move, scroll, navigation), target);
  }
};

}  // namespace vbl::ui

QTEST_MAIN(vbl::ui::PaneKeyMapTest)
#include "panekeymap_test.moc"
