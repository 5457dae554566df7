// The look-up of a word in a dictionary's topic list: the topic with the
// longest beginning in common with the text, case ignored, the first in list
// order among equals; accepted only when at least half the text, from its
// start, matched. The text is taken as it stands (no trimming).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/codepage.h"
#include "core/base/textcodec.h"

namespace vbl {

// The index of the topic found for `text`, or nothing when no topic begins
// with its first character or fewer than length div 2 characters matched.
// `topics` and `text` are stored as `encoding` says. In code page bytes
// letter case is compared through `codePage`'s lower-case table; in UTF-8
// characters are compared by Unicode case folding with their combining marks
// (accents, breathings, Hebrew points and cantillation) passed over, so a
// word taken from a pointed text finds its headword.
std::optional<int> LookUpTopic(const std::vector<std::string>& topics, std::string_view text,
                               const CodePage& codePage, TextEncoding encoding = TextEncoding::kCodePage);

}  // namespace vbl
