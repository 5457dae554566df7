/*
 * Filters the verse in one pass, holding each blank back until a further character shows that it
 * is not a trailing one.
 */
#include "core/pages/spokentext.h"

namespace vbl {

std::string SpokenVerseText(std::string_view verseText) {
  std::string out;
  out.reserve(verseText.size());
  bool blank = false;
  for (char c : verseText) {
    if (c == '[' || c == ']') continue;
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

}  // namespace vbl
