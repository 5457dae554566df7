// Turns the Finder's query into terms: the words before the first "~" are the
// positive terms, the words after it the excluded terms.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/search/searchtextform.h"

namespace vbl {

// A term keeps at most this many characters (it is stored in a 256-byte
// slot: a length byte and the characters).
constexpr size_t kMaxTermLength = 255;

struct ParsedQuery {
  // In search order: longest first (stable) in the word modes, query order in
  // phrase mode.
  std::vector<std::string> positive;
  std::vector<std::string> excluded;  // in query order
};

// The query as the results window highlights it: `input` normalised with
// collapse and lower-cased, cut before the blank that precedes its "~".
std::string MakeHighlightQuery(std::string_view input, const SearchTextForm& form);

// REQUIRES: `input` is already normalised with collapse (the Finder does it).
ParsedQuery ParseQuery(std::string_view input, bool phrase, const SearchTextForm& form);

}  // namespace vbl
