#include "ui/views/parallelpage.h"

#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>

#include "core/rtf/rtfreader.h"
#include "ui/views/richtextview.h"

namespace vbl::ui {
namespace {

// "---" stands where a column's version lacks the row's verse.
constexpr std::string_view kNoVerse = "---";

QTextTableFormat TableFormat(int columns) {
  QTextTableFormat format;
  format.setBorderStyle(QTextFrameFormat::BorderStyle_None);
  format.setCellSpacing(0);
  format.setCellPadding(2);
  format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
  QList<QTextLength> widths;
  for (int i = 0; i < columns; ++i) {
    widths.append(QTextLength(QTextLength::PercentageLength, 100.0 / columns));
  }
  format.setColumnWidthConstraints(widths);
  format.setHeaderRowCount(1);
  return format;
}

}  // namespace

void ParallelPage::Render(RichTextView& pane, const PageFont& font,
                          const ParallelPageColumn& window,
                          const std::vector<ParallelPageColumn>& columns, int top,
                          const Reference& reference) {
  m_rows.clear();
  m_pageStep = 1;
  std::vector<ParallelColumn> layout;
  layout.reserve(columns.size());
  for (const ParallelPageColumn& c : columns) {
    layout.push_back({c.map, c.version->FirstVerseNumber(), c.version->LastVerseNumber()});
  }
  ParallelRows rows({window.map, window.version->FirstVerseNumber(),
                     window.version->LastVerseNumber()},
                    layout, top);

  QTextDocument* doc = pane.document();
  doc->clear();
  QTextCursor cursor(doc);
  const int count = std::max<int>(1, int(columns.size()));
  QTextTable* table = nullptr;

  const auto appendRow = [&] {
    ParallelRow row = rows.Next();
    const bool first = m_rows.empty();
    table->appendRows(1);
    const int r = table->rows() - 1;
    for (int c = 0; c < int(columns.size()); ++c) {
      QTextCursor cell = table->cellAt(r, c).firstCursorPosition();
      const int verse = row.verses[size_t(c)];
      std::string rtf;
      const PageFont& cellFont = columns[size_t(c)].font;
      if (verse < 0) {
        rtf = ParallelCellRtf(cellFont, "", kNoVerse);
      } else {
        const ParallelPageColumn& column = columns[size_t(c)];
        const VerseRef ref = column.map->VerseRefAt(verse);
        // The label in the form of the column's texts.
        const std::string label =
            first || ref.verse == 1
                ? TextCodec(TextEncoding::kCodePage, pane.CodePageOf()).ToEncoding(reference(*column.map, verse), cellFont.encoding)
                : std::to_string(ref.verse);
        rtf = ParallelCellRtf(cellFont, label, column.version->ReadVerseText(verse));
      }
      // Each cell is a document of its own, in its own version's form.
      pane.InsertRtf(cell, RtfReader(pane.CodePageOf(), cellFont.encoding).Read(rtf));
    }
    m_rows.push_back(std::move(row));
  };
  // The lowest end of the cells of page row `row`, in pane coordinates.
  const auto bottomOf = [&](int row) {
    int bottom = 0;
    for (int c = 0; c < table->columns(); ++c) {
      bottom = std::max(bottom, pane.cursorRect(table->cellAt(row + 1, c).lastCursorPosition()).bottom());
    }
    return bottom;
  };

  // As many rows as the last page had, and one more, go in as one edit, so
  // the table is laid out once; most pages need no second layout.
  cursor.beginEditBlock();
  table = cursor.insertTable(1, count, TableFormat(count));
  for (int c = 0; c < int(columns.size()); ++c) {
    QTextCursor cell = table->cellAt(0, c).firstCursorPosition();
    pane.InsertRtf(cell, RtfReader(pane.CodePageOf()).Read(ParallelCellRtf(font, columns[size_t(c)].version->Abbreviation(), "")));
  }
  for (int i = 0; i <= m_rowsShown && !rows.AtEnd(); ++i) appendRow();
  cursor.endEditBlock();

  // The page ends with the first row that reaches below the pane, cut, as
  // the line below the last whole line does on a normal page.
  const int height = pane.viewport()->height();
  int cut = -1;
  for (int r = 0; r < int(m_rows.size()); ++r) {
    if (bottomOf(r) >= height) {
      cut = r;
      break;
    }
  }
  while (cut < 0 && !rows.AtEnd()) {
    appendRow();
    if (bottomOf(int(m_rows.size()) - 1) >= height) cut = int(m_rows.size()) - 1;
  }
  // Rows guessed beyond the cut one stay, out of sight: taking them out
  // would lay the table out again.
  const int whole = cut < 0 ? int(m_rows.size()) : cut;
  int windowVerses = 0;
  for (int r = 0; r < whole; ++r) {
    if (m_rows[size_t(r)].windowVerse >= 0) ++windowVerses;
  }
  m_pageStep = std::max(1, windowVerses);
  m_rowsShown = cut < 0 ? int(m_rows.size()) : cut + 1;
  pane.verticalScrollBar()->setValue(0);
}

ParallelPage::Cell ParallelPage::CellAtCaret(const RichTextView& pane) {
  Cell at;
  const QTextCursor caret = pane.textCursor();
  QTextTable* table = caret.currentTable();
  if (!table) return at;
  const QTextTableCell cell = table->cellAt(caret);
  if (!cell.isValid()) return at;
  at.row = cell.row() - 1;
  at.column = cell.column();
  return at;
}

std::optional<ParallelPage::CaretVerse> ParallelPage::VerseAtCaret(const RichTextView& pane) const {
  const Cell cell = CellAtCaret(pane);
  if (cell.row < 0 || cell.row >= int(m_rows.size())) return std::nullopt;
  const ParallelRow& row = m_rows[size_t(cell.row)];
  if (cell.column < 0 || cell.column >= int(row.verses.size())) return std::nullopt;
  if (const int verse = row.verses[size_t(cell.column)]; verse >= 0) return CaretVerse{cell.column, verse};
  for (int r = cell.row; r >= 0; --r) {
    if (m_rows[size_t(r)].windowVerse >= 0) return CaretVerse{-1, m_rows[size_t(r)].windowVerse};
  }
  return std::nullopt;
}

}  // namespace vbl::ui
