#include "core/print/copyprinting.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "core/print/fakepagedevice.h"

namespace vbl {
namespace {

using test::FakePageDevice;
using Strings = std::vector<std::string>;

class CopyPrintingTest : public ::testing::Test {
 protected:
  CopyPrintingTest() {
    auto device = std::make_unique<FakePageDevice>();
    // The layout takes ownership on the next line, so this raw pointer is valid only as long as
    // `printer` keeps the device.
    fake = device.get();
    printer = std::make_unique<LinePrinterLayout>(std::move(device));
    // Ten characters a line, four lines a page, margins of about an inch
    // above and below for heading and footer.
    printer->SetMarginLeft(0.75f);
    printer->SetMarginRight(6.75f);
    printer->SetMarginTop(0.8f);
    printer->SetMarginBottom(9.5f);
  }
  FakePageDevice* fake = nullptr;
  std::unique_ptr<LinePrinterLayout> printer;
};

TEST_F(CopyPrintingTest, PagesCarryHeadingAndPageOfPages) {
  // A "|" separates cells in a table line, so the one in the heading is expected as "/".
  const CopyPageSetup setup{"Jn 3|16", "{$PAGE}/{$PAGES}", true};
  EXPECT_TRUE(PrintCopyText(*printer, "1 [a] b\r\n2\r\n3\r\n4\r\n5\r\n", setup));
  EXPECT_EQ(fake->pagesStarted, 2);
  const std::string on(1, kItalicOn), off(1, kItalicOff);
  EXPECT_EQ(fake->TextsOn(1), (Strings{"Jn 3/16", "1/2", "1 " + on + "a" + off + " b", "2", "3", "4"}));
  EXPECT_EQ(fake->TextsOn(2), (Strings{"Jn 3/16", "2/2", "5"}));
  EXPECT_TRUE(fake->ended);
}

TEST_F(CopyPrintingTest, ACancelAbortsTheDocumentBetweenLines) {
  int asked = 0;
  // The callback is asked before each line: the first answer lets "1" print, the second stops the
  // document before "2".
  EXPECT_FALSE(PrintCopyText(*printer, "1\r\n2\r\n3", {}, [&] { return ++asked == 2; }));
  EXPECT_TRUE(fake->aborted);
  EXPECT_FALSE(printer->Printing());
  EXPECT_EQ(fake->TextsOn(1), (Strings{"1"}));
}

TEST_F(CopyPrintingTest, PlainTextKeepsItsBracketsAndAFailedPrinterLeavesNoDocument) {
  EXPECT_TRUE(PrintCopyText(*printer, "[a]", {}));
  EXPECT_EQ(fake->TextsOn(1), (Strings{"[a]"}));
  fake->failNewPage = true;
  // The fourth line fills the page, so the exception comes from the automatic page change.
  EXPECT_ANY_THROW(PrintCopyText(*printer, "1\r\n2\r\n3\r\n4\r\n5\r\n6", {}));
  EXPECT_FALSE(printer->Printing());
}

TEST_F(CopyPrintingTest, RightToLeftLinesStartAtTheRightEdgeUnderAPlainHeading) {
  CopyPageSetup setup{"Gen 1", "", false};
  setup.rightToLeft = true;
  EXPECT_TRUE(PrintCopyText(*printer, "1 abc\r\n2 abcdefgh xyz", setup));
  const LinePrinterLayout::Area area = printer->TextArea();
  const int rightEdge = area.leftPx + area.printWidth;
  std::vector<std::tuple<std::string, int, bool>> drawn;
  for (const test::DrawnText& t : fake->texts) drawn.emplace_back(t.text, t.x + int(t.text.size()) * fake->charWidth, t.rightToLeft);
  // The heading keeps its centred cell and its own direction; each line, and
  // each piece of a wrapped one, ends at the right edge.
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(drawn[0], std::make_tuple(std::string("Gen 1"), std::get<1>(drawn[0]), false));
  EXPECT_EQ(drawn[1], std::make_tuple(std::string("1 abc"), rightEdge, true));
  EXPECT_EQ(drawn[2], std::make_tuple(std::string("2 abcdefgh"), rightEdge, true));
  EXPECT_EQ(drawn[3], std::make_tuple(std::string("xyz"), rightEdge, true));
  // Right justification of a right-to-left text is its end: the left edge.
  fake->texts.clear();
  printer->SetRightToLeft(true);
  printer->SetAlignment(TextAlignment::kRightJustify);
  printer->BeginDoc();
  printer->WriteLine("abc");
  printer->EndDoc();
  ASSERT_FALSE(fake->texts.empty());
  EXPECT_EQ(fake->texts.back().text, "abc");
  EXPECT_EQ(fake->texts.back().x, area.leftPx);
}

TEST_F(CopyPrintingTest, EachLineCanRunInTheDirectionOfItsFirstLetter) {
  fake->utf8 = true;
  CopyPageSetup setup;
  setup.directionFromText = true;
  EXPECT_TRUE(PrintCopyText(*printer, "Gen 1:1 \xD7\x90\r\n1 \xD7\x90\xD7\x91 abc def\r\nabc", setup));
  const LinePrinterLayout::Area area = printer->TextArea();
  // The Hebrew line, wrapped, ends each piece at the right edge; the lines
  // that begin with a Latin letter start at the left one.
  ASSERT_EQ(fake->texts.size(), 4u);
  const auto rightEnd = [&](const test::DrawnText& t) { return t.x + fake->TextWidth(t.text); };
  EXPECT_EQ(fake->texts[0].x, area.leftPx);
  EXPECT_FALSE(fake->texts[0].rightToLeft);
  EXPECT_EQ(rightEnd(fake->texts[1]), area.leftPx + area.printWidth);
  EXPECT_EQ(rightEnd(fake->texts[2]), area.leftPx + area.printWidth);
  EXPECT_TRUE(fake->texts[1].rightToLeft && fake->texts[2].rightToLeft);
  EXPECT_EQ(fake->texts[3].x, area.leftPx);
  EXPECT_FALSE(fake->texts[3].rightToLeft);
  // An 8-bit device is never told so: its bytes name no script.
  fake->utf8 = false;
  fake->texts.clear();
  EXPECT_TRUE(PrintCopyText(*printer, "1 \xE0\xE1", setup));
  ASSERT_EQ(fake->texts.size(), 1u);
  EXPECT_FALSE(fake->texts[0].rightToLeft);
}

TEST(CopyLines, SplitsAtCrLfOnly) {
  EXPECT_EQ(CopyLines("a\r\nb\nc\r\n\r\nd"), (std::vector<std::string_view>{"a", "b\nc", "", "d"}));
  EXPECT_TRUE(CopyLines("").empty());
}

}  // namespace
}  // namespace vbl
