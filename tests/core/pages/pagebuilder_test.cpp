/*
 * Pins down, character for character, the RTF that the page functions give for fonts, verses and
 * compare verses. Most tests append verses to a PageBuilder and compare only what Body leaves
 * after cutting off the header and the closing brace, so the header has tests of its own. The
 * order of the appends matters: how a verse is labelled or which direction word it gets depends on
 * the verses before it. The free functions for results pages, parallel cells and verse text are
 * held to the same escaping and direction rules.
 */
#include "core/pages/pagebuilder.h"

#include <gtest/gtest.h>

#include <string>

namespace vbl {
namespace {

// A string rather than a char, because adding a bare char to a string literal would move the
// pointer instead of joining text.
const std::string kMark(1, kVerseStartMarker);

// Works only for a page built with the default PageFont: the length to cut is measured on an empty
// default page, so a page with a longer or shorter header would be cut at the wrong place.
std::string Body(const PageBuilder& page) {
  // The document without its header and closing brace.
  const std::string rtf = page.Rtf();
  const std::string header = PageBuilder(PageFont{}).Rtf();
  // An empty page is the header plus "}", so with a header of 50 characters header.size() is 51:
  // the body starts at 50, and taking 51 off the whole length leaves out both the header and the
  // last brace.
  return rtf.substr(header.size() - 1, rtf.size() - header.size());
}

TEST(PageBuilder, HeaderNamesFontSizeStyleAndIndents) {
  PageFont font;
  font.name = "Liberation Serif";
  // RTF counts font sizes in half-points, so 14 points must come out as \fs28.
  font.pointSize = 14;
  font.bold = true;
  font.codePage = 1250;
  EXPECT_EQ(PageBuilder(font).Rtf(),
            "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fnil Liberation Serif;}}"
            "\\pard\\li60\\ri60\\plain\\f0\\fs28\\b }");
}

TEST(PageBuilder, ResultsHeaderHasTheHighlightAsColourOneAndHangingIndents) {
  PageFont font;
  // The semicolon and braces are dropped from the name, since they would end the font table entry
  // early. The expected text has no closing brace because the results header leaves the document
  // group open for the rows that follow. The empty first entry of the colour table is colour 0,
  // which makes the highlight colour 1.
  font.name = "Odd;{Name}";
  font.pointSize = 10;
  font.italic = true;
  // 0x00BBGGRR: red 0x12, green 0x34, blue 0x56.
  EXPECT_EQ(ResultsPageHeader(font, 0x563412),
            "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil OddName;}}"
            "{\\colortbl ;\\red18\\green52\\blue86;}"
            "\\pard\\li360\\fi-300\\ri60\\plain\\f0\\fs20\\i ");
}

TEST(PageBuilder, LabelsFirstVerseAndChapterStartsWithTheReference) {
  PageBuilder page{PageFont{}};
  page.AppendVerse("John 3:16", 16, "For God");
  page.AppendVerse("John 3:17", 17, "For God sent");
  // Verse number 1 after other verses starts a chapter: it gets an empty paragraph before it and
  // the full reference again, while 17 and 2 are labelled by their number alone.
  page.AppendVerse("John 4:1", 1, "When");
  page.AppendVerse("John 4:2", 2, "Though");
  EXPECT_EQ(page.VerseCount(), 4);
  EXPECT_EQ(Body(page),
            "{\\b John 3:16} " + kMark + "For God \\par "
            "{\\b 17} " + kMark + "For God sent \\par "
            " \\par {\\b John 4:1} " + kMark + "When \\par "
            "{\\b 2} " + kMark + "Though \\par ");
}

TEST(PageBuilder, FirstVerseOfAPageInTheMiddleOfAChapterHasNoEmptyParagraph) {
  PageBuilder page{PageFont{}};
  page.AppendVerse("Genesis 1:1", 1, "In");
  EXPECT_EQ(Body(page), "{\\b Genesis 1:1} " + kMark + "In \\par ");
}

TEST(PageBuilder, CompareVersesEndWithAnEmptyParagraph) {
  PageBuilder page{PageFont{}};
  page.AppendCompareVerse("KJV", "In the [beginning]");
  // The label is escaped like a reference, so its brace cannot open a group.
  page.AppendCompareVerse("W{B", "---");
  EXPECT_EQ(Body(page), "{\\b KJV} " + kMark + "In the {\\i beginning} \\par\\par "
                        "{\\b W\\{B} " + kMark + "--- \\par\\par ");
}

// Greek | Hebrew | English on one compare page: the Hebrew paragraph alone
// runs right to left, and says so when appended by itself.
TEST(PageBuilder, CompareVersesCarryTheirOwnDirection) {
  PageBuilder page{PageFont{}};
  page.AppendCompareVerse("SBL", "Ἐν ἀρχῇ");
  page.AppendCompareVerse("WLC", "בְּרֵאשִׁ֖ית", true);
  // Has to be asked before the next append, as it covers only the latest verse.
  EXPECT_NE(page.LastVerseRtf().find("\\rtlpar "), std::string::npos);
  // A paragraph direction stays in force in RTF until it is changed, so the first left-to-right
  // verse after a right-to-left one must say \ltrpar. The first verse of the page needs no
  // direction word.
  page.AppendCompareVerse("KJV", "In the beginning");
  EXPECT_EQ(Body(page), "{\\b SBL} " + kMark + "Ἐν ἀρχῇ \\par\\par "
                        "\\rtlpar {\\b WLC} " + kMark + "בְּרֵאשִׁ֖ית \\par\\par "
                        "\\ltrpar {\\b KJV} " + kMark + "In the beginning \\par\\par ");
}

TEST(PageBuilder, ARightToLeftPageSaysSoInItsHeader) {
  PageFont font;
  font.rightToLeft = true;
  EXPECT_NE(PageBuilder(font).Rtf().find("\\rtlpar "), std::string::npos);
  EXPECT_NE(ParallelCellRtf(font, "1", "x").find("\\rtlpar "), std::string::npos);
  EXPECT_NE(ResultsPageHeader(font, 255).find("\\rtlpar "), std::string::npos);
  // The default font must leave the word out altogether, not just write it in another form.
  EXPECT_EQ(ResultsPageHeader(PageFont{}, 255).find("rtlpar"), std::string::npos);
  EXPECT_EQ(PageBuilder(PageFont{}).Rtf().find("rtlpar"), std::string::npos);
}

TEST(PageBuilder, ReferenceIsEscaped) {
  PageBuilder page{PageFont{}};
  page.AppendVerse("B{o}o\\k 1:1", 1, "x");
  EXPECT_EQ(Body(page), "{\\b B\\{o\\}o\\\\k 1:1} " + kMark + "x \\par ");
}

TEST(PageBuilder, FontNameCannotBreakTheFontTable) {
  PageFont font;
  // The backslash at the end is dropped as well; left in, it would join the following semicolon
  // into a control symbol and the entry would lose its end.
  font.name = "Bad;{Font}\\";
  EXPECT_NE(PageBuilder(font).Rtf().find("\\fnil BadFont;}}"), std::string::npos);
}

TEST(PageBuilder, LastVerseRtfIsTheHeaderAndTheLastParagraph) {
  PageBuilder page{PageFont{}};
  // Dropping the last character, the closing brace, leaves an open header to which the expected
  // paragraphs can be added.
  const std::string header = page.Rtf().substr(0, page.Rtf().size() - 1);
  page.AppendVerse("Genesis 1:31", 31, "very good");
  EXPECT_EQ(page.LastVerseRtf(), page.Rtf());
  page.AppendVerse("Genesis 2:1", 1, "Thus");
  // The empty paragraph before a chapter's first verse belongs to that verse, so it comes along,
  // while Genesis 1:31 does not.
  EXPECT_EQ(page.LastVerseRtf(), header + " \\par {\\b Genesis 2:1} " + kMark + "Thus \\par }");
  page.AppendCompareVerse("KJV", "x");
  EXPECT_EQ(page.LastVerseRtf(), header + "{\\b KJV} " + kMark + "x \\par\\par }");
}

TEST(PageBuilder, ParallelCellIsAPageOfOneLabelledVerse) {
  const std::string header = PageBuilder(PageFont{}).Rtf();
  EXPECT_EQ(ParallelCellRtf(PageFont{}, "John 3:16", "For [God] {so}"),
            header.substr(0, header.size() - 1) + "{\\b John 3:16} " + kMark +
                "For {\\i God} \\{so\\}}");
}

TEST(VerseTextRtf, EscapesAndItalics) {
  const struct {
    const char* text;
    const char* rtf;
  } cases[] = {
      {"plain words", "plain words"},
      {"the [Lord] said", "the {\\i Lord} said"},
      {"[a] and [b]", "{\\i a} and {\\i b}"},
      {"a {brace} and \\ back", "a \\{brace\\} and \\\\ back"},
      {"[nested [deep] more]", "{\\i nested {\\i deep} more}"},
      // Unbalanced markup never closes the document or runs on into the next verse.
      {"stray] close", "stray close"},
      {"open [never closed", "open {\\i never closed}"},
      {"]][[", "{\\i {\\i }}"},
      {"", ""},
      {"caf\xE9 \xA0", "caf\xE9 \xA0"},
  };
  // In "]][[" the two closing brackets have nothing to close and vanish, and the two opening ones
  // are closed at the end of the text, giving two nested empty groups. Bytes above 0x7F pass
  // through unchanged.
  for (const auto& c : cases) EXPECT_EQ(VerseTextRtf(c.text), c.rtf) << c.text;
}

}  // namespace
}  // namespace vbl
