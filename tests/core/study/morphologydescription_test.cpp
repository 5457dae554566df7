/*
 * Checks that grammar codes from three schemes are turned into English phrases through the single
 * entry DescribeMorphology, which is not told which scheme it gets and must see it from the shape
 * of the code. Codes that fit none come back unchanged.
 */
#include "core/study/morphologydescription.h"

#include <gtest/gtest.h>

namespace vbl {
namespace {

// One code and the exact phrase expected for it, commas and word order included.
struct Described {
  const char* code;
  const char* words;
};

// Here hyphens part the fields, and a "robinson:" prefix makes no difference. In V-2AAI-1P the 2
// belongs to the tense and means second aorist; the person is the 1 in the last field. HEB must
// stay a Hebrew word although Hebrew codes also begin with H, and A-NSN-C an adjective although A
// also marks Aramaic.
TEST(DescribeMorphology, ReadsRobinsonsGreekCodes) {
  const Described cases[] = {
      {"V-AAI-3S", "verb, aorist active indicative, third person singular"},
      {"robinson:V-AAI-3S", "verb, aorist active indicative, third person singular"},
      {"V-2AAI-1P", "verb, second aorist active indicative, first person plural"},
      {"V-PAP-NSM", "verb, present active participle, nominative singular masculine"},
      {"V-PAN", "verb, present active infinitive"},
      {"V-RPP-GPN", "verb, perfect passive participle, genitive plural neuter"},
      {"N-NSF", "noun, nominative singular feminine"},
      {"T-ASM", "definite article, accusative singular masculine"},
      {"P-1GS", "personal pronoun, first person genitive singular"},
      {"A-NSN-C", "adjective, nominative singular neuter, comparative"},
      {"S-1SNSM", "possessive pronoun, first person singular possessor, nominative singular masculine"},
      {"CONJ", "conjunction"},
      {"N-PRI", "proper noun, indeclinable"},
      {"HEB", "Hebrew word"},
  };
  for (const Described& c : cases) EXPECT_EQ(DescribeMorphology(c.code), c.words) << c.code;
}

// These codes are ten characters wide, and a letter's meaning depends on its column, with a hyphen
// for what does not apply. In V-2XAD-P-- the 2 is the person, not a second tense, and X stands for
// the perfect, which is R in the codes above.
TEST(DescribeMorphology, ReadsMorphGntParsing) {
  const Described cases[] = {
      {"V-3AAI-S--", "verb, aorist active indicative, third person singular"},
      {"N-----NSF-", "noun, nominative singular feminine"},
      {"RA----NSM-", "definite article, nominative singular masculine"},
      {"V--PAPNSM-", "verb, present active participle, nominative singular masculine"},
      {"V--AAN----", "verb, aorist active infinitive"},
      {"A-----NSMC", "adjective, nominative singular masculine, comparative"},
      {"C---------", "conjunction"},
      {"V-2XAD-P--", "verb, perfect active imperative, second person plural"},
  };
  for (const Described& c : cases) EXPECT_EQ(DescribeMorphology(c.code), c.words) << c.code;
}

// The first letter gives the language, H or A, and a slash parts the pieces of one written word,
// which are joined with a plus sign. Gender comes before number, unlike in the Greek codes. The
// same stem letter q is qal in Hebrew but peal in Aramaic.
TEST(DescribeMorphology, ReadsOpenScripturesHebrewCodes) {
  const Described cases[] = {
      {"HVqp3ms", "verb, qal perfect, third person masculine singular"},
      {"HC/Vqw3ms", "conjunction + verb, qal sequential imperfect, third person masculine singular"},
      {"HR/Ncfsa", "preposition + noun, feminine singular absolute"},
      {"HTd/Ncmpa", "definite article + noun, masculine plural absolute"},
      {"HNcmpa", "noun, masculine plural absolute"},
      {"HNp", "proper noun"},
      {"HTo", "direct object marker"},
      {"HNcmsc/Sp3ms", "noun, masculine singular construct + pronominal suffix, third person masculine singular"},
      {"HVhrmsa", "verb, hiphil participle active, masculine singular absolute"},
      {"HVqc", "verb, qal infinitive construct"},
      {"AVqp3ms", "verb, peal perfect, third person masculine singular (Aramaic)"},
  };
  for (const Described& c : cases) EXPECT_EQ(DescribeMorphology(c.code), c.words) << c.code;
}

// A code is read whole or not at all: V-ZZZ-3S must not become a half-read "verb". Codes separated
// by spaces are described one by one and joined with semicolons.
TEST(DescribeMorphology, KeepsWhatNoSchemeReadsAndJoinsSeveralCodes) {
  EXPECT_EQ(DescribeMorphology("TH8804"), "TH8804");
  EXPECT_EQ(DescribeMorphology("V-ZZZ-3S"), "V-ZZZ-3S");
  EXPECT_EQ(DescribeMorphology("HXyz"), "HXyz");
  EXPECT_EQ(DescribeMorphology("T-NSM N-NSM"), "definite article, nominative singular masculine; noun, nominative singular masculine");
  EXPECT_EQ(DescribeMorphology(""), "");
}

}  // namespace
}  // namespace vbl
