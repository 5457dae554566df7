// AskYesNo is the Yes/No message box of the notes forms (unsaved edits, an
// existing note set). Tests answer it through SetYesNoAnswerForTests instead
// of a modal box.
#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

namespace vbl::ui {

// True when the user answers Yes to `text` in a box captioned `caption`.
bool AskYesNo(QWidget* parent, const QString& text, const QString& caption, QMessageBox::Icon icon);
// While set, `answer` gets the text and gives the answer; no box is shown.
// An empty function restores the box.
void SetYesNoAnswerForTests(std::function<bool(const QString&)> answer);

}  // namespace vbl::ui
