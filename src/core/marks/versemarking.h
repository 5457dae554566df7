// The marks a reader puts on one verse in one step, as the text window's
// Highlight verse and Label verse do: the highlight toggled (a verse that has
// one loses it, any other gets kDefaultHighlightColour), and a label put on,
// made first in NewLabelColour when the set has none of that name.
#pragma once

#include <string>

#include "core/marks/markset.h"

namespace vbl {

// `marks` with the highlight of `place`'s place toggled.
MarkSet WithHighlightToggled(MarkSet marks, const VerseMark& place);

// `marks` with the label `name` on `place`'s place. Throws VblError
// (kInvalidArgument) for an empty name.
MarkSet WithLabel(MarkSet marks, const VerseMark& place, const std::string& name);

}  // namespace vbl
