// The frame's two clipboard copy commands on the active child window: Copy
// selection asks the window for its selected text (MdiChild::SelectedText),
// Copy verse for its current verse (MdiChild::CopySource). The clipboard
// gets plain text, converted from the code page to Unicode.
#pragma once

#include <QString>
#include <optional>

#include "core/app/programdata.h"

class QWidget;

namespace vbl::ui {

// Copy selection: the clipboard := the selected text of `child`'s pane,
// line breaks kept; an empty selection empties the clipboard. Does nothing
// for a window with nothing to copy from (a results window without results)
// or one that is no document window.
void CopySelection(QWidget* child);

// The text of Copy verse for `child` (CopiedVerseText): the caret verse of a
// text window (in compare mode, of the version whose line holds the caret)
// or the current result of a results window. Nothing for other windows.
std::optional<QString> VerseTextOf(const ProgramData& data, QWidget* child);
// Copy verse: the clipboard := VerseTextOf(data, child), if there is one.
void CopyVerse(const ProgramData& data, QWidget* child);

}  // namespace vbl::ui
