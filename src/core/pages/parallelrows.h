// ParallelRows lays out a page of parallel columns: the versions of the
// compare list side by side, one row per verse, the rows lined up by book,
// chapter and verse across verse maps. The window's own map drives the page
// (its scroll position is the first row); a verse that only another
// column's map has (3 John 1:15 beside a map whose chapter ends at 1:14)
// gets a row of its own between the window's verses, and a column that
// lacks a row's verse shows nothing there (the window writes "---").
// Conversion by clamping (ConvertVerse) would instead repeat the last verse
// of a short chapter, so rows are matched by exact (book, chapter, verse):
// the sync references of a map with a numbering of its own (the Hebrew
// Malachi 3:19 on the row of the KJV's 4:1).
//
// The rows come one at a time, so a renderer takes just as many as fill its
// pane. The maps must outlive the object.
#pragma once

#include <vector>

#include "core/maps/versemap.h"

namespace vbl {

// One column: a version's map and the verse numbers the version has.
struct ParallelColumn {
  const VerseMap* map = nullptr;
  int firstVerse = 0;
  int lastVerse = -1;
};

struct ParallelRow {
  VerseRef ref;  // in the common numbering (sync references)
  // The verse of the window's map on this row, or -1 for a row that only
  // other columns have.
  int windowVerse = -1;
  // Per column, its verse number on this row, or -1 when it lacks the verse.
  std::vector<int> verses;
};

class ParallelRows final {
 public:
  // Rows from verse `top` of `windowMap` (clamped into firstVerse ..
  // lastVerse of `window`) up to the window's last verse. A column whose
  // map is null never has a verse.
  ParallelRows(const ParallelColumn& window, std::vector<ParallelColumn> columns, int top);

  // True once the window's last verse has had its row: rows that only other
  // columns have after it are not shown, so the page never runs past what
  // the window can scroll to.
  bool AtEnd() const { return m_windowNext > m_window.lastVerse; }
  // The next row. REQUIRES: !AtEnd().
  ParallelRow Next();

 private:
  ParallelColumn m_window;
  std::vector<ParallelColumn> m_columns;
  int m_windowNext = 0;
  std::vector<int> m_next;  // per column, its next verse not yet on a row
};

}  // namespace vbl
