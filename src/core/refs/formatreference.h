// The reference text of a verse: book name, a blank, chapter, ":" and verse,
// e.g. "John 3:16", from a verse map and the active language's book names.
#pragma once

#include <string>

#include "core/lang/languages.h"
#include "core/maps/versemap.h"

namespace vbl {

// The reference of `verseNumber` of `map`, with the short or the full book
// names of `language`. A number past the map's last verse gives the last
// verse's reference (and one below 0 the first verse's). A book the language
// does not name shows as "Book n". REQUIRES: `map` has verses.
std::string FormatReference(int verseNumber, const VerseMap& map, const Languages& language,
                            bool shortNames);

// The reference of the verses `first` to `last` of `map` with full book
// names, as short as it reads: "Romans 8:28", "Romans 8:28-39",
// "Romans 8:28-9:2", "Romans 8:28 - 1 Corinthians 1:3". A `last` before
// `first` counts as `first`.
std::string FormatRangeReference(int first, int last, const VerseMap& map, const Languages& language);

}  // namespace vbl
