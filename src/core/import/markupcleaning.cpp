/*
 * Decodes UTF-8 into code points and sorts each by the small tests at the top: part of a marker,
 * made a blank, dropped, or kept. A separate pass works in place on decoded text and raises
 * title-case words to capitals.
 */
#include "core/import/markupcleaning.h"

#include "core/base/utf8.h"

namespace vbl {
namespace {

bool IsSpaceLike(char32_t c) {
  return c == 0xA0 || c == 0x85 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
         c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}
bool IsInvisible(char32_t c) {
  return (c >= 0x200B && c <= 0x200D) || c == 0x2060 || c == 0xFEFF || c == 0xAD;
}
bool IsRemovedControl(char32_t c) {
  return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F || (c >= 0x80 && c < 0xA0);
}
bool IsLowerAscii(char32_t c) { return c >= 'a' && c <= 'z'; }
bool IsUpperAscii(char32_t c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
// A letter or digit, as a word boundary sees it.
bool IsWordCharacter(char32_t c) {
  if (IsLowerAscii(c) || IsUpperAscii(c) || IsDigit(c) || c == '_') return true;
  // Below U+00C0 only ª, µ and º count as letters; above it all but ×, ÷ and the symbol and
  // punctuation blocks do, so "é" continues a word and a curly quote ends one.
  if (c < 0xC0) return c == 0xAA || c == 0xB5 || c == 0xBA;
  if (c == 0xD7 || c == 0xF7) return false;
  return !(c >= 0x2000 && c <= 0x2BFF) && !(c >= 0x3000 && c <= 0x303F);
}

}  // namespace

std::u32string CleanSourceText(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  for (size_t pos = 0; pos < utf8.size();) {
    const char32_t c = DecodeUtf8(utf8, pos);
    if (c == '\\') {
      // A USFM marker: "\" "+"? letters digits* "*"?
      size_t p = pos;
      if (p < utf8.size() && utf8[p] == '+') ++p;
      const size_t letters = p;
      while (p < utf8.size() && IsLowerAscii(char32_t(utf8[p]))) ++p;
      // Without a letter after it the backslash is no marker and is kept as text.
      if (p > letters) {
        while (p < utf8.size() && IsDigit(char32_t(utf8[p]))) ++p;
        if (p < utf8.size() && utf8[p] == '*') ++p;
        pos = p;
        continue;
      }
    }
    // Tested before the controls because U+0085 is in both ranges; the other order would run the
    // words beside it together.
    if (IsSpaceLike(c)) {
      out.push_back(' ');
    } else if (!IsInvisible(c) && !IsRemovedControl(c)) {
      out.push_back(c);
    }
  }
  return out;
}

void CapitaliseTitleCaseWords(std::u32string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (!IsUpperAscii(text[i]) || (i > 0 && IsWordCharacter(text[i - 1]))) continue;
    size_t end = i + 1;
    while (end < text.size() && IsLowerAscii(text[end])) ++end;
    // A lone capital and a mixed word stay as they are ("A", "McLeod"), while "Lord's" becomes
    // "LORD's" because the apostrophe ends the word.
    if (end == i + 1 || (end < text.size() && IsWordCharacter(text[end]))) {
      i = end - 1;
      continue;
    }
    for (size_t k = i + 1; k < end; ++k) text[k] = text[k] - 'a' + 'A';
    i = end - 1;
  }
}

}  // namespace vbl
