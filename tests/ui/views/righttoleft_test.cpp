// A Hebrew version in a text window: its verses run right to left with the
// verse number at each verse's start (the right), in normal pages, compare
// pages and a column beside a left-to-right one; the caret verse, selection,
// Copy verse and Page Down work on it as on any other.
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>

#include "core/base/codepage.h"
#include "textwindowfixture.h"
#include "ui/copier/clipboardcommands.h"
#include "ui/views/richtextview.h"

using vbl::test::LoadFixtureData;
using vbl::test::TempDir;
using vbl::test::TestFrame;
using vbl::test::VersionFixture;
using vbl::ui::TextWindow;

namespace {

const std::vector<std::vector<int>> kBooks = {{12}, {14}};
// Words of Genesis 1:1, unpointed, and a verse's number in it, so that each
// verse reads differently: the Hebrew code page 1255 holds them.
const QString kWords = QString::fromUtf8("בראשית ברא אלהים את השמים ואת הארץ");

QString HebrewVerse(int i) { return kWords + QStringLiteral(" %1").arg(i); }

VersionFixture Version(const std::string& abbreviation, bool hebrew, const vbl::CodePage& codePage) {
  VersionFixture f;
  f.abbreviation = abbreviation;
  f.title = abbreviation + " title";
  for (int i = 0; i < 26; ++i) {
    f.verses.push_back(hebrew ? codePage.FromUtf8(HebrewVerse(i).toStdString())
                              : "In the beginning God created " + std::to_string(i));
  }
  return f;
}

struct Fixture {
  TempDir dir;
  vbl::CodePage hebrew{1255};
  std::unique_ptr<vbl::ProgramData> data =
      LoadFixtureData(dir, {kBooks}, {Version("ENG", false, hebrew), Version("HEB", true, hebrew)});
  TestFrame frame;
  Fixture() {
    data->codePage = hebrew;
    frame.compareList = {0, 1};
  }
  int Slot(const std::string& abbreviation) const {
    for (size_t i = 0; i < data->versions.size(); ++i) {
      if (data->versions[i]->Abbreviation() == abbreviation) return int(i);
    }
    return -1;
  }
};

// The left edge of the character at `position` of `pane`'s document.
int XAt(const vbl::ui::RichTextView* pane, int position) {
  QTextCursor cursor(pane->document());
  cursor.setPosition(position);
  return pane->cursorRect(cursor).x();
}

// Whether `block`, a verse paragraph ("label", the marker, the text), runs
// right to left with its label to the right of its text.
bool LabelStandsAtTheRight(const vbl::ui::RichTextView* pane, const QTextBlock& block) {
  const int marker = int(block.text().indexOf(QChar(0xA0)));
  if (marker < 1) return false;
  const int label = XAt(pane, block.position());
  const int text = XAt(pane, block.position() + marker + 3);
  return block.textDirection() == Qt::RightToLeft && label > text;
}

QTextBlock BlockContaining(const QTextDocument* doc, const QString& text) {
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
    if (b.text().contains(text)) return b;
  }
  return {};
}

}  // namespace

class RightToLeftTest final : public QObject {
  Q_OBJECT

 private slots:
  void everyVerseRunsRightToLeftWithItsNumberAtTheStart();
  void caretVerseSelectionCopyVerseAndPageDownWorkOnIt();
  void aHebrewColumnRunsRightToLeftBesideAnEnglishOne();
  void aComparePageMixesTheDirections();
};

void RightToLeftTest::everyVerseRunsRightToLeftWithItsNumberAtTheStart() {
  Fixture f;
  TextWindow* hebrew = f.frame.Open(*f.data, f.Slot("HEB"), 0);
  const QTextDocument* doc = hebrew->Pane()->document();
  int verses = 0;
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
    if (!b.text().contains(QChar(0xA0))) continue;
    QVERIFY2(LabelStandsAtTheRight(hebrew->Pane(), b), qPrintable(b.text()));
    ++verses;
  }
  QVERIFY(verses > 3);
  QVERIFY(doc->begin().text().contains(HebrewVerse(0)));
  // The English version beside it keeps its number at the left.
  TextWindow* english = f.frame.Open(*f.data, f.Slot("ENG"), 0);
  const QTextBlock first = english->Pane()->document()->begin();
  QCOMPARE(first.textDirection(), Qt::LeftToRight);
  QVERIFY(XAt(english->Pane(), first.position()) < XAt(english->Pane(), first.position() + 15));
}

void RightToLeftTest::caretVerseSelectionCopyVerseAndPageDownWorkOnIt() {
  Fixture f;
  TextWindow* window = f.frame.Open(*f.data, f.Slot("HEB"), 0);
  vbl::ui::RichTextView* pane = window->Pane();
  // A click into the words of the third verse (a verse a line; its start,
  // the number, at the right) makes it the caret verse.
  const QTextBlock third = BlockContaining(pane->document(), HebrewVerse(2));
  QVERIFY(third.isValid());
  QCOMPARE(third.layout()->lineCount(), 1);
  const QRect start = pane->cursorRect(QTextCursor(third));
  QTest::mouseClick(pane->viewport(), Qt::LeftButton, {}, start.center() - QPoint(60, 0));
  QTRY_COMPARE(window->StatusText(0), QStringLiteral("Genesis 1:3"));
  QCOMPARE(pane->textCursor().block(), third);
  QCOMPARE(window->CurrentVerse().verse, 2);
  QTextCursor cursor = pane->textCursor();
  // Copy verse takes the caret verse's text, as its letters.
  vbl::ui::CopyVerse(*f.data, window);
  QVERIFY2(QApplication::clipboard()->text().contains(HebrewVerse(2)),
           qPrintable(QApplication::clipboard()->text()));
  // A selection of the verse's words copies them in their logical order.
  cursor.setPosition(third.position() + int(third.text().indexOf(kWords)));
  cursor.setPosition(cursor.position() + int(kWords.size()), QTextCursor::KeepAnchor);
  pane->setTextCursor(cursor);
  vbl::ui::CopySelection(window);
  QCOMPARE(QApplication::clipboard()->text(), kWords);
  // Page Down: the verses shown move on by a page.
  pane->setTextCursor(QTextCursor(pane->document()));
  const int step = window->PageStep();
  QVERIFY(step > 1);
  QTest::keyClick(pane, Qt::Key_PageDown);
  QCOMPARE(window->Position(), step);
  QVERIFY(pane->document()->begin().text().contains(HebrewVerse(step)));
  QVERIFY(LabelStandsAtTheRight(pane, pane->document()->begin()));
}

void RightToLeftTest::aHebrewColumnRunsRightToLeftBesideAnEnglishOne() {
  Fixture f;
  TextWindow* window = f.frame.Open(*f.data, f.Slot("ENG"), 0);
  window->ToggleParallelColumns();
  QTextCursor at(window->Pane()->document());
  at.movePosition(QTextCursor::NextBlock);
  QTextTable* table = at.currentTable();
  QVERIFY(table);
  const int englishColumn = 0, hebrewColumn = 1;
  for (int row = 1; row < std::min(table->rows(), 5); ++row) {
    const QTextBlock hebrew = table->cellAt(row, hebrewColumn).firstCursorPosition().block();
    QVERIFY2(hebrew.text().contains(HebrewVerse(row - 1)), qPrintable(hebrew.text()));
    QVERIFY(LabelStandsAtTheRight(window->Pane(), hebrew));
    const QTextBlock english = table->cellAt(row, englishColumn).firstCursorPosition().block();
    QCOMPARE(english.textDirection(), Qt::LeftToRight);
  }
  // The caret in a Hebrew cell is that version's verse.
  window->Pane()->setTextCursor(table->cellAt(3, hebrewColumn).lastCursorPosition());
  QCOMPARE(window->CurrentVerse().slot, f.Slot("HEB"));
  QCOMPARE(window->CurrentVerse().verse, 2);
}

void RightToLeftTest::aComparePageMixesTheDirections() {
  Fixture f;
  TextWindow* window = f.frame.Open(*f.data, f.Slot("ENG"), 4);
  window->ToggleCompareMode();
  const QTextDocument* doc = window->Pane()->document();
  const QTextBlock hebrew = BlockContaining(doc, HebrewVerse(4));
  const QTextBlock english = BlockContaining(doc, QStringLiteral("created 4"));
  QVERIFY(hebrew.isValid() && english.isValid());
  QVERIFY(LabelStandsAtTheRight(window->Pane(), hebrew));
  QCOMPARE(english.textDirection(), Qt::LeftToRight);
}

QTEST_MAIN(RightToLeftTest)
#include "righttoleft_test.moc"
