/*
 * Holds copies of a search state's settings until Wipe either writes them back or leaves the state
 * alone.
 */
#include "core/search/temprdata.h"

#include <utility>

namespace vbl {

TempRData::TempRData(SearchState& state, std::string windowCaption, std::string windowStatusText)
    : W(&state),
      caption(std::move(windowCaption)),
      statusText(std::move(windowStatusText)),
      phrase(state.phrase),
      highlightQuery(state.highlightQuery),
      RWList(state.excluded),
      versionSlot(state.versionSlot) {}

void TempRData::Wipe(bool restore) {
  if (restore) {
    W->phrase = phrase;
    W->highlightQuery = highlightQuery;
    W->excluded = RWList;
    W->versionSlot = versionSlot;
  }
  // Must follow the restore, which copies this list into W.
  RWList.Clear();
}

}  // namespace vbl
