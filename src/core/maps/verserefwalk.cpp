#include "core/maps/verserefwalk.h"

#include <cstdint>

namespace vbl {

VerseRef VerseRefWalk::At(int verseNumber) {
  const int64_t inChapter = int64_t(verseNumber) - m_chapterStart;
  if (inChapter >= 0 && inChapter < m_chapterLength) {
    return {m_chapter.book, m_chapter.chapter, uint8_t(inChapter + 1)};
  }
  const VerseRef position = m_map.VerseRefAt(verseNumber);
  // A number outside the map is clamped by the map: no chapter is kept.
  if (verseNumber < 0 || verseNumber >= m_map.VerseCount()) return position;
  m_chapter = position;
  m_chapterStart = verseNumber - (position.verse - 1);
  m_chapterLength = m_map.VerseCountOf(position.book, position.chapter);
  return position;
}

}  // namespace vbl
