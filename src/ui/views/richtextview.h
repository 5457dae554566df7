// RichTextView is the read-only rich text pane of every text-showing window. It
// loads the document model of the RTF reader (code page bytes or UTF-8, as
// the document says, converted to Unicode here) and answers questions about its display lines, the lines
// after word wrap: where the caret is, how many lines fit and are visible,
// and it can put the caret on a line. The caret exists (keyboard-selectable
// interaction) but the text cannot be edited.
#pragma once

#include <QTextEdit>
#include <string_view>

#include "core/base/codepage.h"
#include "core/rtf/rtfdocument.h"

class QTextBlock;
class QTextCursor;

namespace vbl::ui {

class RichTextView : public QTextEdit {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(RichTextView)

 public:
  // The zero-width space put into over-long stretches without a break.
  static constexpr char16_t kBreakOpportunity = 0x200B;

  // `codePage` converts the document's bytes; it must outlive the pane.
  explicit RichTextView(const CodePage& codePage, QWidget* parent = nullptr);

  // Replaces the content by `rtf` (read with the core RTF reader). Every
  // document is cut to the text bounds first (core/rtf/textbounds.h), and a
  // stretch of more than kMaxUnbrokenStretch characters without a break gets
  // break opportunities (kBreakOpportunity), so no input makes the layout
  // take long. The document is built without a layout and then laid out
  // once, lazily: its first part at once, the rest in steps from the event
  // loop, or as far as a question below needs (LineCount: all of it). The
  // caret is at the start.
  // `encoding` says how `rtf`'s own bytes are stored (a UTF-8 module's
  // article, a page of UTF-8 verses).
  void LoadRtf(std::string_view rtf, TextEncoding encoding = TextEncoding::kCodePage);
  void LoadDocument(RtfDocument document);
  // Continues the content with `rtf`: its first paragraph goes on in the
  // last paragraph of the content (empty after a final \par), the others
  // follow it. The caret stays where it was. Bounded as LoadRtf is.
  void AppendRtf(std::string_view rtf, TextEncoding encoding = TextEncoding::kCodePage);
  // Writes the paragraphs of `document` at `cursor` (anywhere in the
  // content, a table cell too), the first into the cursor's block.
  void InsertRtf(QTextCursor& cursor, const RtfDocument& document) { InsertParagraphs(cursor, document); }
  const CodePage& CodePageOf() const { return m_codePage; }
  // Paragraphs that do not say \rtlpar run in the direction of their first
  // letter (a Hebrew article, a Greek lexicon's English one), as texts that
  // no version's direction governs do; off by default, where a page says
  // every paragraph's direction. Takes effect with the next load.
  void SetDirectionFromText(bool fromText) { m_directionFromText = fromText; }

  // The display line that holds the caret (the selection start).
  int CaretLine() const;
  // The selection start minus the position of the first character of the
  // caret line.
  int CaretColumn() const;
  // -1 when the pane is not visible; otherwise how many whole display lines
  // fit in its client height, measured on the laid-out document from the
  // first visible line: its lines as they are placed, and below its end
  // lines of the pitch of its last line.
  int VisibleLineCapacity() const;
  // 0 when the pane is not visible; otherwise min(capacity, line count - the
  // first visible line).
  int VisibleLineCount() const;
  // Clamps `line` to 0 .. LineCount() - 1 and puts an empty selection at the
  // first character of that line.
  void GoToLine(int line);

  // Display lines of the whole document (it is laid out first).
  int LineCount() const;
  // The display line at the top of the client area.
  int FirstVisibleLine() const;
  // The text of display line `line`; empty outside the document.
  QString LineText(int line) const;

 signals:
  // Fired after the pane has scrolled vertically or horizontally.
  void VerticallyScrolled();
  void HorizontallyScrolled();

 protected:
  void scrollContentsBy(int dx, int dy) override;

 private:
  // Makes sure every block has a layout for the current text width.
  void EnsureLayout() const;
  // The block holding display line `line` and the line's index inside it;
  // an invalid block when there is no such line.
  QTextBlock BlockOfLine(int line, int* lineInBlock) const;
  // `bytes` in Unicode; `unbroken` (when given) carries the length of the
  // stretch without a break from run to run of a paragraph.
  QString ToQString(std::string_view bytes, size_t* unbroken, TextEncoding encoding) const;
  // Writes the paragraphs at `cursor`, the first into its block.
  void InsertParagraphs(QTextCursor& cursor, const RtfDocument& document);

  const CodePage& m_codePage;
  bool m_directionFromText = false;
};

}  // namespace vbl::ui
