#include "ui/views/richtextview.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <string>

#include "core/base/codepage.h"
#include "core/pages/pagebuilder.h"
#include "core/rtf/textbounds.h"
#include "ui/app/readablecolour.h"
#include "ui/support/boundedwidgetrun.h"
#include "ui/support/versepage.h"

using vbl::ui::RichTextView;

class RichTextViewTest final : public QObject {
  Q_OBJECT

 private slots:
  void loadsParagraphsRunsAndIndents();
  void aRightToLeftParagraphHasItsStartAndIndentsAtTheRight();
  void linesAreDisplayLinesAfterWrap();
  void goToLineClampsAndPutsTheCaretAtTheLineStart();
  void hiddenPaneHasNoCapacity();
  void capacityIsTheWholeLinesThatFit_data();
  void capacityIsTheWholeLinesThatFit();
  void appendingAVerseGivesTheSameDocumentAsLoadingThePage();
  void hostileDocumentsAreShownCutAndBreakable_data();
  void hostileDocumentsAreShownCutAndBreakable();
  void aLongLineKeepsTheParagraphBound();
  void lazilyLaidOutPaneAnswersAsAWhollyLaidOutOne();
  void lazyLayoutReachesTheEndFromTheEventLoop();
  void highlightStaysReadableOnThePalette_data();
  void highlightStaysReadableOnThePalette();
};

void RichTextViewTest::loadsParagraphsRunsAndIndents() {
  vbl::CodePage codePage(1252);
  RichTextView pane(codePage);
  // The literal is split after \xA0 because a hex escape takes in every hex digit that follows,
  // and c, a and f are all hex digits. Code page 1252 turns the bytes A0 and E9 into U+00A0 and
  // U+00E9.
  pane.LoadRtf("{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Serif;}}\\pard\\li60\\ri60\\f0\\fs24 "
               "{\\b Ref} \xA0" "caf\xE9 {\\i it} \\par next\\line two}");
  QTextDocument* doc = pane.document();
  QCOMPARE(doc->blockCount(), 2);
  QCOMPARE(doc->begin().text(), QStringLiteral("Ref \u00A0caf\u00E9 it "));
  // \line stays inside its paragraph as U+2028, which is why the document has two blocks and not
  // three.
  QCOMPARE(doc->begin().next().text(), QStringLiteral("next\u2028two"));
  const QTextBlock first = doc->begin();
  // \li60 is 60 twips, or 3 points, which makes 4 pixels at 96 dpi; a margin above 3.0 shows that
  // the value was converted to pixels.
  QVERIFY(first.blockFormat().leftMargin() > 3.0);
  QVERIFY(first.blockFormat().rightMargin() > 3.0);
  int bold = 0, italic = 0;
  for (auto it = first.begin(); !it.atEnd(); ++it) {
    const QTextFragment f = it.fragment();
    if (f.charFormat().fontWeight() == QFont::Bold) bold += f.length();
    if (f.charFormat().fontItalic()) italic += f.length();
    // \fs counts half-points, so \fs24 is 12 points, and the bold and italic runs must inherit it
    // from outside their groups.
    QCOMPARE(f.charFormat().fontPointSize(), 12.0);
  }
  QCOMPARE(bold, 3);
  QCOMPARE(italic, 2);
}

// A results page of a Hebrew version: the hanging indent of its hits is at
// the right, where each hit's reference starts.
void RichTextViewTest::aRightToLeftParagraphHasItsStartAndIndentsAtTheRight() {
  vbl::CodePage codePage(1252);
  RichTextView pane(codePage);
  vbl::PageFont font;
  font.rightToLeft = true;
  font.encoding = vbl::TextEncoding::kUtf8;
  pane.LoadRtf(vbl::ResultsPageHeader(font, 255) + "{\\b Genesis 1:1} \u00A0\u05D1\u05E8\u05D0 \\par }",
               vbl::TextEncoding::kUtf8);
  const QTextBlock block = pane.document()->begin();
  QCOMPARE(block.text(), QStringLiteral("Genesis 1:1 \u00A0\u05D1\u05E8\u05D0 "));
  QCOMPARE(block.blockFormat().layoutDirection(), Qt::RightToLeft);
  QVERIFY(block.blockFormat().rightMargin() > 3 * block.blockFormat().leftMargin());
  QVERIFY(block.blockFormat().textIndent() < 0);
}

void RichTextViewTest::linesAreDisplayLinesAfterWrap() {
  vbl::CodePage codePage(1252);
  RichTextView pane(codePage);
  pane.resize(200, 300);
  pane.show();
  QVERIFY(QTest::qWaitForWindowExposed(&pane));
  std::string longText;
  for (int i = 0; i < 40; ++i) longText += "word" + std::to_string(i) + " ";
  pane.LoadRtf("{\\rtf1 short\\par " + longText + "\\par last}");
  const int lines = pane.LineCount();
  QVERIFY(lines > 4);  // the long paragraph wraps over several lines
  QCOMPARE(pane.LineText(0), QStringLiteral("short"));
  QCOMPARE(pane.LineText(lines - 1), QStringLiteral("last"));
  QVERIFY(pane.LineText(1).startsWith(QStringLiteral("word0 ")));
  // One past the last line is a permitted question and gives an empty string.
  QVERIFY(pane.LineText(lines).isEmpty());

  const int capacity = pane.VisibleLineCapacity();
  QVERIFY(capacity > 0);
  QCOMPARE(pane.VisibleLineCount(), std::min(capacity, lines));

  // Caret line and column inside the wrapped paragraph: 3 characters into line 2.
  const QTextBlock wrapped = pane.document()->findBlockByNumber(1);
  QTextCursor cursor(pane.document());
  cursor.setPosition(wrapped.position() + int(pane.LineText(1).size()) + 3);
  pane.setTextCursor(cursor);
  QCOMPARE(pane.CaretLine(), 2);
  QCOMPARE(pane.CaretColumn(), 3);
}

void RichTextViewTest::goToLineClampsAndPutsTheCaretAtTheLineStart() {
  vbl::CodePage codePage(1252);
  RichTextView pane(codePage);
  pane.resize(300, 200);
  pane.show();
  QVERIFY(QTest::qWaitForWindowExposed(&pane));
  pane.LoadRtf("{\\rtf1 a\\par bb\\par ccc}");
  const struct {
    int asked;
    int line;
    int position;
  } cases[] = {{0, 0, 0}, {1, 1, 2}, {2, 2, 5}, {7, 2, 5}, {-3, 0, 0}};
  for (const auto& c : cases) {
    pane.GoToLine(c.asked);
    QCOMPARE(pane.CaretLine(), c.line);
    QCOMPARE(pane.CaretColumn(), 0);
    QCOMPARE(pane.textCursor().position(), c.position);
    QVERIFY(!pane.textCursor().hasSelection());
  }
}

void RichTextViewTest::capacityIsTheWholeLinesThatFit_data() {
  QTest::addColumn<int>("points");
  QTest::addColumn<int>("lines");
  // Each size is tried with 200 lines, more than the pane can hold, and with two, which leave most
  // of it empty. The capacity has to come from the line pitch and not from how many lines the
  // document has.
  for (int points : {8, 10, 12, 14, 18, 24, 36}) {
    QTest::addRow("%d pt, pane filled", points) << points << 200;
    QTest::addRow("%d pt, two lines", points) << points << 2;
  }
}

void RichTextViewTest::capacityIsTheWholeLinesThatFit() {
  QFETCH(int, points);
  QFETCH(int, lines);
  vbl::CodePage codePage(1252);
  RichTextView pane(codePage);
  // Without a scroll bar the viewport has the same width for 200 lines as for two.
  pane.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  pane.resize(300, 851);
  pane.show();
  QVERIFY(QTest::qWaitForWindowExposed(&pane));
  // \fs takes half-points, so 12 pt is written as \fs24. The bold number in front of the regular
  // text puts both weights on every line, and the pitch has to allow for both.
  std::string rtf = "{\\rtf1{\\fonttbl{\\f0 Liberation Serif;}}\\f0\\fs" + std::to_string(2 * points) + " ";
  for (int i = 0; i < lines; ++i) rtf += "{\\b " + std::to_string(i) + "} line \\par ";
  pane.LoadRtf(rtf + "}");
  // The pitch the document really places its lines at.
  const int pitch = vbl::test::LinePitch(pane);
  const int viewport = pane.viewport()->height();
  const int capacity = pane.VisibleLineCapacity();
  // The two checks together pin the capacity to the viewport height divided by the pitch, rounded
  // down. With a pitch of 20 px in 845 px the answer must be 42: 42 lines take 840 px, and 43
  // would take 860.
  QVERIFY2(capacity * pitch <= viewport, qPrintable(QStringLiteral("%1 lines of %2 px in %3 px").arg(capacity).arg(pitch).arg(viewport)));
  QVERIFY2((capacity + 1) * pitch > viewport, qPrintable(QStringLiteral("%1 lines of %2 px in %3 px").arg(capacity).arg(pitch).arg(viewport)));
}

void RichTextViewTest::hiddenPaneHasNoCapacity() {
  vbl::CodePage codePage(1252);
  RichTextView pane(codePage);
  pane.LoadRtf("{\\rtf1 a\\par b}");
  // The capacity is -1 while the pane is hidden, but the visible count is 0, so it is not simply
  // the smaller of capacity and line count as it is in a shown pane.
  QCOMPARE(pane.VisibleLineCapacity(), -1);
  QCOMPARE(pane.VisibleLineCount(), 0);
}

void RichTextViewTest::appendingAVerseGivesTheSameDocumentAsLoadingThePage() {
  vbl::CodePage codePage(1252);
  vbl::PageBuilder page{vbl::PageFont{}};
  RichTextView whole(codePage);
  RichTextView grown(codePage);
  page.AppendVerse("Genesis 1:30", 30, "And to every [beast]");
  page.AppendVerse("Genesis 1:31", 31, "very good");
  // From here on `grown` receives only the fragment of the newest verse. LastVerseRtf has to be
  // read right after its AppendVerse, because the next verse replaces it.
  grown.LoadRtf(page.Rtf());
  // The bracket is left open on purpose: if its italics ran on into Genesis 2:2, the page loaded
  // whole would differ from the one that got this verse as a fragment of its own.
  page.AppendVerse("Genesis 2:1", 1, "Thus the [heavens");
  grown.AppendRtf(page.LastVerseRtf());
  page.AppendVerse("Genesis 2:2", 2, "And on the seventh day");
  grown.AppendRtf(page.LastVerseRtf());
  whole.LoadRtf(page.Rtf());
  QCOMPARE(grown.document()->blockCount(), 6);
  // The HTML carries character and paragraph formats as well as text, so a fragment that loses the
  // page's font or indents fails here too.
  QCOMPARE(grown.document()->toHtml(), whole.document()->toHtml());
}

namespace {

std::string Repeat(std::string_view piece, size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// What the pane's document breaks of the text bounds, one line each; empty
// when every paragraph is within the bounds, no stretch goes without a break
// for longer than the layout copes with, and the end carries the cut mark.
std::string BoundViolations(const RichTextView& pane) {
  std::string violations;
  const QString mark = QString::fromLatin1(vbl::kCutMark);
  if (!pane.document()->lastBlock().text().endsWith(mark)) violations += "no cut mark at the end\n";
  if (size_t(pane.document()->blockCount()) > vbl::kMaxParagraphs) violations += "too many paragraphs\n";
  for (QTextBlock block = pane.document()->begin(); block.isValid(); block = block.next()) {
    const QString text = block.text();
    qsizetype unbroken = 0;
    qsizetype longest = 0;
    qsizetype breaks = 0;
    for (const QChar c : text) {
      // A break ends the current stretch, so "abc de" has a longest stretch of 3. Breaks are also
      // left out of the length below, because the view adds break opportunities to the text and
      // they must not count against the paragraph bound.
      const bool isBreak = c.isSpace() || c == QChar(RichTextView::kBreakOpportunity);
      breaks += isBreak ? 1 : 0;
      unbroken = isBreak ? 0 : unbroken + 1;
      longest = std::max(longest, unbroken);
    }
    if (size_t(text.size() - breaks) > vbl::kMaxParagraphBytes + mark.size()) violations += "paragraph too long\n";
    // The cut mark may follow directly on a full stretch, so its length is allowed on top of the
    // bound.
    if (size_t(longest) > vbl::kMaxUnbrokenStretch + mark.size()) violations += "stretch without a break\n";
  }
  // Asking for the line count lays the document out to its end, which brings the costly part under
  // the limits of the bounded run.
  if (pane.LineCount() < 1) violations += "not laid out\n";
  return violations;
}

}  // namespace

// A verse, an article or a page of hostile shape (one long line without
// breaks, runs or paragraphs by the hundred thousand), loaded or appended,
// reaches the layout cut, marked and with break opportunities. Each case
// runs in a child under a memory and time limit, so an unbounded layout
// fails it instead of freezing the run.
void RichTextViewTest::hostileDocumentsAreShownCutAndBreakable_data() {
  QTest::addColumn<QByteArray>("rtf");
  QTest::addColumn<bool>("append");
  const std::string line(1 << 20, 'x');
  // With no {\rtf1 header the input is taken as plain text.
  QTest::newRow("1 MB line") << QByteArray::fromStdString(line) << false;
  QTest::newRow("1 MB line appended") << QByteArray::fromStdString("{\\rtf1 " + line + "}") << true;
  QTest::newRow("10 MB line") << QByteArray::fromStdString(std::string(10 << 20, 'y')) << false;
  // Each repeat makes a bold run and a plain one, so a single paragraph gets 1,200,000 runs before
  // any cut.
  QTest::newRow("600,000 alternating bold runs")
      << QByteArray::fromStdString("{\\rtf1 " + Repeat("{\\b a}b", 600000) + "}") << false;
  // The paragraphs hold one letter each, so it is their number and not their length that has to be
  // cut.
  QTest::newRow("100,000 paragraphs")
      << QByteArray::fromStdString("{\\rtf1 " + Repeat("p\\par ", 100000) + "}") << false;
}

void RichTextViewTest::hostileDocumentsAreShownCutAndBreakable() {
  QFETCH(QByteArray, rtf);
  QFETCH(bool, append);
  vbl::CodePage codePage(1252);
  RichTextView pane(codePage);
  pane.resize(300, 200);
  pane.show();
  QVERIFY(QTest::qWaitForWindowExposed(&pane));
  const vbl::test::BoundedResult result = vbl::test::RunBoundedWithoutPainting([&] {
    if (append) pane.AppendRtf(rtf.toStdString());
    else pane.LoadRtf(rtf.toStdString());
    return BoundViolations(pane);
  });
  // This comes first because the report means something only once the child has finished.
  // Comparing it with an empty string afterwards prints the violations themselves on failure.
  QVERIFY2(result.finished, result.report.c_str());
  QCOMPARE(QString::fromStdString(result.report), QString());
}

// The cut of a long line keeps exactly the paragraph bound of its text.
void RichTextViewTest::aLongLineKeepsTheParagraphBound() {
  vbl::CodePage codePage(1252);
  RichTextView pane(codePage);
  pane.LoadRtf(std::string(1 << 20, 'x'));
  const QString text = pane.document()->begin().text();
  QVERIFY(text.endsWith(QString::fromLatin1(vbl::kCutMark)));
  QCOMPARE(text.count(QLatin1Char('x')), qsizetype(vbl::kMaxParagraphBytes));
  // A text cut into n stretches has n - 1 breaks between them: 1000 characters in stretches of 100
  // need at least 9.
  QVERIFY(text.count(QChar(RichTextView::kBreakOpportunity)) >= qsizetype(vbl::kMaxParagraphBytes / vbl::kMaxUnbrokenStretch) - 1);
}

namespace {

// Many pages: 300 paragraphs that wrap, some of them in bold runs.
std::string LongArticleRtf() {
  std::string rtf = "{\\rtf1 ";
  for (int p = 0; p < 300; ++p) {
    // Words 3, 10, 17 and 24 of a paragraph are bold. The numbers run on through the article, so
    // paragraph 250 starts with word7500 and a wrong line shows up by its text.
    for (int w = 0; w < 30; ++w) rtf += (w % 7 == 3 ? "{\\b word} " : "word") + std::to_string(p * 30 + w) + " ";
    rtf += "\\par ";
  }
  return rtf + "}";
}

// The display-line answers of `pane`, asked in this order, the caret on
// `position` first: the questions that lay the document out as they go.
QStringList LineAnswers(RichTextView& pane, int position) {
  QTextCursor cursor(pane.document());
  cursor.setPosition(position);
  pane.setTextCursor(cursor);
  QStringList answers;
  answers << QString::number(pane.CaretLine()) << QString::number(pane.CaretColumn());
  // The caret questions come before this one because they need the layout only as far as the
  // caret, while the count needs all of it. The test reads the count back as answers[2].
  const int count = pane.LineCount();
  answers << QString::number(count) << pane.LineText(count / 2) << pane.LineText(count - 1);
  pane.GoToLine(count - 3);
  answers << QString::number(pane.textCursor().position()) << QString::number(pane.CaretLine());
  return answers;
}

// A block's QTextLayout has no lines until it has been laid out, and the last block is reached
// last.
bool LaidOutToTheEnd(const RichTextView& pane) { return pane.document()->lastBlock().layout()->lineCount() > 0; }

}  // namespace

// A loaded document is laid out lazily: the questions about its lines,
// asked at once, get what they get once the layout has run to the end.
void RichTextViewTest::lazilyLaidOutPaneAnswersAsAWhollyLaidOutOne() {
  vbl::CodePage codePage(1252);
  RichTextView lazy(codePage);
  RichTextView whole(codePage);
  // Both panes get the same size, so their lines wrap alike. The wait runs the event loop, so it
  // has to be over before the lazy pane is loaded.
  for (RichTextView* pane : {&lazy, &whole}) {
    pane->resize(300, 200);
    pane->show();
    QVERIFY(QTest::qWaitForWindowExposed(pane));
  }
  // Asked before the event loop runs again.
  lazy.LoadRtf(LongArticleRtf());
  // If the layout had already finished here, the comparison below would prove nothing.
  QVERIFY(!LaidOutToTheEnd(lazy));
  const int position = lazy.document()->findBlockByNumber(250).position() + 40;
  const QStringList answers = LineAnswers(lazy, position);
  whole.LoadRtf(LongArticleRtf());
  QTRY_VERIFY(LaidOutToTheEnd(whole));
  QCOMPARE(answers, LineAnswers(whole, position));
  QVERIFY(answers[2].toInt() > 600);  // about 3 lines a paragraph
}

// The layout reaches the end from the event loop alone, and the scroll bar
// then spans the whole document, as if laid out at once.
void RichTextViewTest::lazyLayoutReachesTheEndFromTheEventLoop() {
  vbl::CodePage codePage(1252);
  RichTextView pane(codePage);
  pane.resize(300, 200);
  pane.show();
  QVERIFY(QTest::qWaitForWindowExposed(&pane));
  pane.LoadRtf(LongArticleRtf());
  QVERIFY(!LaidOutToTheEnd(pane));
  QTRY_VERIFY(LaidOutToTheEnd(pane));
  // One more round of events lets the scroll bar range catch up with the last step of the layout.
  QCoreApplication::processEvents();
  const int height = pane.document()->documentLayout()->documentSize().toSize().height();
  QCOMPARE(pane.verticalScrollBar()->maximum(), height - pane.viewport()->height());
  // The document grows below the view, and that must move neither the caret nor the scroll
  // position.
  QCOMPARE(pane.textCursor().position(), 0);
  QCOMPARE(pane.verticalScrollBar()->value(), 0);
}

void RichTextViewTest::highlightStaysReadableOnThePalette_data() {
  QTest::addColumn<QColor>("base");
  QTest::addColumn<QColor>("highlight");
  // `kept` tells whether the highlight colour itself is shown. By the WCAG formula red has a ratio
  // of about 4.0 on white and 3.9 on the dark grey, above the 3.0 asked for; navy on dark grey is
  // close to 1.0 and yellow on white about 1.1, so those must be replaced.
  QTest::addColumn<bool>("kept");
  QTest::newRow("red on white") << QColor(Qt::white) << QColor(255, 0, 0) << true;
  QTest::newRow("navy on white") << QColor(Qt::white) << QColor(0, 0, 128) << true;
  QTest::newRow("red on dark grey") << QColor(35, 35, 35) << QColor(255, 0, 0) << true;
  QTest::newRow("navy on dark grey") << QColor(35, 35, 35) << QColor(0, 0, 128) << false;
  QTest::newRow("black on dark grey") << QColor(35, 35, 35) << QColor(Qt::black) << false;
  QTest::newRow("yellow on white") << QColor(Qt::white) << QColor(255, 255, 0) << false;
}

// A results page: the hits in the highlight colour of the settings, the rest
// in the palette's own text colour, whatever the palette.
void RichTextViewTest::highlightStaysReadableOnThePalette() {
  QFETCH(QColor, base);
  QFETCH(QColor, highlight);
  QFETCH(bool, kept);
  vbl::CodePage codePage(1252);
  RichTextView pane(codePage);
  QPalette palette = pane.palette();
  palette.setColor(QPalette::Base, base);
  pane.setPalette(palette);
  // Red goes in the lowest byte, then green, then blue: pure red is 255 and navy is 128 << 16, or
  // 8388608.
  const int32_t value = highlight.red() | highlight.green() << 8 | highlight.blue() << 16;
  // The header leaves its group open, and the last brace here closes it.
  pane.LoadRtf(vbl::ResultsPageHeader(vbl::PageFont{}, value) + "{\\b Gen 1:3} Let there be {\\cf1\\b light}\\par}");
  bool sawHit = false;
  for (auto it = pane.document()->begin().begin(); !it.atEnd(); ++it) {
    const QTextFragment f = it.fragment();
    if (f.text() == QStringLiteral("light")) {
      sawHit = true;
      const QColor shown = f.charFormat().foreground().color();
      QVERIFY2(vbl::ui::ContrastRatio(shown, base) >= 3.0, qPrintable(shown.name()));
      QCOMPARE(shown == highlight, kept);
    } else {
      // A fragment without a foreground property is drawn in the palette's text colour; a fixed
      // black would be unreadable on the dark base.
      QVERIFY2(!f.charFormat().hasProperty(QTextFormat::ForegroundBrush), qPrintable(f.text()));
    }
  }
  // Without this the test would pass on a page that had lost its hit.
  QVERIFY(sawHit);
}

// The test class is declared in this source file, so the code moc generates for it has to be
// included here, after the class.
QTEST_MAIN(RichTextViewTest)
#include "richtextview_test.moc"
