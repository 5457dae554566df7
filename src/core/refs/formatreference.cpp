#include "core/refs/formatreference.h"

namespace vbl {

std::string FormatReference(int verseNumber, const VerseMap& map, const Languages& language,
                            bool shortNames) {
  const VerseRef r = map.VerseRefAt(verseNumber);  // clamps to the map
  return language.BookName(r.book, shortNames) + " " + std::to_string(r.chapter) + ":" +
         std::to_string(r.verse);
}

}  // namespace vbl
