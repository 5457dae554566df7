// ParallelPage fills a text window's pane with a page of parallel columns:
// a header row with each version's abbreviation, then one table row per
// verse as ParallelRows lines them up, each cell the verse of its column's
// version (labelled as in a normal page) or "---" where that version lacks
// the verse. It adds rows until one no longer fits wholly in the pane, and
// keeps the rows it showed so the window can tell which verse holds the
// caret.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/modules/bibleversion.h"
#include "core/pages/pagebuilder.h"
#include "core/pages/parallelrows.h"

namespace vbl::ui {

class RichTextView;

struct ParallelPageColumn {
  const BibleVersion* version = nullptr;
  const VerseMap* map = nullptr;
  PageFont font;  // of the column's cells: the version's own family and direction
};

class ParallelPage final {
 public:
  // The reference text (code page bytes) of a verse of a map, full names.
  using Reference = std::function<std::string(const VerseMap& map, int verse)>;

  // Renders from verse `top` of the window's version (`window`) into `pane`,
  // replacing its content; `columns` in the order they stand, the header
  // row in `font`, each column's cells in its own. The pane must
  // be laid out (shown, or given a size and text width).
  void Render(RichTextView& pane, const PageFont& font, const ParallelPageColumn& window,
              const std::vector<ParallelPageColumn>& columns, int top, const Reference& reference);

  // The window verses on the rows wholly shown (at least 1): how far a page
  // down moves, so the first verse not wholly shown comes to the top.
  int PageStep() const { return m_pageStep; }
  const std::vector<ParallelRow>& Rows() const { return m_rows; }

  struct Cell {
    int row = -1;     // index into Rows(), -1 for the header
    int column = 0;
  };
  // The cell that holds the pane's caret (the header when it is outside the
  // table).
  static Cell CellAtCaret(const RichTextView& pane);

  struct CaretVerse {
    int column = -1;  // into the columns of the last Render; -1: the window's version
    int verse = 0;    // in the map of that column's (or the window's) version
  };
  // The verse of the cell that holds the pane's caret; in a "---" cell the
  // window's verse on that row, or on the last row above that has one.
  // Nothing when the caret is in the header or outside the table, or no row
  // up to it has a window verse.
  std::optional<CaretVerse> VerseAtCaret(const RichTextView& pane) const;

 private:
  std::vector<ParallelRow> m_rows;
  int m_pageStep = 1;
  // Rows of the last page: the next one starts with as many in one go.
  int m_rowsShown = 1;
};

}  // namespace vbl::ui
