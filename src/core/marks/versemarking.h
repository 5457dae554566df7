// The marks a reader puts on one verse in one step, as the text window's
// Highlight verse and Label verse do: the highlight toggled (a verse that has
// one loses it, any other gets kHighlightColour), and a label put on, made
// first when the set has none of that name: the n-th label of a set takes
// the n-th of six label colours, round again after the sixth.
#pragma once

#include <string>
#include <string_view>

#include "core/marks/markset.h"

namespace vbl {

inline constexpr std::string_view kHighlightColour = "#fff176";

// `marks` with the highlight of `place`'s place toggled.
MarkSet WithHighlightToggled(MarkSet marks, const VerseMark& place);

// `marks` with the label `name` on `place`'s place. Throws VblError
// (kInvalidArgument) for an empty name.
MarkSet WithLabel(MarkSet marks, const VerseMark& place, const std::string& name);

}  // namespace vbl
