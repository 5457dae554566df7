/*
 * Merges the verse sequences of several maps into rows, one row per call. The constructor sets a
 * cursor in the window's map and in each column near the same starting reference. Next() then
 * takes the smallest reference under the cursors and moves on just those that stand on it.
 */
#include "core/pages/parallelrows.h"

#include <algorithm>
#include <tuple>

namespace vbl {
namespace {

bool Before(const VerseRef& a, const VerseRef& b) {
  return std::tie(a.book, a.chapter, a.verse) < std::tie(b.book, b.chapter, b.verse);
}

// The first verse of `map` that meets `ref` or comes after it.
int FirstAtOrAfter(const VerseMap& map, const VerseRef& ref) {
  if (const auto verse = map.VerseAtSyncRef(ref)) return *verse;
  return map.LowerBound(ref);
}

bool Exhausted(const ParallelColumn& column, int next) {
  return column.map == nullptr || next > column.lastVerse || next >= column.map->VerseCount();
}

}  // namespace

ParallelRows::ParallelRows(const ParallelColumn& window, std::vector<ParallelColumn> columns,
                           int top)
    : m_window(window), m_columns(std::move(columns)) {
  // The inner max keeps the bounds in order for a window without verses, as std::clamp is
  // undefined when the upper one is lower.
  m_windowNext = std::clamp(top, m_window.firstVerse, std::max(m_window.firstVerse, m_window.lastVerse));
  if (m_window.map == nullptr) {
    // With verse numbers from 0 up this makes AtEnd() true at once, so a caller that asks it first
    // never reaches the null map in Next().
    m_window.lastVerse = -1;
  } else {
    m_window.lastVerse = std::min(m_window.lastVerse, m_window.map->LastVerseNumber());
  }
  const VerseRef start =
      m_window.map ? m_window.map->SyncRefAt(m_windowNext) : VerseRef{1, 1, 1};
  m_next.reserve(m_columns.size());
  for (const ParallelColumn& column : m_columns) {
    const int from = column.map ? FirstAtOrAfter(*column.map, start) : 0;
    m_next.push_back(std::max(from, column.firstVerse));
  }
}

ParallelRow ParallelRows::Next() {
  ParallelRow row;
  // The earliest verse not yet shown, of the window or of any column.
  row.ref = m_window.map->SyncRefAt(m_windowNext);
  for (size_t i = 0; i < m_columns.size(); ++i) {
    if (Exhausted(m_columns[i], m_next[i])) continue;
    const VerseRef ref = m_columns[i].map->SyncRefAt(m_next[i]);
    if (Before(ref, row.ref)) row.ref = ref;
  }
  // When a column was earlier, the window's cursor waits here for a later row.
  if (m_window.map->SyncRefAt(m_windowNext) == row.ref) row.windowVerse = m_windowNext++;
  row.verses.assign(m_columns.size(), -1);
  for (size_t i = 0; i < m_columns.size(); ++i) {
    if (Exhausted(m_columns[i], m_next[i])) continue;
    if (m_columns[i].map->SyncRefAt(m_next[i]) == row.ref) row.verses[i] = m_next[i]++;
  }
  return row;
}

}  // namespace vbl
