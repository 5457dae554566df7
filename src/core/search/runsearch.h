// RunSearch runs one search into a prepared search state, in the order the
// Finder runs it: the query parsed, a one-word All words or Phrase search
// turned into Any word, the excluded words expanded and pruned, the
// candidates collected and the hits combined and counted.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/base/codepage.h"
#include "core/search/combineandcount.h"
#include "core/search/searchrange.h"
#include "core/search/searchstate.h"

namespace vbl {

class BibleVersion;

struct SearchRequest {
  std::string_view input;  // normalised with collapse, not empty
  SearchMode mode = SearchMode::kAnyWord;
  VerseRange range;
  // Search in results: the hits the searched results window held when the
  // search began; null otherwise.
  const std::vector<uint16_t>* withinHits = nullptr;
  // UTF-8 versions: match accents, breathings, Hebrew points and cantillation
  // as they stand (the input was normalised with the same form).
  bool exactMarks = false;
};

struct SearchOutcome {
  SearchCounts counts;
  SearchMode mode = SearchMode::kAnyWord;  // the mode the search ran in
  bool modeChanged = false;                // one term: All words or Phrase ran as Any word
};

// REQUIRES: `state` was prepared with ResetForSearch for this request (its
// phrase flag and highlight query), under SearchTextForm::Of(version,
// codePage, request.exactMarks), the form `input` was normalised with. On a hit the term copies and the hits
// are replaced; the phrase flag is cleared when the mode changed. Throws
// VblError when the module file cannot be read.
SearchOutcome RunSearch(SearchState& state, const BibleVersion& version, const CodePage& codePage,
                        const SearchRequest& request);

}  // namespace vbl
