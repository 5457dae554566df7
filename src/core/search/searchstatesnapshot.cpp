#include "core/search/searchstatesnapshot.h"

#include <utility>

namespace vbl {

SearchStateSnapshot::SearchStateSnapshot(SearchState& state, std::string windowCaption, std::string windowStatusText)
    : W(&state),
      caption(std::move(windowCaption)),
      statusText(std::move(windowStatusText)),
      phrase(state.phrase),
      highlightQuery(state.highlightQuery),
      RWList(state.excluded),
      versionSlot(state.versionSlot) {}

void SearchStateSnapshot::Wipe(bool restore) {
  if (restore) {
    W->phrase = phrase;
    W->highlightQuery = highlightQuery;
    W->excluded = RWList;
    W->versionSlot = versionSlot;
  }
  RWList.Clear();
}

}  // namespace vbl
