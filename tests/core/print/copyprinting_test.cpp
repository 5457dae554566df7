/*
 * Exercises the printing of copied text through a LinePrinterLayout onto a fake device: splitting
 * at CR LF, heading and footer, italics, cancelling and a failing printer. The device records
 * which text landed on which page, and the tests read that back through `fake`.
 */
#include "core/print/copyprinting.h"

#include <gtest/gtest.h>

#include <memory>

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

TEST(CopyLines, SplitsAtCrLfOnly) {
  EXPECT_EQ(CopyLines("a\r\nb\nc\r\n\r\nd"), (std::vector<std::string_view>{"a", "b\nc", "", "d"}));
  EXPECT_TRUE(CopyLines("").empty());
}

}  // namespace
}  // namespace vbl
