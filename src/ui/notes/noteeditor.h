// NoteEditor is a notes window's editor pane: a plain text editor that shows
// one note at a time, its paragraphs indented 3 points first-line and right,
// a commentary's "Verses 1-8" headings in bold. The window decides what it
// shows and whether it takes edits.
#pragma once

#include <QPlainTextEdit>
#include <string>

namespace vbl::ui {

class NoteEditor final : public QPlainTextEdit {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(NoteEditor)

 public:
  explicit NoteEditor(QWidget* parent);

  // Replaces the text with `text` in `font`, the caret at its start and no
  // bold carried over from before; with `headings`, the lines that head a
  // part of the note are bold.
  void ShowText(const QString& text, const QFont& font, bool headings);
  // The first line of the text.
  QString FirstLine() const;
  // The text in UTF-8 with its lines ended by CR LF, as a note is stored.
  std::string StoredUtf8() const;
};

}  // namespace vbl::ui
