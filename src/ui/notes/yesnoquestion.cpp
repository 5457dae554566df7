/*
 * Asks a Yes/No question in a modal box, or passes the text to a replacement function that is kept
 * in a function-local static and looked up first on each call.
 */
#include "ui/notes/yesnoquestion.h"

namespace vbl::ui {

namespace {

std::function<bool(const QString&)>& TestAnswer() {
  static std::function<bool(const QString&)> answer;
  return answer;
}

}  // namespace

bool AskYesNo(QWidget* parent, const QString& text, const QString& caption, QMessageBox::Icon icon) {
  if (TestAnswer()) return TestAnswer()(text);
  QMessageBox box(icon, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
  return box.exec() == QMessageBox::Yes;
}

void SetYesNoAnswerForTests(std::function<bool(const QString&)> answer) { TestAnswer() = std::move(answer); }

}  // namespace vbl::ui
