/*
 * Turns the Finder's choices into a fresh search state; only kPhrase sets the phrase flag, other
 * modes clear it.
 */
#include "core/search/searchstate.h"

#include "core/search/parsequery.h"

namespace vbl {

void SearchState::ResetForSearch(int slot, SearchMode mode, std::string_view input,
                                 const CodePage& codePage) {
  versionSlot = slot;
  phrase = mode == SearchMode::kPhrase;
  highlightQuery = MakeHighlightQuery(input, codePage);
  excluded.Clear();
}

}  // namespace vbl
