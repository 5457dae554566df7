/*
 * Checks how LinePrinterLayout turns lines, table rows and settings into positioned drawing calls,
 * using a fake printer whose round metrics let expected pixels be worked out by hand. Most tests
 * shrink the text area to ten characters by four lines, print one or more documents through the
 * layout, then read back what the fake recorded by page and position. The fake is also the way in
 * for faults: tests change its geometry, metrics or fail flags directly and watch how the layout
 * reacts. Its record of texts and lines grows over successive documents while its page number
 * starts again at 1, so tests that print repeatedly clear the record where they need to.
 */
#include "core/print/lineprinterlayout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/base/error.h"
#include "core/print/fakepagedevice.h"

namespace vbl {
namespace {

using test::DrawnText;
using test::FakePageDevice;
using Strings = std::vector<std::string>;

// Pairs a layout with the fake it draws on. GoogleTest builds a new fixture for each test, so
// settings and recordings do not leak between tests, only between the cases looped over inside
// one.
class LinePrinterLayoutTest : public ::testing::Test {
 protected:
  LinePrinterLayoutTest() {
    auto device = std::make_unique<FakePageDevice>();
    // The raw pointer has to be taken before the move, because afterwards `device` is empty.
    fake = device.get();
    lp = std::make_unique<LinePrinterLayout>(std::move(device));
  }

  // A text area 10 characters wide and 70 pixels high at (50, 50) of the
  // canvas; with lines of 14 pixels four lines fit on a page.
  void UseSmallArea() {
    // Margins are inches from the sheet's edge, while the area is measured on the printable
    // canvas, so the printer's own minimum is subtracted: left 75 - 25 = 50, right 675 - 25 = 650,
    // top 80 - 30 = 50, bottom 950 - 70 = 880. That leaves 800 - 50 - 650 = 100 pixels across and
    // 1000 - 50 - 880 = 70 down.
    lp->SetMarginLeft(0.75f);
    lp->SetMarginRight(6.75f);
    lp->SetMarginTop(0.8f);
    lp->SetMarginBottom(9.5f);
  }

  // Prints one whole document. An error from any step leaves through here before EndDoc is
  // reached, which the failure tests depend on.
  void Print(const Strings& lines) {
    lp->BeginDoc();
    for (const std::string& line : lines) lp->WriteLine(line);
    lp->EndDoc();
  }

  // Not owned: the device belongs to `lp`, so this pointer is good only as long as the layout
  // lives.
  FakePageDevice* fake = nullptr;
  std::unique_ptr<LinePrinterLayout> lp;
};

// --- Geometry and settings ----------------------------------------------

TEST_F(LinePrinterLayoutTest, StartsWithTheDefaultsAndTheMinimumMargins) {
  EXPECT_FLOAT_EQ(lp->MarginLeft(), 0.25f);
  EXPECT_FLOAT_EQ(lp->MarginRight(), 0.25f);
  EXPECT_FLOAT_EQ(lp->MarginTop(), 0.3f);
  EXPECT_FLOAT_EQ(lp->MarginBottom(), 0.7f);
  // Minimum margins coincide with the edges of the printable canvas, so the area starts at 0, 0
  // and has its full size.
  const LinePrinterLayout::Area area = lp->TextArea();
  EXPECT_EQ(area.leftPx, 0);
  EXPECT_EQ(area.topPx, 0);
  EXPECT_EQ(area.printWidth, 800);
  EXPECT_EQ(area.printHeight, 1000);
  EXPECT_EQ(lp->LineSpacing(), LineSpacingMode::kSingleSpace);
  EXPECT_EQ(lp->LineHeight(), 12);
  EXPECT_EQ(lp->TabSize(), 8u);
  EXPECT_TRUE(lp->WordWrap());
  EXPECT_EQ(lp->Alignment(), TextAlignment::kLeftJustify);
  EXPECT_TRUE(lp->Borders().Empty());
  // The fake starts out in landscape with the title "(unset)", so portrait here and the empty
  // title below show that the layout sets both itself.
  EXPECT_EQ(lp->Orientation(), PrinterOrientation::kPortrait);
  EXPECT_EQ(lp->Title(), "");
  EXPECT_FALSE(lp->ShowProgress());
  EXPECT_FALSE(lp->Printing());
}

// A margin may reach neither into the strip the printer cannot print nor past the opposite strip.
// Out-of-range values are corrected silently, without an error.
TEST_F(LinePrinterLayoutTest, MarginsAreClampedToTheSheet) {
  struct Case {
    void (LinePrinterLayout::*set)(float);
    float (LinePrinterLayout::*get)() const;
    float value;
    float stored;
  };
  // The sheet is 8.5 by 11 inches, so left and right stop at 8.5 - 0.25 = 8.25, top at 11 - 0.7 =
  // 10.3 and bottom at 11 - 0.3 = 10.7. The cases share one layout, and the limits hold whatever
  // was stored before.
  const Case cases[] = {
      // Below the physical offset: the offset is stored.
      {&LinePrinterLayout::SetMarginLeft, &LinePrinterLayout::MarginLeft, 0.1f, 0.25f},
      {&LinePrinterLayout::SetMarginTop, &LinePrinterLayout::MarginTop, -1.0f, 0.3f},
      {&LinePrinterLayout::SetMarginRight, &LinePrinterLayout::MarginRight, 0.0f, 0.25f},
      {&LinePrinterLayout::SetMarginBottom, &LinePrinterLayout::MarginBottom, 0.5f, 0.7f},
      // Beyond the sheet less the opposite minimum.
      {&LinePrinterLayout::SetMarginLeft, &LinePrinterLayout::MarginLeft, 9.0f, 8.25f},
      {&LinePrinterLayout::SetMarginRight, &LinePrinterLayout::MarginRight, 9.0f, 8.25f},
      {&LinePrinterLayout::SetMarginTop, &LinePrinterLayout::MarginTop, 12.0f, 10.3f},
      {&LinePrinterLayout::SetMarginBottom, &LinePrinterLayout::MarginBottom, 12.0f, 10.7f},
      // Inside: kept.
      {&LinePrinterLayout::SetMarginLeft, &LinePrinterLayout::MarginLeft, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    ((*lp).*c.set)(c.value);
    EXPECT_FLOAT_EQ(((*lp).*c.get)(), c.stored) << c.value;
  }
}

TEST_F(LinePrinterLayoutTest, MarginsGiveTheTextAreaInPixels) {
  UseSmallArea();
  const LinePrinterLayout::Area area = lp->TextArea();
  EXPECT_EQ(area.leftPx, 50);
  EXPECT_EQ(area.rightPx, 650);
  EXPECT_EQ(area.topPx, 50);
  EXPECT_EQ(area.bottomPx, 880);
  EXPECT_EQ(area.printWidth, 100);
  EXPECT_EQ(area.printHeight, 70);
}

TEST_F(LinePrinterLayoutTest, SettingsThatCannotChangeWhilePrintingKeepTheirValue) {
  lp->SetMarginTop(1);
  lp->SetMarginBottom(1);
  lp->SetMarginLeft(1);
  lp->SetMarginRight(1);
  lp->SetTitle("Before");
  // The document stays open for the whole loop, so each setter below is called while printing.
  lp->BeginDoc();
  struct Case {
    std::function<void()> set;
    std::function<bool()> unchanged;
    std::string message;
  };
  // Each `unchanged` compares with the value set before BeginDoc. The new values are all within
  // range, so a refusal can only come from the open document and not from clamping.
  const Case cases[] = {
      {[&] { lp->SetMarginTop(2); }, [&] { return lp->MarginTop() == 1; },
       "Unable to change top margin while printing"},
      {[&] { lp->SetMarginBottom(2); }, [&] { return lp->MarginBottom() == 1; },
       "Unable to change bottom margin while printing"},
      {[&] { lp->SetMarginLeft(2); }, [&] { return lp->MarginLeft() == 1; },
       "Unable to change left margin while printing"},
      {[&] { lp->SetMarginRight(2); }, [&] { return lp->MarginRight() == 1; },
       "Unable to change right margin while printing"},
      {[&] { lp->SetTitle("After"); }, [&] { return lp->Title() == "Before"; },
       "Unable to change title while printing"},
      {[&] { lp->SetOrientation(PrinterOrientation::kLandscape); },
       [&] { return lp->Orientation() == PrinterOrientation::kPortrait; },
       "Unable to change orientation while printing"},
  };
  for (const Case& c : cases) {
    try {
      c.set();
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const VblError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    // Checked after the catch: a setter that stored the value first and threw afterwards would
    // pass the message check but fail here.
    EXPECT_TRUE(c.unchanged()) << c.message;
  }
}

TEST_F(LinePrinterLayoutTest, RefreshMarginsClampsToANewPrinterButNotWhilePrinting) {
  lp->SetMarginLeft(0.25f);
  lp->SetMarginTop(0.3f);
  // A printer that cannot print as close to the edges.
  fake->geometry = {100, 100, 850, 1100, 50, 60, 750, 980};
  // The margins were legal for the old printer. The new offsets of 50 and 60 pixels at 100 dpi
  // raise them to 0.5 and 0.6 inches.
  lp->RefreshMargins();
  EXPECT_FLOAT_EQ(lp->MarginLeft(), 0.5f);
  EXPECT_FLOAT_EQ(lp->MarginTop(), 0.6f);

  lp->BeginDoc();
  fake->geometry = {100, 100, 850, 1100, 80, 80, 700, 900};
  // Unlike the margin setters, a refresh during a document is ignored without an error. Had it
  // been applied, the offset of 80 pixels would have raised the left margin to 0.8.
  EXPECT_NO_THROW(lp->RefreshMargins());
  EXPECT_FLOAT_EQ(lp->MarginLeft(), 0.5f);
}

TEST_F(LinePrinterLayoutTest, LineSpacingSetsTheLineHeight) {
  // Before printing the base is the height of "M" (12); in a document the
  // font's height plus its external leading (14).
  struct Case {
    LineSpacingMode spacing;
    int idle;
    int printing;
  };
  const Case cases[] = {
      {LineSpacingMode::kHalfSpace, 6, 7},
      {LineSpacingMode::kSingleSpace, 12, 14},
      {LineSpacingMode::kSingleAndAHalf, 18, 21},
      {LineSpacingMode::kDoubleSpace, 24, 28},
  };
  // Each round goes from idle to printing and back, so the idle check of the next round also shows
  // that the height returns to the "M" base after EndDoc.
  for (const Case& c : cases) {
    lp->SetLineSpacing(c.spacing);
    EXPECT_EQ(lp->LineHeight(), c.idle);
    lp->BeginDoc();
    EXPECT_EQ(lp->LineHeight(), c.printing);
    // Setting the spacing again inside the document must start from the font metrics, not from the
    // idle base: one and a half lines stay 21 pixels and do not fall back to 18.
    lp->SetLineSpacing(c.spacing);
    EXPECT_EQ(lp->LineHeight(), c.printing);
    lp->EndDoc();
  }
}

TEST_F(LinePrinterLayoutTest, FontChangeInADocumentTakesTheNewMetrics) {
  lp->BeginDoc();
  // In a document the new height is 20 + 4 = 24. After EndDoc the same call reads the height of
  // "M" instead, here 30.
  fake->metrics = {20, 4};
  lp->FontChanged();
  EXPECT_EQ(lp->LineHeight(), 24);
  lp->EndDoc();
  fake->textHeight = 30;
  lp->FontChanged();
  EXPECT_EQ(lp->LineHeight(), 30);
}

TEST_F(LinePrinterLayoutTest, NegativeDefaultColWidthSetsZeroAndFails) {
  lp->SetDefaultColWidth(1.5f);
  try {
    // The setter both throws and changes the value: the earlier 1.5 is replaced by 0, not kept.
    lp->SetDefaultColWidth(-0.5f);
    FAIL();
  } catch (const VblError& e) {
    EXPECT_STREQ(e.what(), "DefaultColWidth must be greater than or equal to 0");
  }
  EXPECT_EQ(lp->DefaultColWidth(), 0.0f);
}

TEST_F(LinePrinterLayoutTest, TitleOfAPrinterThatCannotTellIsUnknown) {
  // The fake now throws from Title(). The layout has to catch that and return a placeholder, so
  // that asking for the title cannot fail.
  fake->failTitle = true;
  EXPECT_EQ(lp->Title(), "<Unknown>");
}

// --- Lines ----------------------------------------------------------------

TEST_F(LinePrinterLayoutTest, TabsExpandToTheNextStop) {
  struct Case {
    unsigned tabSize;
    std::string line;
    std::string printed;
  };
  // A tab always yields at least one blank. With stops every 8, a tab at column 8 runs on to 16,
  // which is eight blanks. With stops every 4, the first tab fills columns 0 to 3, "a" takes
  // column 4, and the second tab adds three blanks to reach 8.
  const Case cases[] = {
      {8, "abc\tX", "abc     X"},  // tab at column 3: five blanks
      {8, "abcdefgh\tX", "abcdefgh        X"},
      {4, "\ta\tb", "    a   b"},
      {0, "a\tb", "a b"},  // no stops: a tab is one blank
  };
  lp->SetWordWrap(false);
  lp->BeginDoc();
  for (const Case& c : cases) {
    lp->SetTabSize(c.tabSize);
    lp->WriteLine(c.line);
    EXPECT_EQ(fake->texts.back().text, c.printed) << c.line;
  }
}

TEST_F(LinePrinterLayoutTest, WordWrapBreaksAfterTheLastBlankThatFits) {
  struct Case {
    std::string line;
    Strings printed;
  };
  // Ten characters fit. "aaaa bbbb " is exactly ten and keeps its trailing blank, and the
  // remaining "ccc dddddd" is ten again. In the last case ten characters would reach into the x's,
  // so the break moves back to just after the control character, which stays on the first piece.
  const Case cases[] = {
      // The prefix that fits ends inside "ccc": break after the blank before it.
      {"aaaa bbbb ccc dddddd", {"aaaa bbbb ", "ccc dddddd"}},
      // The character after the prefix is a blank: it is consumed.
      {"aaaa bbbbb cccc", {"aaaa bbbbb", "cccc"}},
      // A word wider than the area is broken inside it.
      {"abcdefghijklmnopqrstuvwxy", {"abcdefghij", "klmnopqrst", "uvwxy"}},
      // Control characters separate words as blanks do.
      {"aaaaaaa\x01xxxxx", {"aaaaaaa\x01", "xxxxx"}},
  };
  UseSmallArea();
  for (const Case& c : cases) {
    // Every document starts at page 1 again, so without clearing, TextsOn(1) would also return the
    // pieces of earlier cases.
    fake->texts.clear();
    Print({c.line});
    EXPECT_EQ(fake->TextsOn(1), c.printed) << c.line;
  }
}

TEST_F(LinePrinterLayoutTest, WrappedPiecesAdvanceOneLineEach) {
  UseSmallArea();
  Print({"aaaa bbbb ccc dddddd", "next"});
  ASSERT_EQ(fake->texts.size(), 3u);
  EXPECT_EQ(fake->texts[0].y, 50);
  EXPECT_EQ(fake->texts[1].y, 64);
  EXPECT_EQ(fake->texts[2].y, 78);
}

TEST_F(LinePrinterLayoutTest, WithoutWordWrapTheRestIsCut) {
  UseSmallArea();
  lp->SetWordWrap(false);
  Print({"aaaa bbbb ccc dddddd", "next"});
  // The cut is made at the same place as a wrap, after the last blank that fits, but the remainder
  // is dropped and takes up no line, so "next" follows 14 pixels below.
  EXPECT_EQ(fake->TextsOn(1), (Strings{"aaaa bbbb ", "next"}));
  EXPECT_EQ(fake->texts[1].y, 64);
}

TEST_F(LinePrinterLayoutTest, LongestPrefixFitsAtOddWidths) {
  // 95 pixels hold nine characters of 10; 7-pixel characters: thirteen.
  lp->SetMarginLeft(0.75f);
  // The right margin comes to 680 - 25 = 655 pixels, leaving 800 - 50 - 655 = 95. Nine characters
  // take 90 pixels, and at 7 pixels each thirteen take 91.
  lp->SetMarginRight(6.80f);
  lp->SetWordWrap(false);
  lp->BeginDoc();
  ASSERT_EQ(lp->TextArea().printWidth, 95);
  lp->WriteLine("abcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(fake->texts.back().text, "abcdefghi");
  // The width changes inside an open document, so the layout has to measure each line afresh and
  // not reuse an earlier character width.
  fake->charWidth = 7;
  lp->WriteLine("abcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(fake->texts.back().text, "abcdefghijklm");
}

// Greek of two bytes a letter: a word wider than the area, and one cut with
// or without word wrap, is broken between letters only.
TEST_F(LinePrinterLayoutTest, UtfEightLinesAreCutBetweenCharacters) {
  UseSmallArea();
  // Makes the fake report UTF-8 and give width only to the first byte of each character, so a cut
  // that counted bytes would come out too short or split a letter.
  fake->utf8 = true;
  Print({"ἐν ἀρχῇ ἦν ὁ λόγοςλόγος"});
  EXPECT_EQ(fake->TextsOn(1),
            (Strings{"ἐν ἀρχῇ ", "ἦν ὁ ",
                     "λόγοςλόγος"}));
  fake->texts.clear();
  // Fifteen letters without a blank: ten fit, although they are more than ten bytes, and five are
  // left for the next line.
  Print({"λόγοςλόγοςλόγος"});
  EXPECT_EQ(fake->TextsOn(1), (Strings{"λόγοςλόγος",
                                       "λόγος"}));
  fake->texts.clear();
  lp->SetWordWrap(false);
  Print({"λόγοςλόγοςλόγος"});
  EXPECT_EQ(fake->TextsOn(1), (Strings{"λόγοςλόγος"}));
}

TEST_F(LinePrinterLayoutTest, ACharacterWiderThanTheAreaIsClippedToIt) {
  UseSmallArea();
  // Not even one character fits the 100 pixels. Each piece must still take one, or wrapping would
  // never get through the text; the overhang is cut off by a clip from 50 to 50 + 100.
  fake->charWidth = 150;
  Print({"ab"});
  ASSERT_EQ(fake->TextsOn(1), (Strings{"a", "b"}));
  ASSERT_TRUE(fake->texts[0].clip.has_value());
  EXPECT_EQ(fake->texts[0].clip->left, 50);
  EXPECT_EQ(fake->texts[0].clip->right, 150);
  EXPECT_EQ(fake->texts[0].x, 50);
}

TEST_F(LinePrinterLayoutTest, AlignmentPlacesTheLineInTheArea) {
  struct Case {
    TextAlignment alignment;
    int x;
  };
  // "abc" is 30 pixels wide in an area of 100, so 70 are spare: all of them go before
  // right-justified text and half before centred text. Text that fits carries no clip.
  const Case cases[] = {
      {TextAlignment::kLeftJustify, 50},
      {TextAlignment::kRightJustify, 50 + 70},
      {TextAlignment::kCenter, 50 + 35},
  };
  UseSmallArea();
  for (const Case& c : cases) {
    fake->texts.clear();
    lp->SetAlignment(c.alignment);
    Print({"abc"});
    ASSERT_EQ(fake->texts.size(), 1u);
    EXPECT_EQ(fake->texts[0].x, c.x);
    EXPECT_EQ(fake->texts[0].y, 50);
    EXPECT_FALSE(fake->texts[0].clip.has_value());
  }
}

TEST_F(LinePrinterLayoutTest, AnEmptyLineAdvancesOneLine) {
  UseSmallArea();
  Print({"a", "", "b"});
  ASSERT_EQ(fake->texts.back().text, "b");
  EXPECT_EQ(fake->texts.back().y, 50 + 2 * 14);
}

TEST_F(LinePrinterLayoutTest, ALineFillingTheLastPositionStartsTheNextPage) {
  UseSmallArea();
  // Four lines fit: after the fourth (Y 42) the next position (56) plus a
  // line reaches the area's height.
  Print({"1", "2", "3", "4"});
  // The page is turned right after the fourth line, not when a fifth arrives, so a document of
  // exactly four lines ends with an empty second page.
  EXPECT_EQ(fake->pagesStarted, 2);
  EXPECT_EQ(fake->TextsOn(1), (Strings{"1", "2", "3", "4"}));

  fake->texts.clear();
  Print({"1", "2", "3", "4", "5"});
  // The fifth line goes onto the page that was already started, so the count stays at 2.
  EXPECT_EQ(fake->pagesStarted, 2);
  ASSERT_EQ(fake->TextsOn(2), (Strings{"5"}));
  EXPECT_EQ(fake->texts.back().y, 50);

  Print({"1", "2", "3"});
  EXPECT_EQ(fake->pagesStarted, 1);
}

TEST_F(LinePrinterLayoutTest, LineCountCountsTheLinesOfThePage) {
  UseSmallArea();
  lp->BeginDoc();
  EXPECT_EQ(lp->LineCount(), 0);
  lp->WriteLine("1");
  lp->WriteLine("2");
  // Y is measured from the top of the text area, not of the canvas: two lines give 2 * 14 = 28.
  // Both counters return to 0 as soon as the fourth line turns the page.
  EXPECT_EQ(lp->LineCount(), 2);
  EXPECT_EQ(lp->Y(), 28);
  lp->WriteLine("3");
  lp->WriteLine("4");
  EXPECT_EQ(lp->LineCount(), 0);
  EXPECT_EQ(lp->Y(), 0);
  lp->EndDoc();
}

TEST_F(LinePrinterLayoutTest, AnAreaLowerThanALinePrintsOneLinePerPage) {
  UseSmallArea();
  lp->SetLineSpacing(LineSpacingMode::kDoubleSpace);  // 28 pixels
  // The bottom margin becomes 1020 - 70 = 950 pixels, and 1000 - 50 - 950 = 0. Every line then
  // reaches the height and turns the page after printing, so two lines start three pages.
  lp->SetMarginBottom(10.2f);                        // a text area 0 high
  Print({"1", "2"});
  EXPECT_EQ(fake->TextsOn(1), (Strings{"1"}));
  EXPECT_EQ(fake->TextsOn(2), (Strings{"2"}));
  EXPECT_EQ(fake->pagesStarted, 3);
}

// --- Header, footer, tables -----------------------------------------------

TEST_F(LinePrinterLayoutTest, FooterPrintsEachSheetsPageNumber) {
  UseSmallArea();
  // One centred column an inch wide. The footer is laid out as a table line, so this format
  // decides where it stands.
  lp->SetTableFormat("^1");
  lp->SetFooter("Page {$PAGE}");
  Print({"1", "2", "3", "4", "5"});
  std::vector<DrawnText> footers;
  for (const DrawnText& t : fake->texts) {
    if (t.text.rfind("Page", 0) == 0) footers.push_back(t);
  }
  ASSERT_EQ(footers.size(), 2u);
  EXPECT_EQ(footers[0].text, "Page 1");
  EXPECT_EQ(footers[0].page, 1);
  EXPECT_EQ(footers[1].text, "Page 2");
  EXPECT_EQ(footers[1].page, 2);
  // In the middle of the bottom margin: 50 + 70 + (880 - 14) / 2; centred in
  // a column of one inch.
  EXPECT_EQ(footers[0].y, 553);
  // "Page 1" is 60 pixels wide in a column of 100, which leaves 20 on either side.
  EXPECT_EQ(footers[0].x, 50 + 20);
  // The footer does not advance: the first line still starts the area.
  EXPECT_EQ(fake->TextsOn(1)[1], "1");
  EXPECT_EQ(fake->texts[1].y, 50);
}

TEST_F(LinePrinterLayoutTest, PageCountFillsThePagesToken) {
  UseSmallArea();
  lp->SetTableFormat("^1");
  lp->SetFooter("{$PAGE}/{$PAGES}");
  int newPages = 0;
  lp->SetOnNewPage([&] { ++newPages; });
  // The last line wraps into "a long ", "line that ", "wraps " and "twice". With the five short
  // ones that makes nine lines at four to a page, so "twice" alone lands on page 3.
  const Strings lines = {"1", "2", "3", "4", "5", "a long line that wraps twice"};
  // The views only point into `lines`, which therefore has to outlive them.
  const std::vector<std::string_view> views(lines.begin(), lines.end());
  const int pages = lp->CountPages(views);
  EXPECT_EQ(pages, 3);
  // Counting printed nothing and fired nothing.
  EXPECT_TRUE(fake->texts.empty());
  EXPECT_EQ(newPages, 0);
  EXPECT_FALSE(lp->Printing());
  // The total must be set before printing, since the footer of page 1 is drawn before the later
  // pages exist.
  lp->SetPageCount(pages);
  Print(lines);
  EXPECT_EQ(fake->pagesStarted, 3);
  EXPECT_EQ(fake->TextsOn(3).at(0), "3/3");
  EXPECT_GT(newPages, 0);
}

TEST_F(LinePrinterLayoutTest, BracketedWordsPrintInItalicsWithoutBrackets) {
  UseSmallArea();  // ten characters a line
  lp->SetItalicBrackets(true);
  // Brackets are removed whether or not they pair up: an unclosed run ends with its line, and a
  // stray "]" vanishes, leaving two blanks. The fifteen-letter word does not fit after "x ", so it
  // moves to a new line and is cut there after ten letters.
  Print({"it [was] so", "[unclosed", "a ] b", "x [abcdefghijklmno] y"});
  const std::string on(1, kItalicOn), off(1, kItalicOff);
  // Switches take no room, so "it was so" fits; a run broken by the wrap is
  // closed and opened again on the next line.
  EXPECT_EQ(fake->TextsOn(1), (Strings{"it " + on + "was" + off + " so", on + "unclosed" + off, "a  b", "x "}));
  EXPECT_EQ(fake->TextsOn(2), (Strings{on + "abcdefghij" + off, on + "klmno" + off + " y"}));
  // Without the setting the brackets are text.
  lp->SetItalicBrackets(false);
  fake->texts.clear();
  Print({"it [was]"});
  EXPECT_EQ(fake->TextsOn(1), (Strings{"it [was]"}));
}

TEST_F(LinePrinterLayoutTest, HeaderSitsInTheMiddleOfTheTopMargin) {
  UseSmallArea();
  lp->SetTableFormat("<2");
  lp->SetHeader("Head");
  Print({"1"});
  ASSERT_EQ(fake->TextsOn(1), (Strings{"Head", "1"}));
  EXPECT_EQ(fake->texts[0].y, (50 - 14) / 2);
  EXPECT_EQ(fake->texts[0].x, 50);
}

TEST_F(LinePrinterLayoutTest, FooterInAMinimumBottomMarginDoesNotAdvance) {
  // With no bottom margin the footer's position lies just inside the text
  // area; printing it must not start page after page.
  lp->SetTableFormat("1");
  // By the same rule as other footers this one is placed at 1000 + (0 - 14) / 2 = 993, inside the
  // area of 1000. A table line there would normally advance and turn the page, and the new page
  // would print its own footer, and so on.
  lp->SetFooter("{$PAGE}");
  Print({"x"});
  EXPECT_EQ(fake->pagesStarted, 1);
  EXPECT_EQ(fake->TextsOn(1), (Strings{"1", "x"}));
}

TEST_F(LinePrinterLayoutTest, TokensAreReplacedAndOtherTextKept) {
  struct Case {
    std::string title;
    std::string cell;
    std::string printed;
  };
  const Case cases[] = {
      {"Genesis", "[{$PAGE}] of {$TITLE}, p{$PAGE}", "[1] of Genesis, p1"},
      {"T", "{$LINE}/{$DATE}/{$TIME}", "0/d-m-y/h:m:s"},
      // Replaced in order: a title holding a token that came earlier keeps it.
      {"see {$PAGE}", "{$TITLE}", "see {$PAGE}"},
      // A value that holds its own token leaves the token in place.
      {"x{$TITLE}", "{$TITLE} {$PAGE}", "{$TITLE} 1"},
      {"T", "{$page} {$NONE}", "{$page} {$NONE}"},
  };
  UseSmallArea();
  // One column of six inches. A table line is limited by its columns, not by the ten-character
  // area, so the longer results are not cut.
  lp->SetTableFormat("6");
  lp->SetDateText([] { return std::string("d-m-y"); });
  lp->SetTimeText([] { return std::string("h:m:s"); });
  for (const Case& c : cases) {
    // The title can change only between documents, so each case opens and closes its own.
    lp->SetTitle(c.title);
    lp->BeginDoc();
    lp->WriteTableLine(c.cell);
    EXPECT_EQ(fake->texts.back().text, c.printed) << c.cell;
    lp->EndDoc();
  }
}

TEST_F(LinePrinterLayoutTest, LineTokenCountsTheLinesOfThePage) {
  UseSmallArea();
  lp->SetTableFormat("6");
  lp->BeginDoc();
  lp->WriteLine("a");
  lp->WriteLine("b");
  lp->WriteTableLine("line {$LINE}");
  // The token gives the number of lines already on the page; the table line counts itself only
  // after it is printed.
  EXPECT_EQ(fake->texts.back().text, "line 2");
  EXPECT_EQ(lp->LineCount(), 3);  // a table line inside the area advances
  lp->EndDoc();
}

TEST_F(LinePrinterLayoutTest, TableColumnsTakeTheirWidthsAndAlignments) {
  struct Case {
    std::string format;
    float defaultWidth;
    std::string line;
    std::vector<std::pair<std::string, int>> drawn;  // text and x
  };
  // Columns lie side by side from the area's left edge at 50, with widths in inches. In the first
  // row they start at 50, 150 and 250, and a 20-pixel cell is moved by 80 when right-justified and
  // by 40 when centred. In the second, widths of 50, 100 and 100 put the last column at 200. In
  // the last, 30 and 45 pixels hold three and four characters, and blanks around a width are
  // accepted.
  const Case cases[] = {
      {"<1|>1|^1", 0, "ab|cd|ef", {{"ab", 50}, {"cd", 150 + 80}, {"ef", 250 + 40}}},
      // Without a width a column takes the default; without a mark it is left.
      {"0.5||>", 1, "a|b|c", {{"a", 50}, {"b", 100}, {"c", 200 + 90}}},
      // Fewer cells than columns: the missing ones are empty.
      {"1|1|1", 0, "a", {{"a", 50}}},
      // More cells than columns: the extra ones are dropped.
      {"1", 0, "a|b", {{"a", 50}}},
      // A cell is cut to what fits its column.
      {"0.3| 0.45 ", 0, "abcdef|ghijkl", {{"abc", 50}, {"ghij", 80}}},
  };
  UseSmallArea();
  for (const Case& c : cases) {
    lp->SetTableFormat(c.format);
    lp->SetDefaultColWidth(c.defaultWidth);
    lp->BeginDoc();
    fake->texts.clear();
    lp->WriteTableLine(c.line);
    std::vector<std::pair<std::string, int>> drawn;
    for (const DrawnText& t : fake->texts) drawn.emplace_back(t.text, t.x);
    EXPECT_EQ(drawn, c.drawn) << c.format;
    lp->EndDoc();
  }
}

TEST_F(LinePrinterLayoutTest, ACellCharacterWiderThanItsColumnIsClipped) {
  UseSmallArea();
  // The first column is 5 pixels wide, less than one character, so a single "w" is drawn and
  // clipped at 55. The next column still starts at 55, and its 10-pixel cell is moved right by 90.
  lp->SetTableFormat("0.05|>1");
  lp->BeginDoc();
  fake->texts.clear();
  lp->WriteTableLine("wide|b");
  ASSERT_EQ(fake->texts.size(), 2u);
  EXPECT_EQ(fake->texts[0].text, "w");
  ASSERT_TRUE(fake->texts[0].clip.has_value());
  EXPECT_EQ(fake->texts[0].clip->left, 50);
  EXPECT_EQ(fake->texts[0].clip->right, 55);
  EXPECT_EQ(fake->texts[1].x, 55 + 90);
  EXPECT_FALSE(fake->texts[1].clip.has_value());
  lp->EndDoc();
}

TEST_F(LinePrinterLayoutTest, AColumnFormatThatIsNoNumberFails) {
  UseSmallArea();
  lp->BeginDoc();
  // Trailing text, an incomplete exponent and a doubled sign are all refused. A mark followed by a
  // blank fails too, whereas a mark with nothing after it takes the default width.
  for (const char* format : {"1|<wide", "abc", ">1.5in", "^ ", "1e", "++1"}) {
    // Setting a bad format raises nothing; the error comes when a table line uses it.
    lp->SetTableFormat(format);
    fake->texts.clear();
    try {
      lp->WriteTableLine("a|b");
      ADD_FAILURE() << format;
    } catch (const VblError& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::kInvalidArgument);
      EXPECT_NE(std::string(e.what()).find("is not a valid floating point value"), std::string::npos);
    }
    // In "1|<wide" the first column is valid, yet its cell must not appear: all widths have to be
    // read before anything is drawn.
    EXPECT_TRUE(fake->texts.empty()) << format;
  }
  lp->EndDoc();
}

// --- Borders, events, progress, failures ---------------------------------

TEST_F(LinePrinterLayoutTest, BordersFrameTheTextAreaAtTheirOffset) {
  // 600 by 300 dpi: pens of 4 (top, bottom) and 2 (left, right) pixels; the
  // offset of 0.1 inch is 60 pixels vertically and 30 horizontally.
  fake->geometry = {300, 600, 2550, 6600, 0, 0, 2550, 6600};
  lp->SetMarginLeft(1);
  lp->SetMarginRight(1);
  lp->SetMarginTop(1);
  lp->SetMarginBottom(1);
  lp->SetBorderOffset(0.1f);
  lp->SetPageBorders({PageBorderStyle::kTop, PageBorderStyle::kBottom, PageBorderStyle::kLeft,
                      PageBorderStyle::kRight});
  lp->BeginDoc();
  lp->EndDoc();
  // Text area: x 300..2250, y 600..6000.
  ASSERT_EQ(fake->lines.size(), 4u);
  const auto is = [](const test::DrawnLine& l, int x1, int y1, int x2, int y2, int pen) {
    return l.x1 == x1 && l.y1 == y1 && l.x2 == x2 && l.y2 == y2 && l.pen == pen;
  };
  // Each line uses one offset for both of its coordinates. Top and bottom move out by 60 in y and
  // also reach 60 past the area in x: 300 - 60 = 240 and 2250 + 60 = 2310. Left and right use 30
  // in the same way, giving 270 and 2280 in x and 570 to 6030 in y.
  EXPECT_TRUE(is(fake->lines[0], 240, 540, 2310, 540, 4));     // top
  EXPECT_TRUE(is(fake->lines[1], 240, 6060, 2310, 6060, 4));   // bottom
  EXPECT_TRUE(is(fake->lines[2], 270, 570, 270, 6030, 2));     // left
  EXPECT_TRUE(is(fake->lines[3], 2280, 570, 2280, 6030, 2));   // right
}

TEST_F(LinePrinterLayoutTest, OnlyTheChosenBordersAreDrawnOnEveryPage) {
  UseSmallArea();
  lp->SetPageBorders({PageBorderStyle::kLeft});
  Print({"1", "2", "3", "4", "5"});
  // Five lines fill one page and start a second, with one border line on each.
  ASSERT_EQ(fake->lines.size(), 2u);
  EXPECT_EQ(fake->lines[0].page, 1);
  EXPECT_EQ(fake->lines[1].page, 2);
  EXPECT_EQ(fake->lines[0].x1, 50);
  EXPECT_EQ(fake->lines[0].pen, 0);  // 100 dpi: the thinnest pen
}

TEST_F(LinePrinterLayoutTest, EventsFollowTheDocument) {
  std::string log;
  lp->SetOnBeginDoc([&] { log += "B"; });
  lp->SetOnNewPage([&] { log += "P"; });
  lp->SetOnNewLine([&] { log += "L"; });
  lp->SetOnEndDoc([&] { log += "E"; });
  lp->SetOnAbortDoc([&] { log += "A"; });
  UseSmallArea();
  Print({"1", "2", "3", "4"});
  // Begin, first page and its line start, a line event before each advance;
  // the fourth line starts page two.
  EXPECT_EQ(log, "BPL" "L" "L" "L" "LPL" "E");
  log.clear();
  lp->BeginDoc();
  lp->AbortDoc();
  // An abort fires its own event in place of the end event, not in addition to it.
  EXPECT_EQ(log, "BPLA");
  EXPECT_TRUE(fake->aborted);
}

TEST_F(LinePrinterLayoutTest, ProgressIsShownOnlyWhenAskedAndClosedAtTheEnd) {
  std::vector<std::string> log;
  lp->SetProgress([&](std::optional<std::string_view> status) { log.emplace_back(status ? *status : "-"); },
                  [&] { log.emplace_back("close"); });
  Print({"1"});
  // With progress off, every status becomes a call to close: one each for preparing, the single
  // page and finishing, plus the final close.
  EXPECT_EQ(log, (Strings{"close", "close", "close", "close"}));

  log.clear();
  lp->SetShowProgress(true);
  UseSmallArea();
  Print({"1", "2", "3", "4"});
  // "Currently Printing" comes once per page, and the fourth line has started a second one.
  EXPECT_EQ(log, (Strings{"Preparing to Print", "Currently Printing", "Currently Printing",
                          "Finished Printing", "close"}));

  log.clear();
  lp->BeginDoc();
  lp->AbortDoc();
  EXPECT_EQ(log, (Strings{"Preparing to Print", "Currently Printing", "Aborting Printing", "close"}));
}

TEST_F(LinePrinterLayoutTest, PrinterFailuresRaiseTheirMessages) {
  struct Case {
    bool FakePageDevice::*fail;
    std::function<void()> run;
    std::string message;
  };
  UseSmallArea();
  // The third case makes no NewPage call of its own: the fourth line turns the page, so the
  // failure comes out of WriteLine.
  const Case cases[] = {
      {&FakePageDevice::failBegin, [&] { lp->BeginDoc(); }, "Unable to begin printing."},
      {&FakePageDevice::failNewPage, [&] { lp->BeginDoc(); lp->NewPage(); }, "Unable to print a new page."},
      {&FakePageDevice::failNewPage, [&] { Print({"1", "2", "3", "4"}); }, "Unable to print a new page."},
      {&FakePageDevice::failEnd, [&] { lp->BeginDoc(); lp->EndDoc(); }, "Unable to finish printing."},
      {&FakePageDevice::failAbort, [&] { lp->BeginDoc(); lp->AbortDoc(); }, "Unable to abort printing."},
  };
  for (const Case& c : cases) {
    // The flags live on in the shared fake, so each case clears them all before setting its own.
    fake->failBegin = fake->failNewPage = fake->failEnd = fake->failAbort = false;
    // The fake stays in its printing state when NewPage fails, so the open document is dropped by
    // hand before the next case begins one.
    fake->printing = false;
    (*fake).*c.fail = true;
    try {
      c.run();
      ADD_FAILURE() << "no error: " << c.message;
    } catch (const VblError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST_F(LinePrinterLayoutTest, PrinterFailuresNameTheOutputFileAndTheDevicesReason) {
  struct Case {
    std::string file;
    std::string reason;
    std::string thrown;
    std::string what;
  };
  // The message is built from the file name and a colon, the fixed text, and then the reason; an
  // empty part is left out together with its separator.
  const Case cases[] = {
      {"out.pdf", "Permission denied", "", "out.pdf: Unable to begin printing. Permission denied"},
      {"out.pdf", "", "disk full", "out.pdf: Unable to begin printing. disk full"},
      // The device's own reason wins over what it threw on the way.
      {"", "No printer", "paper jam", "Unable to begin printing. No printer"},
      {"out.pdf", "", "", "out.pdf: Unable to begin printing."},
  };
  for (const Case& c : cases) {
    // The fake checks `beginThrows` before this flag, so the flag decides only the cases where
    // nothing is thrown.
    fake->failBegin = true;
    fake->outputFile = c.file;
    fake->failureReason = c.reason;
    fake->beginThrows = c.thrown;
    try {
      lp->BeginDoc();
      ADD_FAILURE() << "no error: " << c.what;
    } catch (const VblError& e) {
      EXPECT_EQ(std::string(e.what()), c.what);
      EXPECT_EQ(e.Kind(), ErrorKind::kIo);
      EXPECT_EQ(e.File(), c.file);
    }
    // A failed start must not leave the layout printing, or the next case could not begin its own
    // document.
    EXPECT_FALSE(lp->Printing());
  }
}

TEST_F(LinePrinterLayoutTest, KeepsLinesAndFlagsNoOperationReads) {
  lp->SetLines({"a", "b"});
  lp->SetLinesAsTable(true);
  EXPECT_EQ(lp->Lines(), (Strings{"a", "b"}));
  EXPECT_TRUE(lp->LinesAsTable());
}

}  // namespace
}  // namespace vbl
