/*
 * Checks the steps from a Strong's number to a short summary: telling whether a book is the right
 * lexicon, finding the number's topic in it and picking the lemma and gloss out of the entry. Both
 * lettered topics such as G0026 and bare ones such as 00026 must work.
 */
#include "core/study/strongslexicon.h"

#include <gtest/gtest.h>

namespace vbl {
namespace {

// The result is an index into the list, or nothing. Numbers are compared by value, so G26 finds
// G0026 but not G0260, and G2 matches no longer number that starts with 2. A topic without a
// letter fits either language; one with a letter must agree.
TEST(StrongsLexicon, FindsANumbersTopicWhateverItsPadding) {
  const std::vector<std::string> bundled = {"G0001", "G0025", "G0026", "G0260"};
  EXPECT_EQ(FindLexiconTopic(bundled, "G26"), 2);
  EXPECT_EQ(FindLexiconTopic(bundled, "G260"), 3);
  EXPECT_EQ(FindLexiconTopic(bundled, "G2"), std::nullopt);
  const std::vector<std::string> imported = {"00025", "00026", "00430"};
  EXPECT_EQ(FindLexiconTopic(imported, "H430"), 2);
  EXPECT_EQ(FindLexiconTopic(imported, "G26"), 1);
  EXPECT_EQ(FindLexiconTopic({"H0430"}, "G430"), std::nullopt);  // not the other language's entry
}

// The language letter must fit the name as well, and a short form such as SGre is enough.
TEST(StrongsLexicon, TellsTheGreekAndHebrewBooksByName) {
  EXPECT_TRUE(IsStrongsLexicon("Strong's Greek Dictionary", 'G'));
  EXPECT_TRUE(IsStrongsLexicon("StrongsHebrew", 'H'));
  EXPECT_TRUE(IsStrongsLexicon("SGre", 'G'));
  EXPECT_FALSE(IsStrongsLexicon("Strong's Greek Dictionary", 'H'));
  EXPECT_FALSE(IsStrongsLexicon("Nave's Topical Bible", 'G'));
}

// Lines are recognised by their labels. The gloss is the Meaning line up to its first semicolon,
// so the special senses after it are left out.
TEST(StrongsLexicon, SummarisesALabelledEntry) {
  const std::string entry =
      "G0026\n\xE1\xBC\x80\xCE\xB3\xCE\xAC\xCF\x80\xCE\xB7\nTransliteration: ag\xC3\xA1p\xC4\x93\n"
      "Pronunciation: ag-ah'-pay\nOrigin: from G25\n"
      "Meaning: love, i.e. affection or benevolence; specially (plural) a love-feast\n"
      "Translated: (feast of) charity(-ably), dear, love.\n";
  const LexiconSummary summary = SummariseLexiconEntry(entry);
  EXPECT_EQ(summary.lemma, "\xE1\xBC\x80\xCE\xB3\xCE\xAC\xCF\x80\xCE\xB7");
  EXPECT_EQ(summary.transliteration, "ag\xC3\xA1p\xC4\x93");
  EXPECT_EQ(summary.pronunciation, "ag-ah'-pay");
  EXPECT_EQ(summary.gloss, "love, i.e. affection or benevolence");
}

// Without labels, the lemma is the first word after the number's line, and the gloss is the
// following paragraph up to its first semicolon, even where that gives only the origin.
TEST(StrongsLexicon, SummarisesAnImportedEntryByItsFirstLine) {
  const LexiconSummary summary = SummariseLexiconEntry(
      "00026\n\xE1\xBC\x80\xCE\xB3\xCE\xAC\xCF\x80\xCE\xB7 A)GA/PH ag-ah'-pay\n\n"
      "from G25; love (the feast) i.e. affection:--charity, dear, love.");
  EXPECT_EQ(summary.lemma, "\xE1\xBC\x80\xCE\xB3\xCE\xAC\xCF\x80\xCE\xB7");
  EXPECT_EQ(summary.gloss, "from G25");
}

}  // namespace
}  // namespace vbl
