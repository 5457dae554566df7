/*
 * Carries one search from query text to counted hits, passing the caller's state through each
 * stage.
 */
#include "core/search/runsearch.h"

#include "core/search/collectverses.h"
#include "core/search/parsequery.h"

namespace vbl {

SearchOutcome RunSearch(SearchState& state, const BibleVersion& version, const CodePage& codePage,
                        const SearchRequest& request) {
  SearchOutcome outcome;
  outcome.mode = request.mode;
  // Reads the phrase flag as prepared, so this must precede the block that may clear it.
  const ParsedQuery query = ParseQuery(request.input, state.phrase, codePage);
  if (request.mode != SearchMode::kAnyWord && query.positive.size() == 1) {
    outcome.mode = SearchMode::kAnyWord;
    outcome.modeChanged = true;
    state.phrase = false;
  }
  state.excluded.ExpandExcluded(query.excluded, version);
  state.excluded.PruneExcluded(query.positive);
  std::vector<VerseMarks> marks = CollectVerses(query.positive, version, state.excluded, request.range);
  // Passes outcome.mode, not request.mode: a one-term kPhrase request combines as kAnyWord.
  outcome.counts = CombineAndCount(outcome.mode, std::move(marks), query.positive,
                                   request.withinHits, version, codePage, state);
  return outcome;
}

}  // namespace vbl
