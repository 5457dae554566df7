// The text of a verse as a listener hears it: what a screen reader is given
// for the verse of the caret, and what read aloud hands to the speech engine.
#pragma once

#include <string>
#include <string_view>

namespace vbl {

// `verseText` (code page bytes, "[" and "]" around italics) without the
// brackets, its line breaks and runs of blanks made single blanks, trimmed.
std::string SpokenVerseText(std::string_view verseText);

}  // namespace vbl
