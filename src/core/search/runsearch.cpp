#include "core/search/runsearch.h"

#include "core/search/collectverses.h"
#include "core/search/parsequery.h"

namespace vbl {

SearchOutcome RunSearch(SearchState& state, const BibleVersion& version, const CodePage& codePage,
                        const SearchRequest& request) {
  SearchOutcome outcome;
  outcome.mode = request.mode;
  const SearchTextForm form = SearchTextForm::Of(version, codePage, request.exactMarks);
  const ParsedQuery query = ParseQuery(request.input, state.phrase, form);
  if (request.mode != SearchMode::kAnyWord && query.positive.size() == 1) {
    outcome.mode = SearchMode::kAnyWord;
    outcome.modeChanged = true;
    state.phrase = false;
  }
  // The word list holds its words as IndexForm gives them.
  std::vector<std::string> indexedExcluded, indexedPositive;
  for (const std::string& term : query.excluded) indexedExcluded.push_back(form.IndexForm(term));
  for (const std::string& term : query.positive) indexedPositive.push_back(form.IndexForm(term));
  if (form.CandidatesNeedMatching()) {
    // The word list cannot tell words apart by their marks: no candidate is
    // dropped for an excluded word, which the matching finds in the texts.
    state.excluded.PruneExcluded(query.positive);
    std::vector<VerseMarks> marks = CollectVerses(indexedPositive, version, ExcludedWords(), request.range);
    outcome.counts = CombineAndCount(outcome.mode, std::move(marks), query.positive, request.withinHits, version,
                                     form, state, query.excluded);
    return outcome;
  }
  state.excluded.ExpandExcluded(indexedExcluded, version);
  state.excluded.PruneExcluded(indexedPositive);
  std::vector<VerseMarks> marks = CollectVerses(indexedPositive, version, state.excluded, request.range);
  outcome.counts = CombineAndCount(outcome.mode, std::move(marks), query.positive,
                                   request.withinHits, version, form, state);
  return outcome;
}

}  // namespace vbl
