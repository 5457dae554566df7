/*
 * Checks ReadVerseStudy, which takes from a verse's raw markup what the plain text leaves out:
 * tagged words, footnotes, cross-references, headings and the words of Christ. Its results are
 * byte positions in the text that ConvertVerseMarkup makes from the same raw verse, so that text
 * has to be made first and passed in. A StudyCarry takes a quotation still open at the end of one
 * verse into the next. Most tests go through Study, which does both steps, and cut the text at the
 * positions with At to compare words.
 */
#include "core/import/versestudymarkup.h"

#include <gtest/gtest.h>

namespace vbl {
namespace {

// The words of `text` a study's positions point at.
std::string At(const std::string& text, uint16_t start, uint16_t end) { return text.substr(start, end - start); }

// John 3:16 in the KJV (engKJV2006eb), as SWORD stores it.
constexpr char kKjvJohn3_16[] =
    R"(<div type="x-milestone" subType="x-preverse" sID="pv5746"/><div sID="gen8359" type="x-p"/> )"
    R"(<div type="x-milestone" subType="x-preverse" eID="pv5746"/><q marker="" who="Jesus">¶ )"
    R"(<w lemma="strong:G1063">For</w> <w lemma="strong:G2316">God</w> <w lemma="strong:G3779">so</w> )"
    R"(<w lemma="strong:G0025">loved</w> <w lemma="strong:G2889">the world</w>, <w lemma="strong:G5620">that</w> )"
    R"(<w lemma="strong:G1325">he gave</w> <w lemma="strong:G0846">his</w> <w lemma="strong:G3439">only begotten</w> )"
    R"(<w lemma="strong:G5207">Son</w>, <w lemma="strong:G2443">that</w> <w lemma="strong:G3956">whosoever</w> )"
    R"(<w lemma="strong:G4100">believeth</w> <w lemma="strong:G1519">in</w> <w lemma="strong:G0846">him</w> )"
    R"(<w lemma="strong:G0622">should</w> <w lemma="strong:G3361">not</w> <w lemma="strong:G0622">perish</w>, )"
    R"(<w lemma="strong:G0235">but</w> <w lemma="strong:G2192">have</w> <w lemma="strong:G0166">everlasting</w> )"
    R"(<w lemma="strong:G2222">life</w>.</q>)";

// John 3:16 in the WEB (engWEB2015eb): a footnote with Greek in it between two quotations.
constexpr char kWebJohn3_16[] =
    R"(<q marker="" who="Jesus"><w lemma="strong:G1063">For</w> <w lemma="strong:G2316">God</w> )"
    R"(<w lemma="strong:G2443">so</w> <w lemma="strong:G0025">loved</w> <w lemma="strong:G3956">the</w> )"
    R"(<w lemma="strong:G2889">world</w>, <w lemma="strong:G2443">that</w> <w lemma="strong:G0846">he</w> )"
    R"(<w lemma="strong:G1325">gave</w> <w lemma="strong:G0846">his</w> <w lemma="strong:G3439">only</w> born</q>)"
    R"(<note placement="foot"><reference type="annotateRef">3:16 </reference>The phrase “only born” is from )"
    R"(the Greek word “μονογενη”, which is sometimes translated “only begotten” or “one and only”.</note>)"
    R"(<q marker="" who="Jesus"><w lemma="strong:G5207">Son</w>, <w lemma="strong:G2443">that</w> )"
    R"(<w lemma="strong:G3588">whoever</w> <w lemma="strong:G4100">believes</w> <w lemma="strong:G1519">in</w> )"
    R"(<w lemma="strong:G0846">him</w> <w lemma="strong:G2443">should</w> <w lemma="strong:G3361">not</w> )"
    R"(<w lemma="strong:G0622">perish</w>, <w lemma="strong:G0235">but</w> <w lemma="strong:G2192">have</w> )"
    R"(<w lemma="strong:G0166">eternal</w> <w lemma="strong:G2222">life</w>. </q>)";

// 2 Kings 12:4 in the WEB, cut at its cross-reference note.
constexpr char kWeb2Kings12_4[] =
    R"(Jehoash said <w lemma="strong:H6999">to</w> <w lemma="strong:H5493">the</w> <w lemma="strong:H3808">priests</w>, )"
    R"(“<w lemma="strong:H5750">All</w> <w lemma="strong:H5493">the</w> money is evaluated,)"
    R"(<note type="crossReference"><reference subType="x-origin" type="annotateRef">12:4 </reference>)"
    R"(<reference>Exodus 30:12</reference></note> the money)";

// Hands the converted text back through `text`, so the caller can cut it at the positions
// returned. Each call starts with a fresh carry, as if no quotation were open from an earlier
// verse.
VerseStudy Study(const char* raw, std::string& text) {
  text = ConvertVerseMarkup(raw, SourceMarkup::kOsis);
  StudyCarry carry;
  return ReadVerseStudy(raw, SourceMarkup::kOsis, text, carry);
}

TEST(ReadVerseStudy, TaggedWordsPointAtTheirWordsInTheText) {
  std::string text;
  const VerseStudy kjv = Study(kKjvJohn3_16, text);
  // One entry for each w element, not for each word: "the world" and "he gave" are one each, which
  // makes 22.
  ASSERT_EQ(kjv.words.size(), 22u);
  EXPECT_EQ(At(text, kjv.words[3].start, kjv.words[3].end), "loved");
  // The number keeps its leading zeros as the module writes them.
  EXPECT_EQ(kjv.words[3].strongs, "G0025");
  EXPECT_EQ(At(text, kjv.words[4].start, kjv.words[4].end), "the world");
  EXPECT_EQ(At(text, kjv.words[21].start, kjv.words[21].end), "life");
  ASSERT_EQ(kjv.wordsOfChrist.size(), 1u);
  // The milestones and blanks before the quotation leave nothing in the text, so the quotation's
  // range is the whole verse.
  EXPECT_EQ(At(text, kjv.wordsOfChrist[0].start, kjv.wordsOfChrist[0].end), text);  // the ¶ inside the quotation too
  EXPECT_TRUE(kjv.footnotes.empty());

  // One lemma attribute holds both a Strong's number and a Greek word, told apart by their
  // prefixes. The prefixes do not appear in the results, nor does the one of the morph code.
  const std::string raw = R"(<w lemma="strong:G26 lemma.TR:agape" morph="robinson:N-NSF">love</w> [x])";
  StudyCarry carry;
  const VerseStudy tagged = ReadVerseStudy(raw, SourceMarkup::kOsis, ConvertVerseMarkup(raw, SourceMarkup::kOsis), carry);
  ASSERT_EQ(tagged.words.size(), 1u);
  // The end is one past the last letter: "love" runs from 0 to 4. The untagged [x] gets no entry.
  EXPECT_EQ(tagged.words[0], (StudyWord{0, 4, "G26", "N-NSF", "agape"}));  // the lemma kept apart
}

TEST(ReadVerseStudy, AFootnoteKeepsItsTextAndPlace) {
  std::string text;
  const VerseStudy web = Study(kWebJohn3_16, text);
  ASSERT_EQ(web.footnotes.size(), 1u);
  // Takes the nine bytes before the note's position, the length of "only born", to show that the
  // note is placed right after that word.
  EXPECT_EQ(text.substr(0, web.footnotes[0].at).substr(text.substr(0, web.footnotes[0].at).size() - 9), "only born");
  // The note's own reference, "3:16 ", is left out of its text.
  EXPECT_EQ(web.footnotes[0].text,
            "The phrase “only born” is from the Greek word “μονογενη”, which is sometimes translated "
            "“only begotten” or “one and only”.");
  // The footnote stands between two q elements, and the two ranges stay separate.
  ASSERT_EQ(web.wordsOfChrist.size(), 2u);
  // The second range starts at the word itself, not at a blank before it.
  EXPECT_EQ(At(text, web.wordsOfChrist[1].start, web.wordsOfChrist[1].end).substr(0, 4), "Son,");
  EXPECT_EQ(At(text, web.words.back().start, web.words.back().end), "life");
}

TEST(ReadVerseStudy, ACrossReferenceKeepsItsTargetsAndAHeadingStandsApart) {
  std::string text;
  const VerseStudy xref = Study(kWeb2Kings12_4, text);
  ASSERT_EQ(xref.crossReferences.size(), 1u);
  // The origin, "12:4 ", is dropped and the target reference is kept. The note's type is what puts
  // it here and not among the footnotes.
  EXPECT_EQ(xref.crossReferences[0].text, "Exodus 30:12");
  // Positions count bytes, so the opening quotation mark before "All" takes three of them in
  // UTF-8.
  EXPECT_EQ(text.substr(0, xref.crossReferences[0].at), "Jehoash said to the priests, “All the money is evaluated,");
  EXPECT_TRUE(xref.footnotes.empty());

  // Psalm 1's chapter slot in the WEB, and a canonical title that stays text.
  const VerseStudy heading = Study(R"(<chapter n="1" osisID="Ps.1" sID="Ps.1"/> <title>BOOK 1</title> Blessed)", text);
  // A title not marked canonical is kept as a heading and leaves the verse text, which is just
  // "Blessed".
  EXPECT_EQ(heading.headings, std::vector<std::string>{"BOOK 1"});
  EXPECT_EQ(text, "Blessed");
  const VerseStudy canonical = Study(R"(<title canonical="true" type="psalm">A Psalm by David.</title> Yahweh)", text);
  // A canonical title is part of the verse text, so listing it as a heading too would give it
  // twice.
  EXPECT_TRUE(canonical.headings.empty());
}

TEST(ReadVerseStudy, AQuotationMilestoneRunsIntoTheNextVerse) {
  StudyCarry carry;
  // The quotation is marked by two empty elements, sID where it opens and eID where it closes, so
  // neither verse holds a complete element.
  const std::string first = R"(He said, <q who="Jesus" sID="q1"/>Follow me.)";
  const std::string second = R"(I will make you fishers.<q eID="q1"/> And they left)";
  const std::string firstText = ConvertVerseMarkup(first, SourceMarkup::kOsis);
  const std::string secondText = ConvertVerseMarkup(second, SourceMarkup::kOsis);
  // The same carry must go through the verses in reading order. The second verse has only the
  // closing mark, which does not say who speaks, so its opening words count as Christ's only
  // because the carry says so.
  const VerseStudy one = ReadVerseStudy(first, SourceMarkup::kOsis, firstText, carry);
  EXPECT_TRUE(carry.inWordsOfChrist);
  const VerseStudy two = ReadVerseStudy(second, SourceMarkup::kOsis, secondText, carry);
  EXPECT_FALSE(carry.inWordsOfChrist);
  ASSERT_EQ(one.wordsOfChrist.size(), 1u);
  ASSERT_EQ(two.wordsOfChrist.size(), 1u);
  // With no closing mark in this verse, the range runs to the end of its text.
  EXPECT_EQ(At(firstText, one.wordsOfChrist[0].start, one.wordsOfChrist[0].end), "Follow me.");
  // Here the range starts at the beginning of the text and stops at the closing mark, leaving out
  // "And they left".
  EXPECT_EQ(At(secondText, two.wordsOfChrist[0].start, two.wordsOfChrist[0].end), "I will make you fishers.");
}

}  // namespace
}  // namespace vbl
