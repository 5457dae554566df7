// The text Copy verse puts on the clipboard, whichever window it copies from:
// the verse's text without the italics brackets "[" and "]", CR LF, and its
// reference with full book names in the version's map; "---" as the text of
// a verse the version lacks. Unicode, converted from how the version and
// the program's code page store it.
#pragma once

#include <QString>
#include <optional>

#include "core/app/programdata.h"

namespace vbl::ui {

// The copy of verse `verse` (in its version's map) of version slot `slot`;
// nothing for a slot that is no loaded version or whose map is missing.
std::optional<QString> CopiedVerseText(const ProgramData& data, int slot, int verse);

}  // namespace vbl::ui
