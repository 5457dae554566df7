#include "core/import/versemarkup.h"

#include <gtest/gtest.h>

#include "core/import/entrymarkup.h"

namespace vbl {
namespace {

struct Case {
  SourceMarkup markup;
  const char* raw;
  const char* text;
};

TEST(ConvertVerseMarkup, FollowsTheRulesOfTheBundledTexts) {
  const Case cases[] = {
      // Strong's numbers go, their words stay.
      {SourceMarkup::kOsis, "In the <w lemma=\"strong:H7225\">beginning</w> God.", "In the beginning God."},
      // Added words in brackets, blanks moved outside, touching spans merged.
      {SourceMarkup::kOsis, "<transChange type=\"added\">it </transChange><transChange type=\"added\">was</transChange> so",
       "[it was] so"},
      {SourceMarkup::kOsis, "a<transChange type=\"added\"> </transChange>b", "a b"},
      // Printed brackets inside added words go; outside they become braces.
      {SourceMarkup::kOsis, "<transChange type=\"added\">[but] he</transChange>, [Greek]", "[but he], {Greek}"},
      // A canonical Psalm title stays at the start; other titles and notes go.
      {SourceMarkup::kOsis,
       "<title type=\"section\">Part</title><title canonical=\"true\" type=\"psalm\">A Psalm.</title> <l/>LORD, how",
       "A Psalm. LORD, how"},
      // A note's place before punctuation leaves no blank, between words one.
      {SourceMarkup::kOsis, "coins <note>n</note>? God<note>x</note>created", "coins? God created"},
      // A divine name in title case is printed in capitals; USFM left-overs go.
      {SourceMarkup::kOsis, "the <divineName>Lord</divineName>'s \\nd name", "the LORD's name"},
      // Entities, other spaces, invisible characters and runs of blanks.
      {SourceMarkup::kOsis, "a&amp;b\xC2\xA0 c\xE2\x80\x8B" "d\n\te", "a&b cd e"},
      // Text after the end of a book (a glossary) is not verse text.
      {SourceMarkup::kOsis, "Amen. <div eID=\"b1\" type=\"book\"/>Glossary", "Amen."},
      // Added words nested in added words are one span.
      {SourceMarkup::kOsis, "<transChange><transChange>a</transChange> b</transChange>", "[a b]"},
      {SourceMarkup::kThml, "He <i>was</i> there<note>n</note>.<scripRef>Gen 1:1</scripRef>", "He [was] there."},
      {SourceMarkup::kGbf, "In <FI>the<Fi> beginning<WH7225><RF>note<Rf> God<CM>", "In [the] beginning God"},
      {SourceMarkup::kPlain, "plain [text]  here", "plain {text} here"},
  };
  for (const Case& c : cases) EXPECT_EQ(ConvertVerseMarkup(c.raw, c.markup), c.text) << c.raw;
}

TEST(ConvertHeadingSlot, SplitsAtTheChapterStart) {
  const HeadingSlotText slot = ConvertHeadingSlot(
      "end of four. <chapter sID=\"Esth.5\" osisID=\"Esth.5\"/>A Prayer.", SourceMarkup::kOsis);
  EXPECT_EQ(slot.endsPrevious, "end of four.");
  EXPECT_EQ(slot.opensChapter, "A Prayer.");
  EXPECT_EQ(JoinVerseTexts(slot.opensChapter, "[And] it"), "A Prayer. [And] it");
}

TEST(ConvertEntryMarkup, KeepsParagraphsBoldItalicAndIndentedItems) {
  const EntryText text = ConvertEntryMarkup(
      "<p><hi type=\"bold\">Verses 1-2</hi></p><p>The <hi type=\"italic\">first</hi> verse "
      "<reference osisRef=\"Gen.1.1\">Ge 1:1</reference>.</p><list><item>one</item><item>two</item></list>",
      SourceMarkup::kOsis, true);
  ASSERT_EQ(text.size(), 4u);
  ASSERT_EQ(text[0].runs.size(), 1u);
  EXPECT_TRUE(text[0].runs[0].bold);
  EXPECT_EQ(text[0].runs[0].text, "Verses 1-2");
  ASSERT_EQ(text[1].runs.size(), 3u);
  EXPECT_TRUE(text[1].runs[1].italic);
  EXPECT_EQ(text[1].runs[2].text, " verse Ge 1:1.");
  EXPECT_TRUE(text[2].indented);
  EXPECT_EQ(EntryLines(text), (std::vector<std::string>{"Verses 1-2", "The first verse Ge 1:1.", "  one", "  two"}));
}

}  // namespace
}  // namespace vbl
