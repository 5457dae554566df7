#include "ui/notes/noteeditor.h"

#include <QTextBlock>
#include <QTextCursor>

#include "core/build/commentbuilder.h"

namespace vbl::ui {
namespace {

// Indents of a note's paragraphs: 3 points first-line and right.
constexpr double kIndentPoints = 3.0;

}  // namespace

NoteEditor::NoteEditor(QWidget* parent) : QPlainTextEdit(parent) {}

void NoteEditor::ShowText(const QString& text, const QFont& font, bool headings) {
  setUpdatesEnabled(false);
  clear();
  setFont(font);
  // Not the bold of a heading the caret stood on before.
  setCurrentCharFormat(QTextCharFormat());
  setPlainText(text);
  // Points to pixels at the editor's resolution.
  const double indent = kIndentPoints * logicalDpiY() / 72.0;
  QTextCursor all(document());
  all.select(QTextCursor::Document);
  QTextBlockFormat format;
  format.setTextIndent(indent);
  format.setRightMargin(indent);
  all.mergeBlockFormat(format);
  if (headings) {
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
      if (!IsVersesHeading(block.text().toStdString())) continue;
      QTextCursor cursor(block);
      cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
      cursor.mergeCharFormat(bold);
    }
  }
  QTextCursor start(document());
  start.movePosition(QTextCursor::Start);
  setTextCursor(start);
  setUpdatesEnabled(true);
}

QString NoteEditor::FirstLine() const { return document()->firstBlock().text(); }

std::string NoteEditor::StoredUtf8() const {
  QString text = toPlainText();
  text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return text.toStdString();
}

}  // namespace vbl::ui
