/*
 * Walks the pane's document block by block and line by line, adding a line's place in its block to
 * the block's top to get its place in the document. LinePitch needs just the first two tops.
 * FirstVerseNotWhollyShown counts verse starts down to the viewport's lower edge and adds them to
 * the window's position.
 */
#include "ui/support/versepage.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <vector>

#include "ui/views/richtextview.h"
#include "ui/views/textwindow.h"

namespace vbl::test {

int LinePitch(const ui::RichTextView& pane) {
  QTextDocument* doc = pane.document();
  std::vector<qreal> tops;
  // The two lines may lie in one wrapped block or in two; any space between blocks then counts as
  // well.
  for (QTextBlock b = doc->begin(); b.isValid() && tops.size() < 2; b = b.next()) {
    const qreal top = doc->documentLayout()->blockBoundingRect(b).top();
    const QTextLayout* layout = b.layout();
    for (int i = 0; i < layout->lineCount() && tops.size() < 2; ++i) tops.push_back(top + layout->lineAt(i).y());
  }
  return tops.size() < 2 ? 0 : qRound(tops[1] - tops[0]);
}

int FirstVerseNotWhollyShown(const ui::TextWindow& window) {
  const ui::RichTextView& pane = *window.Pane();
  QTextDocument* doc = pane.document();
  QAbstractTextDocumentLayout* documentLayout = doc->documentLayout();
  // No scroll offset is added, so the result holds for a pane scrolled to its top.
  const qreal bottom = pane.viewport()->height();
  int starts = 0;  // verse starts on the lines that fit
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
    const qreal top = documentLayout->blockBoundingRect(b).top();
    const QTextLayout* layout = b.layout();
    for (int i = 0; i < layout->lineCount(); ++i) {
      const QTextLine line = layout->lineAt(i);
      const QString text = b.text().mid(line.textStart(), line.textLength());
      const bool startsVerse = text.contains(QChar(0xA0));
      if (top + line.y() + line.height() > bottom) {
        // A cut continuation line belongs to the verse that started last.
        const bool continuation = !startsVerse && !text.trimmed().isEmpty();
        // With Position() 10 and three starts counted, verses 10 to 12 have begun: a cut
        // continuation line gives 12, a cut line that starts a verse, or a blank one, gives 13.
        return window.Position() + starts - (continuation ? 1 : 0);
      }
      if (startsVerse) ++starts;
    }
  }
  return window.Position() + starts;
}

}  // namespace vbl::test
