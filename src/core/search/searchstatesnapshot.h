// SearchStateSnapshot saves a results window's search state before the window is
// reused for a new search, so that a search that finds nothing can put it
// back. The hit list and the term copies are not saved: a search that finds
// nothing never changes them.
#pragma once

#include <string>

#include "core/search/searchstate.h"

namespace vbl {

struct SearchStateSnapshot final {
  // Saves `state` (which must outlive the snapshot) with the window's caption
  // and the text of its status panel 0.
  SearchStateSnapshot(SearchState& state, std::string windowCaption, std::string windowStatusText);

  // When `restore` is set, puts the saved phrase flag, highlight query,
  // excluded-word list and version slot back into W; the caller puts back
  // `caption` and `statusText`. Always releases excludedWords.
  void Wipe(bool restore);

  SearchState* target;
  std::string caption;
  std::string statusText;
  bool phrase;
  std::string highlightQuery;
  ExcludedWords excludedWords;
  int versionSlot;
  bool exactMarks;
};

}  // namespace vbl
