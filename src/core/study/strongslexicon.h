// The Strong's lexicons as library books: which book holds the Greek or the
// Hebrew entries, which of its topics is a number's entry, and the parts of
// an entry the word study shows (lemma, transliteration, pronunciation, a
// short gloss).
//
// The bundled lexicons name their topics "G0026" and "H0430" and lay out
// each entry in labelled lines, the lemma first:
//   ἀγάπη
//   Transliteration: agápē
//   Pronunciation: ag-ah'-pay
//   Origin: from G25
//   Meaning: love, i.e. affection or benevolence; specially (plural) a love-feast
//   Translated: (feast of) charity(-ably), dear, love.
// A lexicon imported from SWORD (StrongsGreek, StrongsHebrew) names its
// topics by the number alone ("00026"); its entries are read as well as
// their first line allows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vbl {

struct LexiconSummary {
  std::string lemma;
  std::string transliteration;
  std::string pronunciation;
  std::string gloss;  // the meaning, cut to its first sense
  bool operator==(const LexiconSummary&) const = default;
};

// Whether a library book with this title (or abbreviation) is a Strong's
// lexicon for numbers beginning with `letter` ('G' or 'H'): "Strong's Greek
// Dictionary", "StrongsGreek", "SGre" for 'G'.
bool IsStrongsLexicon(std::string_view title, char letter);

// The index in `topics` of the entry for `canonical` (a CanonicalStrongsNumber,
// "G26"): a topic "G26", "G0026", "00026" or "26"; nothing when it has none.
std::optional<int> FindLexiconTopic(const std::vector<std::string>& topics, std::string_view canonical);

// The parts of an entry from its plain text (as the library window shows
// it, the topic's own line first).
LexiconSummary SummariseLexiconEntry(std::string_view plainText);

}  // namespace vbl
