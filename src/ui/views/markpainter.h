// MarkPainter paints the user's highlights and labels into a text window's
// rendered page: the background of a marked verse's text, or of the marked
// words of it in the version they were marked in, in the mark's colour. It
// works on the laid-out document, after the page is loaded, so the pages'
// rich text stays as it is. The text over a mark is kept readable on it (7:1,
// or black or white where its own colour is not), whatever the palette.
#pragma once

#include <string>
#include <vector>

#include "core/maps/versemaps.h"
#include "core/pages/parallelrows.h"
#include "core/marks/markset.h"

class QTextDocument;

namespace vbl::ui {

// A page's marks for the verses `first` to `last` of map `map`, looked up
// once per page: 5,000 marks cost one pass, not one per verse.
class PageMarks final {
 public:
  PageMarks(const MarkSet& marks, const VerseMaps& maps, int map, int first, int last);
  bool Empty() const { return m_placed.empty(); }
  // The marks on `verse`, in the order they were made.
  std::vector<const VerseMark*> On(int verse) const;
  const MarkSet& Set() const { return *m_marks; }

 private:
  const MarkSet* m_marks;
  std::vector<PlacedMark> m_placed;  // in verse order
};

// A normal page: the blocks that hold the verse-start marker are the verses
// `first`, `first` + 1, ... in order; the text after each marker is painted.
// Runs of words marked in `version` (its short name) paint only those words.
void PaintNormalPage(QTextDocument& page, const PageMarks& marks, int first, const std::string& version);
// A page of parallel columns: row i + 1 of its table holds `rows`[i], each
// cell the verse of its column, whose map `columnMaps` gives; a marked
// verse's cell is painted whole.
void PaintParallelPage(QTextDocument& page, const MarkSet& marks, const VerseMaps& maps,
                       const std::vector<int>& columnMaps, const std::vector<ParallelRow>& rows);
// A compare page of verse `verse`: every paragraph with text is one
// version's text of it, painted whole.
void PaintComparePage(QTextDocument& page, const PageMarks& marks, int verse);

}  // namespace vbl::ui
