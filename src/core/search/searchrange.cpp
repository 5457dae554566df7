#include "core/search/searchrange.h"

#include <algorithm>

#include "core/modules/bibleversion.h"

namespace vbl {

VerseRange SearchBounds(const VerseMap& map, const BibleVersion& version, int firstBook, int lastBook) {
  if (version.VerseCount() == 0 || map.BookCount() == 0 || firstBook > lastBook) return {};
  const int first = version.FirstVerseNumber();
  const int lastBookNumber = lastBook + 1;
  const int lastChapter = map.ChapterCount(std::clamp(lastBookNumber, 1, map.BookCount()));
  const int low = map.VerseNumberOf(firstBook + 1, 1, 1) - first;
  const int high = map.VerseNumberOf(lastBookNumber, lastChapter, 255) - first;
  // A version that starts or ends inside a book still searches its own verses
  // of that book.
  return {std::max(low, 0), std::min(high, version.VerseCount() - 1)};
}

void SearchRange::SetVersion(const VerseMap& map, const BibleVersion& version) {
  const int count = std::max(version.VerseCount(), 1);
  m_first = map.VerseRefAt(version.FirstVerseNumber()).book - 1;
  m_last = std::max(m_first, map.VerseRefAt(version.FirstVerseNumber() + count - 1).book - 1);
  m_from = 0;
  m_to = ItemCount() - 1;
}

void SearchRange::SelectFrom(int position) {
  m_from = Position(position);
  if (m_to < m_from) m_to = m_from;
}

void SearchRange::SelectTo(int position) {
  m_to = Position(position);
  if (m_to < m_from) m_from = m_to;
}

void SearchRange::SelectSingle(int position) {
  m_from = m_to = Position(position);
}

void SearchRange::Press(Button button) {
  const int last = ItemCount() - 1;
  switch (button) {
    case Button::kOld:
      m_from = 0;
      m_to = Position(38 - m_first);
      break;
    case Button::kNew:
      m_from = Position(39 - m_first);
      m_to = Position(65 - m_first);
      break;
    case Button::kApocrypha:
      m_from = Position(66 - m_first);
      m_to = last;
      break;
    case Button::kEntire:
      m_from = 0;
      m_to = last;
      break;
  }
  // A "To" position that fell back to the first item must not come before
  // "From" (a version that ends inside the New Testament, "&New"), or the
  // range would hold no verse at all.
  if (m_to < m_from) m_to = m_from;
}

}  // namespace vbl
