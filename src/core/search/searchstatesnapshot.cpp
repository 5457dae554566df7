/*
 * Copies the five fields ResetForSearch overwrites, so the snapshot must be taken before that
 * call, and writes them back on request.
 */
#include "core/search/searchstatesnapshot.h"

#include <utility>

namespace vbl {

SearchStateSnapshot::SearchStateSnapshot(SearchState& state, std::string windowCaption, std::string windowStatusText)
    : target(&state),
      caption(std::move(windowCaption)),
      statusText(std::move(windowStatusText)),
      phrase(state.phrase),
      highlightQuery(state.highlightQuery),
      excludedWords(state.excluded),
      versionSlot(state.versionSlot),
      exactMarks(state.exactMarks) {}

void SearchStateSnapshot::Wipe(bool restore) {
  if (restore) {
    target->phrase = phrase;
    target->highlightQuery = highlightQuery;
    target->excluded = excludedWords;
    target->versionSlot = versionSlot;
    target->exactMarks = exactMarks;
  }
  // Runs on both paths and after the copy above; a second Wipe(true) would put back an empty
  // excluded-word list.
  excludedWords.Clear();
}

}  // namespace vbl
