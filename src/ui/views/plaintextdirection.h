// FollowTextDirection makes a plain-text editor (a notes window's) run in
// the direction of its text: a note whose first letter is Hebrew or Arabic
// runs right to left from the right edge, any other from the left. The plain
// text layout takes one direction and alignment for all its paragraphs and
// mirrors no alignment itself, so the editor's are set as the text changes.
#pragma once

class QPlainTextEdit;

namespace vbl::ui {

// Sets `editor`'s direction now and whenever its text changes.
void FollowTextDirection(QPlainTextEdit* editor);

}  // namespace vbl::ui
