// SearchState is what a results window keeps of its search: the version it
// searched, how, the words to highlight and the hits. The results window owns
// one; the Finder resets it and the engine fills it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/search/searchtextform.h"
#include "core/search/excludedwords.h"

namespace vbl {

// The index of the Finder's mode radio group.
enum class SearchMode { kAnyWord = 0, kAllWords = 1, kPhrase = 2 };

struct SearchState {
  int versionSlot = 0;
  bool phrase = false;
  // Accents, breathings and Hebrew points matched as typed (UTF-8 versions).
  bool exactMarks = false;
  // The normalised, lower-cased query up to its "~" (MakeHighlightQuery).
  std::string highlightQuery;
  ExcludedWords excluded;
  // The positive terms of the last successful search, in search order (the
  // order used for highlighting), each at most 255 characters.
  std::vector<std::string> terms;
  // Verse indices of the version, ascending.
  std::vector<uint16_t> hits;

  // Prepares the state for a new search (a new results window, or one that
  // is reused): the version slot, the phrase flag from `mode`, the highlight
  // query from the Finder's `input` under `form` (and its exact marks), an
  // empty excluded-word list. The term
  // copies and the hits stay until the search succeeds.
  void ResetForSearch(int slot, SearchMode mode, std::string_view input, const SearchTextForm& form);
};

}  // namespace vbl
