// What a text window's pane really shows, measured on its laid-out lines
// rather than with the pane's own line queries, so that tests can check
// those queries against it.
#pragma once

namespace vbl::ui {
class RichTextView;
class TextWindow;
}  // namespace vbl::ui

namespace vbl::test {

// The distance between the tops of the pane's first two display lines as
// laid out; 0 when it has fewer lines.
int LinePitch(const ui::RichTextView& pane);
// The verse number of the first verse of the rendered page whose lines do
// not all fit in the pane's viewport: the verse cut by the viewport's lower
// edge, or the next one when the cut falls between verses. Past the last
// line: the verse after the last one shown.
int FirstVerseNotWhollyShown(const ui::TextWindow& window);

}  // namespace vbl::test
