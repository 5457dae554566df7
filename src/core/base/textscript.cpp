/*
 * Decodes the text one code point at a time and lets the first one that is not neutral decide the
 * script, so nothing after it is looked at.
 */
#include "core/base/textscript.h"

#include "core/base/utf8.h"

namespace vbl {
namespace {

bool In(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

// Marks, punctuation, symbols and blanks: no direction of their own.
bool IsNeutral(char32_t c) {
  if (c < 0x80) return !In(c, 'A', 'Z') && !In(c, 'a', 'z');
  return c < 0xC0 || c == 0xD7 || c == 0xF7 || In(c, 0x0300, 0x036F) || In(c, 0x0591, 0x05CF) ||
         In(c, 0x0600, 0x061F) || In(c, 0x064B, 0x066D) || In(c, 0x06D4, 0x06ED) ||
         In(c, 0x2000, 0x2BFF) || In(c, 0x2E00, 0x2E7F) || In(c, 0x3000, 0x303F) || c == 0xFEFF ||
         c == 0xFFFD;
}

TextScript ScriptOfLetter(char32_t c) {
  if (In(c, 0x0370, 0x03FF) || In(c, 0x1F00, 0x1FFF)) return TextScript::kGreek;
  if (In(c, 0x05D0, 0x05F4) || In(c, 0xFB1D, 0xFB4F)) return TextScript::kHebrew;
  if (In(c, 0x0620, 0x08FF) || In(c, 0xFB50, 0xFDFF) || In(c, 0xFE70, 0xFEFC)) return TextScript::kArabic;
  return TextScript::kLatin;
}

}  // namespace

TextScript ScriptOfText(std::string_view utf8) {
  // For "12 " followed by U+05D0, the digits and the blank are passed over and U+05D0 gives
  // kHebrew. A malformed byte decodes to U+FFFD, which is neutral, so it is passed over as well.
  for (size_t pos = 0; pos < utf8.size();) {
    const char32_t c = DecodeUtf8(utf8, pos);
    if (!IsNeutral(c)) return ScriptOfLetter(c);
  }
  return TextScript::kNone;
}

}  // namespace vbl
