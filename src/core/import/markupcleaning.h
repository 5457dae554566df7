// Character-level cleaning shared by the verse and entry converters: what a
// text of our modules never holds, removed or made plain.
#pragma once

#include <string>
#include <string_view>

namespace vbl {

// `utf8` decoded, with left-over USFM character markers ("\nd ", "\+nd*")
// removed, space-like characters (no-break space, the typographic spaces,
// line and paragraph separators) made blanks, and invisible (zero-width, soft
// hyphen, byte-order mark) and control characters other than tab and line
// breaks removed.
std::u32string CleanSourceText(std::string_view utf8);

// Writes every word of a capital and lower-case letters ("Lord", "Jah") in
// capitals: small capitals of a divine name, as printed.
void CapitaliseTitleCaseWords(std::u32string& text);

}  // namespace vbl
