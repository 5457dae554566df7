// Search by what the study layer tags words with: a Strong's number ("G26",
// "g0026" and "G0026" alike) or a lemma ("lemma:ἀγάπη", matched with case and
// marks folded, as the text search folds them). Each hit names the very
// words that carry the term, so a results window can mark them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/search/searchrange.h"
#include "core/study/studylayer.h"

namespace vbl {

class BibleVersion;

struct StudyTerm {
  enum class Kind { kStrongs, kLemma };
  Kind kind = Kind::kStrongs;
  std::string value;  // a CanonicalStrongsNumber, or the lemma folded
  bool operator==(const StudyTerm&) const = default;
};

// The term `word` of a query stands for, or nothing for a plain word.
std::optional<StudyTerm> ParseStudyTerm(std::string_view word);

// Whether a word with these numbers and this lemma carries `term`.
bool CarriesStudyTerm(const StudyWordView& word, const StudyTerm& term);

// The words of `study` that carry `term`, in order.
std::vector<StudySpan> WordsCarrying(const VerseStudy& study, const StudyTerm& term);

struct StudyHit {
  int verseIndex = 0;            // of the version
  std::vector<StudySpan> words;  // byte ranges in the verse text as stored
  bool operator==(const StudyHit&) const = default;
};

// The verses of `range` (verse indices of `version`) with words carrying
// every one of `terms` (any one of them when not `everyTerm`), in verse
// order; each hit's words carry any of them.
// Nothing for a version without a study layer. Throws VblError (naming the
// file) for a damaged layer. REQUIRES: version.IsLoaded().
std::vector<StudyHit> FindStudyHits(const BibleVersion& version, const std::vector<StudyTerm>& terms,
                                    VerseRange range, bool everyTerm = true);

}  // namespace vbl
