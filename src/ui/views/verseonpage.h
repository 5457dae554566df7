// VerseOnPage finds the text of one verse of a text window's own version on
// the page the window shows, in each of its display modes: in a normal page
// the verse's paragraph after its verse-start marker, in compare mode the
// window's version's entry (the whole page when that version is not in the
// compare list), in parallel columns the cell of the window's version on the
// verse's row (the whole row when no column is the window's version). Reading
// aloud marks the verse being read with it.
#pragma once

#include <QTextCursor>

namespace vbl::ui {

class TextWindow;

// A cursor that selects the text of `verse` (a verse number of the window's
// map) on the window's page; a null cursor when the page does not show it,
// or, with `whole`, when it is not wholly within the pane's sight.
QTextCursor VerseOnPage(const TextWindow& window, int verse, bool whole);

}  // namespace vbl::ui
