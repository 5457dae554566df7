/*
 * Compares the direction the text calls for with the document's default text option and rewrites
 * that option when the two differ, once at the start and again after each change.
 */
#include "ui/views/plaintextdirection.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextOption>

namespace vbl::ui {
namespace {

void SetDirection(QTextDocument* document) {
  const bool rightToLeft = document->toPlainText().isRightToLeft();
  QTextOption option = document->defaultTextOption();
  const Qt::LayoutDirection direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
  // Setting the option lays the whole text out again: only on a change.
  if (option.textDirection() == direction) return;
  option.setTextDirection(direction);
  // AlignAbsolute makes left and right mean the real edges, so the layout direction cannot swap
  // them.
  option.setAlignment(rightToLeft ? Qt::AlignRight | Qt::AlignAbsolute : Qt::AlignLeft | Qt::AlignAbsolute);
  document->setDefaultTextOption(option);
}

}  // namespace

void FollowTextDirection(QPlainTextEdit* editor) {
  QTextDocument* document = editor->document();
  SetDirection(document);
  QObject::connect(document, &QTextDocument::contentsChanged, editor, [editor] { SetDirection(editor->document()); });
}

}  // namespace vbl::ui
