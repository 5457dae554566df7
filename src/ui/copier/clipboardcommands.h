// The frame's two clipboard copy commands on the active child window: Copy
// selection and Copy verse. Text windows (TextWindow) are
// known by themselves, the other windows through CopierSourceOf (results
// windows copy by their own commands). The clipboard gets plain text, converted from the code page
// to Unicode.
#pragma once

#include <QString>
#include <optional>

#include "core/app/programdata.h"

class QWidget;

namespace vbl::ui {

// The selected text of `child`'s text pane, line breaks kept ("" for an
// empty selection), or nothing when `child` has no pane to copy from.
std::optional<QString> SelectionOf(const ProgramData& data, QWidget* child);
// Copy selection: the clipboard := SelectionOf(child); an empty selection
// empties the clipboard. Does nothing for a child without a pane.
void CopySelection(const ProgramData& data, QWidget* child);

// The text of Copy verse for `child`: the caret verse of a text window (in
// compare mode, of the version whose line holds the caret) or the current
// result of a results window, as its text without the italics brackets "["
// and "]", CR LF, and its reference with full book names in the version's
// map; "---" as the text of a verse the version lacks. Nothing for other
// windows.
std::optional<QString> VerseTextOf(const ProgramData& data, QWidget* child);
// Copy verse: the clipboard := VerseTextOf(data, child), if there is one.
void CopyVerse(const ProgramData& data, QWidget* child);

}  // namespace vbl::ui
