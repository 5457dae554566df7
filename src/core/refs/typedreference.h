// A reference the user types to go somewhere ("jn 3:16", "Juan 3",
// "1 Cor 13", "Ps 23", "3:16"), read into a verse of map 0, and the book
// names that complete what has been typed so far.
//
// Unlike ParseReference, which always finds a verse near a caret in free
// text, a typed reference is a book followed by numbers or numbers alone,
// and anything else is not read. The book is a book name of the active
// language at the start, or a name the recognition lists know (looked up as
// ParseReference does, "1 Cor" with its number), or the start of a full
// book name; numbers alone stay in the default verse's book. A chapter
// without a verse goes to the chapter's first verse.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/base/codepage.h"
#include "core/lang/languages.h"
#include "core/maps/versemap.h"

namespace vbl {

// The map-0 verse of `text` (the code page's bytes), or nothing when it names
// no known book and is not numbers alone. Numbers out of range clamp as in
// ParseReference. `defaultVerse` (map 0) gives the book of "3:16".
// REQUIRES: `map0` has verses.
std::optional<int> ReadTypedReference(std::string_view text, int defaultVerse, const VerseMap& map0,
                                      const Languages& language, const CodePage& codePage);

// The books (1-based, in book order) whose full name in the active language
// starts with `typed`, compared case-insensitively (so none once a chapter
// follows the name); none for an empty `typed`.
std::vector<int> BookCompletions(std::string_view typed, const Languages& language,
                                 const CodePage& codePage);

}  // namespace vbl
