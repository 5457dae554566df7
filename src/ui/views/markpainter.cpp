/*
 * Paints marks into a loaded document by merging character formats over position ranges, never
 * inserting or removing text, so positions worked out from the blocks stay valid throughout. Each
 * of the three painters finds the marks of a verse through PageMarks, turns them into document
 * ranges, and passes these to PaintRange, which sets the background and then has KeepTextReadable
 * adjust the letters. Where ranges overlap, the background merged last is the one that shows, so
 * the painting order matters.
 */
#include "ui/views/markpainter.h"

#include <QColor>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>

#include "ui/app/highcontrast.h"
#include "ui/app/readablecolour.h"

namespace vbl::ui {
namespace {

constexpr QChar kVerseStart(0xA0);

// The text over a mark keeps its colour where that reads on the mark's
// colour; elsewhere (the page's own text colour of a dark palette on a light
// mark, say) it takes black or white, whichever reads best there.
void KeepTextReadable(QTextDocument& page, int from, int to, const QColor& mark) {
  struct Run {
    int start, end;
    QColor colour;
  };
  std::vector<Run> runs;  // changed after the walk, which a change would upset
  for (QTextBlock block = page.findBlock(from); block.isValid() && block.position() < to; block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      // A fragment can begin before the range or run past it, so only the shared part is
      // recoloured: a fragment at 10 to 30 with a range of 15 to 25 gives 15 to 25.
      const int start = std::max(from, fragment.position());
      const int end = std::min(to, fragment.position() + fragment.length());
      if (end <= start) continue;
      const QTextCharFormat format = fragment.charFormat();
      // Text without a foreground of its own would be drawn in the palette's colour, which can't
      // be read from the format. It therefore never takes the shortcut below and always gets an
      // explicit colour, worked out as if it were black.
      const bool coloured = format.hasProperty(QTextFormat::ForegroundBrush);
      if (coloured && ContrastRatio(format.foreground().color(), mark) >= kStrongContrast) continue;
      runs.push_back({start, end, ReadableOn(coloured ? format.foreground().color() : QColor(Qt::black), mark, kStrongContrast)});
    }
  }
  for (const Run& run : runs) {
    QTextCharFormat text;
    text.setForeground(run.colour);
    QTextCursor cursor(&page);
    cursor.setPosition(run.start);
    cursor.setPosition(run.end, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(text);
  }
}

void PaintRange(QTextDocument& page, int from, int to, const std::string& colour) {
  // An empty range paints nothing, which also covers the {0, 0} that WordSpan returns when the
  // run's first word is not in the text.
  if (to <= from || colour.empty()) return;
  const QColor mark(QString::fromStdString(colour));
  QTextCursor cursor(&page);
  cursor.setPosition(from);
  cursor.setPosition(to, QTextCursor::KeepAnchor);
  QTextCharFormat format;
  format.setBackground(mark);
  cursor.mergeCharFormat(format);
  KeepTextReadable(page, from, to, mark);
}

// Where words `run` of the text starting at `start` of `text` lie, as
// document positions from `base`; words are parted by blanks.
std::pair<int, int> WordSpan(const QString& text, int start, const WordRun& run, int base) {
  // Words count from 0 at `start`. With a marker at 0, `start` 1 and "In the beginning" after it,
  // the run 1 to 2 begins at index 4 ("the"). The text ends inside "beginning", so no blank closes
  // the run and its end becomes the text's size, 17. A run whose last word lies beyond the text
  // ends there too.
  int word = -1, from = -1, to = -1;
  bool inWord = false;
  for (int i = start; i < text.size(); ++i) {
    const bool blank = text[i].isSpace();
    if (!blank && !inWord) {
      ++word;
      if (word == run.first) from = i;
    }
    if (blank && inWord && word == run.last) {
      to = i;
      break;
    }
    inWord = !blank;
  }
  if (from < 0) return {0, 0};
  if (to < 0) to = int(text.size());
  return {base + from, base + to};
}

}  // namespace

// Keeps a pointer to `marks`, so the set must outlive this object. With no marks or no such map
// nothing is placed, and Empty() lets the painters stop early.
PageMarks::PageMarks(const MarkSet& marks, const VerseMaps& maps, int map, int first, int last) : m_marks(&marks) {
  if (marks.Marks().empty() || !maps.Has(map)) return;
  m_placed = marks.MarksIn(maps, map, first, last);
}

std::vector<const VerseMark*> PageMarks::On(int verse) const {
  std::vector<const VerseMark*> on;
  // The binary search relies on m_placed being sorted by verse; marks on the same verse lie next
  // to each other and are gathered in their stored order.
  auto it = std::lower_bound(m_placed.begin(), m_placed.end(), verse,
                             [](const PlacedMark& p, int v) { return p.verse < v; });
  for (; it != m_placed.end() && it->verse == verse; ++it) on.push_back(it->mark);
  return on;
}

void PaintNormalPage(QTextDocument& page, const PageMarks& marks, int first, const std::string& version) {
  if (marks.Empty()) return;
  int verse = first;
  for (QTextBlock block = page.begin(); block.isValid(); block = block.next()) {
    const QString text = block.text();
    const int marker = int(text.indexOf(kVerseStart));
    // Blocks without a marker are skipped without counting, so they don't shift the verse numbers.
    if (marker < 0) continue;
    const int start = marker + 1;
    // Whole verses first, so that marked words show over them.
    const std::vector<const VerseMark*> on = marks.On(verse);
    for (const bool words : {false, true}) {
      for (const VerseMark* mark : on) {
        // A word run made in another version doesn't fit this text's words, so such a mark paints
        // the whole verse in the first pass.
        const bool runHere = mark->words && mark->version == version;
        if (runHere != words) continue;
        const std::string colour = marks.Set().PaintColour(*mark);
        if (runHere) {
          const auto [from, to] = WordSpan(text, start, *mark->words, block.position());
          PaintRange(page, from, to, colour);
        } else {
          PaintRange(page, block.position() + start, block.position() + int(text.size()), colour);
        }
      }
    }
    // Counts every block with a marker, marked or not; otherwise later marks would land on the
    // wrong verses.
    ++verse;
  }
}

void PaintParallelPage(QTextDocument& page, const MarkSet& marks, const VerseMaps& maps,
                       const std::vector<int>& columnMaps, const std::vector<ParallelRow>& rows) {
  if (marks.Marks().empty() || rows.empty()) return;
  QTextTable* table = nullptr;
  for (QTextFrame* frame : page.rootFrame()->childFrames()) {
    if ((table = qobject_cast<QTextTable*>(frame)) != nullptr) break;
  }
  if (table == nullptr) return;
  for (size_t column = 0; column < columnMaps.size() && int(column) < table->columns(); ++column) {
    // The lowest and highest verse in the column bound a single PageMarks lookup for all its rows.
    // Cells without a verse hold -1 and are left out.
    int first = -1, last = -1;
    for (const ParallelRow& row : rows) {
      const int verse = column < row.verses.size() ? row.verses[column] : -1;
      if (verse < 0) continue;
      first = first < 0 ? verse : std::min(first, verse);
      last = std::max(last, verse);
    }
    if (first < 0) continue;
    const PageMarks placed(marks, maps, columnMaps[column], first, last);
    for (size_t r = 0; r < rows.size() && int(r) + 1 < table->rows(); ++r) {
      const int verse = column < rows[r].verses.size() ? rows[r].verses[column] : -1;
      if (verse < 0) continue;
      const std::vector<const VerseMark*> on = placed.On(verse);
      if (on.empty()) continue;
      // Table row 0 is the heading row, hence the + 1. A cell gets one colour only, from the first
      // mark on its verse.
      const QTextTableCell cell = table->cellAt(int(r) + 1, int(column));
      PaintRange(page, cell.firstCursorPosition().position(), cell.lastCursorPosition().position(),
                 marks.PaintColour(*on.front()));
    }
  }
}

void PaintComparePage(QTextDocument& page, const PageMarks& marks, int verse) {
  const std::vector<const VerseMark*> on = marks.On(verse);
  std::string colour;
  for (const VerseMark* mark : on) {
    // The last whole-verse mark wins; the first word mark gives the colour only if no whole-verse
    // mark did.
    if (!mark->words) colour = marks.Set().PaintColour(*mark);
  }
  if (colour.empty() && !on.empty()) colour = marks.Set().PaintColour(*on.front());
  if (colour.empty()) return;
  for (QTextBlock block = page.begin(); block.isValid(); block = block.next()) {
    // A block's length includes its paragraph separator, which the - 1 leaves unpainted.
    if (!block.text().trimmed().isEmpty()) PaintRange(page, block.position(), block.position() + block.length() - 1, colour);
  }
}

}  // namespace vbl::ui
