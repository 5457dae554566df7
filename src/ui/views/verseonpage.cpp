#include "ui/views/verseonpage.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>

#include "ui/views/textwindow.h"
#include "ui/views/versepane.h"

namespace vbl::ui {
namespace {

// Every verse of a page opens with this character (core/pages/pagebuilder.h).
constexpr QChar kVerseStart(0xA0);

// Between `start` and `end` of the pane's document, blanks at the end left out.
QTextCursor Span(const VersePane& pane, qsizetype start, qsizetype end) {
  const QString text = pane.document()->toRawText();
  while (end > start && text[end - 1].isSpace()) --end;
  QTextCursor cursor(pane.document());
  cursor.setPosition(int(start));
  cursor.setPosition(int(end), QTextCursor::KeepAnchor);
  return cursor;
}

// The `index`th verse of a normal page: from its marker to the next one.
QTextCursor NormalVerse(const VersePane& pane, int index) {
  const QString text = pane.document()->toRawText();
  qsizetype start = -1;
  for (int i = 0; i <= index; ++i) {
    start = text.indexOf(kVerseStart, start + 1);
    if (start < 0) return {};
  }
  qsizetype end = text.indexOf(kVerseStart, start + 1);
  if (end < 0) end = text.size();
  return Span(pane, start, end);
}

// Entry `index` of a compare page: from its marker to the end of its
// paragraph (the next entry's version abbreviation stands before its marker).
QTextCursor CompareEntry(const VersePane& pane, int index) {
  QTextCursor cursor = NormalVerse(pane, index);
  if (cursor.isNull()) return {};
  const QTextBlock block = pane.document()->findBlock(cursor.selectionStart());
  return Span(pane, cursor.selectionStart(), block.position() + block.length() - 1);
}

QTextTable* PageTable(const VersePane& pane) {
  for (QTextFrame* frame : pane.document()->rootFrame()->childFrames()) {
    if (auto* table = qobject_cast<QTextTable*>(frame)) return table;
  }
  return nullptr;
}

// On a parallel page, the cell of `column` on the row of `verse` (the whole
// row when `column` is -1).
QTextCursor ParallelCell(const TextWindow& window, int verse, int column) {
  const VersePane& pane = *window.Pane();
  QTextTable* table = PageTable(pane);
  if (table == nullptr) return {};
  const std::vector<ParallelRow>& rows = window.ParallelRowsShown();
  const auto row = std::find_if(rows.begin(), rows.end(), [verse](const ParallelRow& r) { return r.windowVerse == verse; });
  const int r = int(row - rows.begin()) + 1;  // after the header row
  if (row == rows.end() || r >= table->rows()) return {};
  const int first = column < 0 ? 0 : column;
  const int last = column < 0 ? table->columns() - 1 : column;
  if (last >= table->columns()) return {};
  QTextCursor cursor = table->cellAt(r, first).firstCursorPosition();
  cursor.setPosition(table->cellAt(r, last).lastCursorPosition().position(), QTextCursor::KeepAnchor);
  return cursor;
}

int IndexOf(const std::vector<int>& versionSlots, int slot) {
  const auto at = std::find(versionSlots.begin(), versionSlots.end(), slot);
  return at == versionSlots.end() ? -1 : int(at - versionSlots.begin());
}

}  // namespace

QTextCursor VerseOnPage(const TextWindow& window, int verse, bool whole) {
  const VersePane& pane = *window.Pane();
  QTextCursor cursor;
  if (window.ParallelColumns()) {
    cursor = ParallelCell(window, verse, IndexOf(window.ParallelSlots(), window.VersionSlot()));
  } else if (window.CompareMode()) {
    if (verse != window.Position()) return {};
    const int entry = IndexOf(window.CompareSlots(), window.VersionSlot());
    if (entry >= 0) {
      cursor = CompareEntry(pane, entry);
    } else {
      cursor = QTextCursor(pane.document());
      cursor.select(QTextCursor::Document);
    }
  } else if (verse >= window.Position()) {
    cursor = NormalVerse(pane, verse - window.Position());
  }
  if (cursor.isNull()) return {};
  if (whole) {
    QTextCursor end = cursor;
    end.setPosition(cursor.selectionEnd());
    if (pane.cursorRect(end).bottom() > pane.viewport()->height()) return {};
  }
  return cursor;
}

}  // namespace vbl::ui
