#include "ui/views/richtextview.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

#include "core/base/utf8.h"
#include "core/rtf/rtfreader.h"
#include "ui/app/highcontrast.h"
#include "ui/app/readablecolour.h"
#include "core/rtf/textbounds.h"
#include "ui/views/layoutpause.h"

namespace vbl::ui {

namespace {

// RTF measures indents in twips; the document wants device pixels.
qreal TwipsToPixels(int twips, int dpi) { return twips / 1440.0 * dpi; }

Qt::Alignment AlignmentOf(RtfAlignment alignment) {
  switch (alignment) {
    case RtfAlignment::kCentre:
      return Qt::AlignHCenter;
    case RtfAlignment::kRight:
      return Qt::AlignRight;
    case RtfAlignment::kJustify:
      return Qt::AlignJustify;
    case RtfAlignment::kLeft:
      break;
  }
  return Qt::AlignLeft;
}

}  // namespace

RichTextView::RichTextView(const CodePage& codePage, QWidget* parent)
    : QTextEdit(parent), m_codePage(codePage) {
  setReadOnly(true);
  setUndoRedoEnabled(false);
  setAcceptRichText(false);
  setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  document()->setDocumentMargin(0);
}

QString RichTextView::ToQString(std::string_view bytes, size_t* unbroken, TextEncoding encoding) const {
  QString out;
  out.reserve(qsizetype(bytes.size()));
  size_t stretch = unbroken != nullptr ? *unbroken : 0;
  const bool utf8 = encoding == TextEncoding::kUtf8;
  for (size_t at = 0; at < bytes.size();) {
    const char c = bytes[at];
    // A character of UTF-8 text is one to the stretch, however many bytes.
    char32_t u = 0;
    if (utf8) {
      u = DecodeUtf8(bytes, at);
    } else {
      u = m_codePage.ToUnicode(uint8_t(c));
      ++at;
    }
    // A zero-width space lets the line breaker end a line in a stretch that
    // has no break of its own; it keeps the layout of such a stretch linear.
    stretch = (c == ' ' || c == '\t' || c == '-' || c == '\n') ? 0 : stretch + 1;
    if (stretch > kMaxUnbrokenStretch) {
      out += QChar(kBreakOpportunity);
      stretch = 1;
    }
    if (c == '\n') {
      out += QChar(QChar::LineSeparator);
      continue;
    }
    if (u < 0x10000) {
      out += QChar(char16_t(u));
    } else {
      out += QString::fromUcs4(&u, 1);
    }
  }
  if (unbroken != nullptr) *unbroken = stretch;
  return out;
}

void RichTextView::LoadRtf(std::string_view rtf, TextEncoding encoding) {
  LoadDocument(RtfReader(m_codePage, encoding).Read(rtf));
}

void RichTextView::LoadDocument(RtfDocument document) {
  BoundDocument(document);
  QTextDocument* doc = this->document();
  // Built without a layout, the document is then laid out once, lazily. The
  // caret goes to the start before the layout resumes: the pane's cursor was
  // pushed to the end by the inserts, and moving it from there later would
  // lay out the whole document to repaint its old place.
  const LayoutPause pause(doc);
  doc->clear();
  QTextCursor cursor(doc);
  InsertParagraphs(cursor, document);
  setTextCursor(QTextCursor(doc));
}

void RichTextView::AppendRtf(std::string_view rtf, TextEncoding encoding) {
  RtfDocument document = RtfReader(m_codePage, encoding).Read(rtf);
  BoundDocument(document);
  QTextCursor cursor(this->document());
  cursor.movePosition(QTextCursor::End);
  InsertParagraphs(cursor, document);
}

void RichTextView::InsertParagraphs(QTextCursor& cursor, const RtfDocument& document) {
  const int dpi = logicalDpiX();
  cursor.beginEditBlock();
  bool first = true;
  for (const RtfParagraph& paragraph : document.paragraphs) {
    const auto blockFormat = [&](bool rightToLeft) {
      QTextBlockFormat block;
      // The indents are the paragraph's start and end: in a right-to-left one
      // the start is the right edge.
      const qreal startIndent = TwipsToPixels(paragraph.leftIndent, dpi);
      const qreal endIndent = TwipsToPixels(paragraph.rightIndent, dpi);
      block.setLeftMargin(rightToLeft ? endIndent : startIndent);
      block.setRightMargin(rightToLeft ? startIndent : endIndent);
      block.setTextIndent(TwipsToPixels(paragraph.firstLineIndent, dpi));
      // Left alignment means the paragraph's start, the right edge in a
      // right-to-left one.
      block.setAlignment(AlignmentOf(paragraph.alignment));
      block.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
      return block;
    };
    const QTextBlockFormat block = blockFormat(paragraph.rightToLeft);
    if (first) {
      cursor.setBlockFormat(block);
      first = false;
    } else {
      cursor.insertBlock(block);
    }
    size_t unbroken = 0;
    for (const RtfRun& run : paragraph.runs) {
      QTextCharFormat format;
      if (!run.format.fontName.empty()) format.setFontFamilies({ToQString(run.format.fontName, nullptr, document.encoding)});
      if (run.format.size > 0) format.setFontPointSize(run.format.size / 2.0);
      format.setFontWeight(run.format.bold ? QFont::Bold : QFont::Normal);
      format.setFontItalic(run.format.italic);
      format.setFontUnderline(run.format.underline);
      if (run.format.colour) {
        const RtfColour& c = *run.format.colour;
        // Colours are chosen for a white page; a dark palette needs some
        // turned round, a high-contrast one stronger ones.
        format.setForeground(
            ReadableOn(QColor(c.red, c.green, c.blue), palette().color(QPalette::Base), MinimumContrast(palette())));
      }
      cursor.insertText(ToQString(run.text, &unbroken, document.encoding), format);
    }
    if (m_directionFromText && !paragraph.rightToLeft && cursor.block().text().isRightToLeft()) {
      cursor.setBlockFormat(blockFormat(true));
    }
  }
  cursor.endEditBlock();
}

void RichTextView::EnsureLayout() const {
  QTextDocument* doc = document();
  // The last block's bounding rectangle makes the lazy layout reach the end.
  doc->documentLayout()->blockBoundingRect(doc->lastBlock());
}

int RichTextView::LineCount() const {
  EnsureLayout();
  int count = 0;
  for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
    count += b.layout() ? b.layout()->lineCount() : 0;
  }
  return count;
}

QTextBlock RichTextView::BlockOfLine(int line, int* lineInBlock) const {
  EnsureLayout();
  if (line < 0) return {};
  int before = 0;
  for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
    const int n = b.layout() ? b.layout()->lineCount() : 0;
    if (line < before + n) {
      *lineInBlock = line - before;
      return b;
    }
    before += n;
  }
  return {};
}

QString RichTextView::LineText(int line) const {
  int inBlock = 0;
  const QTextBlock block = BlockOfLine(line, &inBlock);
  if (!block.isValid()) return {};
  const QTextLine l = block.layout()->lineAt(inBlock);
  return block.text().mid(l.textStart(), l.textLength());
}

int RichTextView::CaretLine() const {
  EnsureLayout();
  const int position = textCursor().selectionStart();
  const QTextBlock target = document()->findBlock(position);
  int before = 0;
  for (QTextBlock b = document()->begin(); b.isValid() && b != target; b = b.next()) {
    before += b.layout() ? b.layout()->lineCount() : 0;
  }
  if (!target.isValid() || !target.layout() || target.layout()->lineCount() == 0) return before;
  const QTextLine l = target.layout()->lineForTextPosition(position - target.position());
  return before + (l.isValid() ? l.lineNumber() : 0);
}

int RichTextView::CaretColumn() const {
  int inBlock = 0;
  const QTextBlock block = BlockOfLine(CaretLine(), &inBlock);
  const int position = textCursor().selectionStart();
  if (!block.isValid()) return position;
  return position - (block.position() + block.layout()->lineAt(inBlock).textStart());
}

int RichTextView::VisibleLineCapacity() const {
  if (!isVisible()) return -1;
  EnsureLayout();
  // The document's own placement of its lines counts: a laid-out line's
  // height includes the font's leading and any taller run, which a bare
  // measurement of the font leaves out.
  const qreal top = verticalScrollBar()->value();
  const qreal height = viewport()->height();
  int fitting = 0;
  qreal lastBottom = 0;
  qreal pitch = 0;
  for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
    QTextLayout* layout = b.layout();
    if (!layout) continue;
    const qreal origin = document()->documentLayout()->blockBoundingRect(b).top() - top;
    for (int i = 0; i < layout->lineCount(); ++i) {
      const QTextLine l = layout->lineAt(i);
      const qreal bottom = origin + l.y() + l.height();
      if (bottom <= 0) continue;  // above the client area
      if (bottom > height) return fitting;
      ++fitting;
      lastBottom = bottom;
      pitch = l.height();
    }
  }
  // Below the end, lines as high as the last one would follow.
  if (pitch <= 0) return fitting;
  return fitting + int((height - lastBottom) / pitch);
}

int RichTextView::FirstVisibleLine() const {
  EnsureLayout();
  const qreal top = verticalScrollBar()->value();
  int index = 0;
  for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
    QTextLayout* layout = b.layout();
    if (!layout) continue;
    const QPointF origin = document()->documentLayout()->blockBoundingRect(b).topLeft();
    for (int i = 0; i < layout->lineCount(); ++i, ++index) {
      const QTextLine l = layout->lineAt(i);
      if (origin.y() + l.y() + l.height() > top) return index;
    }
  }
  return std::max(0, index - 1);
}

int RichTextView::VisibleLineCount() const {
  if (!isVisible()) return 0;
  return std::max(0, std::min(VisibleLineCapacity(), LineCount() - FirstVisibleLine()));
}

void RichTextView::GoToLine(int line) {
  const int count = LineCount();
  line = std::clamp(line, 0, std::max(0, count - 1));
  int inBlock = 0;
  const QTextBlock block = BlockOfLine(line, &inBlock);
  QTextCursor cursor(document());
  if (block.isValid()) cursor.setPosition(block.position() + block.layout()->lineAt(inBlock).textStart());
  setTextCursor(cursor);
}

void RichTextView::scrollContentsBy(int dx, int dy) {
  QTextEdit::scrollContentsBy(dx, dy);
  if (dy != 0) emit VerticallyScrolled();
  if (dx != 0) emit HorizontallyScrolled();
}

}  // namespace vbl::ui
