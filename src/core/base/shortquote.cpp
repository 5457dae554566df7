/*
 * Copies the text in one pass, counting characters by their UTF-8 lead bytes.
 */
#include "core/base/shortquote.h"

namespace vbl {

std::string ShortQuote(std::string_view utf8, size_t maxCharacters) {
  std::string quote;
  size_t characters = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char byte = static_cast<unsigned char>(utf8[i]);
    const bool continuation = (byte & 0xC0) == 0x80;
    // Tested before the copy: with a limit of 2, "abc" gives "ab..." and "ab" stays whole.
    if (!continuation && characters++ == maxCharacters) return quote + "...";
    quote.push_back(byte < 0x20 || byte == 0x7F ? ' ' : char(byte));
  }
  return quote;
}

}  // namespace vbl
