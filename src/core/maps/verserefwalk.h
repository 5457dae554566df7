// VerseRefWalk answers VerseMap::VerseRefAt for verse numbers that mostly
// follow each other (a copy of a range, a pass over a whole map): it keeps
// the chapter of its last answer, so that the verses of one chapter are
// counted from its start instead of searched for in the map each time.
#pragma once

#include "core/maps/versemap.h"
#include "core/maps/verseref.h"

namespace vbl {

class VerseRefWalk final {
 public:
  // `map` must outlive the walk.
  explicit VerseRefWalk(const VerseMap& map) : m_map(map) {}

  // The same as map.VerseRefAt(verseNumber).
  VerseRef At(int verseNumber);

 private:
  const VerseMap& m_map;
  VerseRef m_chapter;         // book and chapter of the last answer
  int m_chapterStart = 0;     // its first verse number
  int m_chapterLength = 0;    // its verse count (0 before the first answer)
};

}  // namespace vbl
