// CombineAndCount turns the candidate marks of the terms into the hits of a
// search: it combines them by mode, keeps only the verses of a previous
// result when searching in results, reads every candidate verse and counts
// the occurrences of the terms (or of the phrase, dropping the verses where
// the phrase does not occur).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/search/searchtextform.h"
#include "core/search/collectverses.h"
#include "core/search/searchstate.h"

namespace vbl {

class BibleVersion;

struct SearchCounts {
  bool found = false;
  int wordCount = 0;   // occurrences of the terms, or of the phrase
  int verseCount = 0;  // hits
  int versesRead = 0;  // candidate verses whose text was read
};

// Combines `marks` (one per term of `terms`, consumed) under `mode`. With
// `withinHits` set, only those verse indices can be hit. Verse texts are
// normalised and lower-cased by `form`; where its candidates need matching
// (exact marks), a verse is a hit only when its terms occur in it as the
// mode asks. On success the term copies and the hits of
// `state` are replaced; without hits `state` stays as it was. The excluded
// words, the highlight query (phrase mode) and the phrase flag come from
// `state`; where candidates need matching, the words of the candidates that
// match `excludedTerms` are excluded too and added to `state`'s list (see
// ExcludedWords::ExcludeInText). Throws VblError when a verse cannot be read.
SearchCounts CombineAndCount(SearchMode mode, std::vector<VerseMarks> marks,
                             const std::vector<std::string>& terms,
                             const std::vector<uint16_t>* withinHits, const BibleVersion& version,
                             const SearchTextForm& form, SearchState& state,
                             const std::vector<std::string>& excludedTerms = {});

// The text of the results window's status panel 1: count, blank, `words`
// (message 142), ", ", hits, blank, `verses` (message 141), ", ".
std::string CountsText(const SearchCounts& counts, std::string_view words, std::string_view verses);

}  // namespace vbl
