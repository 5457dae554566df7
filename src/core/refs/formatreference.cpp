/*
 * Turns verse numbers into book, chapter and verse through the map; a range is the first verse's
 * full reference plus the last verse's parts from the first difference on.
 */
#include "core/refs/formatreference.h"

namespace vbl {

std::string FormatReference(int verseNumber, const VerseMap& map, const Languages& language,
                            bool shortNames) {
  const VerseRef r = map.VerseRefAt(verseNumber);  // clamps to the map
  return language.BookName(r.book, shortNames) + " " + std::to_string(r.chapter) + ":" +
         std::to_string(r.verse);
}

std::string FormatRangeReference(int first, int last, const VerseMap& map, const Languages& language) {
  const std::string start = FormatReference(first, map, language, false);
  if (last <= first) return start;
  const VerseRef a = map.VerseRefAt(first);
  const VerseRef b = map.VerseRefAt(last);
  if (a.book != b.book) return start + " - " + FormatReference(last, map, language, false);
  if (a.chapter != b.chapter) return start + "-" + std::to_string(b.chapter) + ":" + std::to_string(b.verse);
  // Two different numbers past the map's end clamp to the same verse; without this test the range
  // would read like "22:21-21".
  if (a.verse == b.verse) return start;
  return start + "-" + std::to_string(b.verse);
}

}  // namespace vbl
