// The script a text is written in, told by its first letter (digits, blanks,
// punctuation and combining marks are passed over), as a bidirectional layout
// takes a paragraph's direction from it. A module's display follows it: the
// direction its verses run and the font that holds its letters.
#pragma once

#include <string_view>

namespace vbl {

enum class TextScript {
  kNone,         // no letter at all
  kLatin,        // and every other left-to-right script without a font of its own
  kGreek,
  kHebrew,
  kArabic,       // Arabic, Syriac, Thaana, N'Ko, Samaritan, Mandaic
};

// The script of the first letter of the UTF-8 text `utf8`.
TextScript ScriptOfText(std::string_view utf8);

// Hebrew and Arabic run right to left.
constexpr bool RunsRightToLeft(TextScript script) {
  return script == TextScript::kHebrew || script == TextScript::kArabic;
}

}  // namespace vbl
