/*
 * Fills the per-search fields from the Finder's request; RunSearch then parses with this phrase
 * flag and clears it for a single term.
 */
#include "core/search/searchstate.h"

#include "core/search/parsequery.h"

namespace vbl {

void SearchState::ResetForSearch(int slot, SearchMode mode, std::string_view input,
                                 const SearchTextForm& form) {
  versionSlot = slot;
  phrase = mode == SearchMode::kPhrase;
  exactMarks = form.ExactMarks();
  highlightQuery = MakeHighlightQuery(input, form);
  excluded.Clear();
}

}  // namespace vbl
