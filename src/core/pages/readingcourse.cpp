/*
 * Steps a verse number through a map, finds chapter changes by comparing the references of
 * neighbouring verses, and stays finished once the course has ended.
 */
#include "core/pages/readingcourse.h"

#include <algorithm>

namespace vbl {

ReadingCourse::ReadingCourse(const VerseMap& map, int first, int last, int start, End end)
    : m_map(map), m_last(std::min(last, map.LastVerseNumber())), m_verse(std::clamp(start, first, last)), m_end(end) {
  // The range was cut to the map, so a start past the map's last verse ends the course before it
  // begins.
  m_finished = first > m_last || m_verse > m_last;
  if (!m_finished) m_chapter = m_map.VerseRefAt(m_verse);
}

void ReadingCourse::SetEnd(End end) {
  m_end = end;
  if (!m_finished) m_chapter = m_map.VerseRefAt(m_verse);
}

bool ReadingCourse::Advance() {
  if (m_finished) return false;
  if (m_verse >= m_last) {
    m_finished = true;
    return false;
  }
  const VerseRef before = m_map.VerseRefAt(m_verse);
  const VerseRef next = m_map.VerseRefAt(m_verse + 1);
  const bool newChapter = next.book != before.book || next.chapter != before.chapter;
  // Tested before the step, so m_verse stays on the chapter's last verse.
  if (newChapter && m_end == End::kEndOfChapter) {
    m_finished = true;
    return false;
  }
  ++m_verse;
  m_enteredChapter = newChapter;
  return true;
}

}  // namespace vbl
