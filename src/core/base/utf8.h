// UTF-8 encoding and decoding of single code points, for the conversions at the
// core's edges (command line output, module building).
#pragma once

#include <string>
#include <string_view>

namespace vbl {

void AppendUtf8(std::string& out, char32_t codePoint);

// Decodes the code point starting at `pos` and advances `pos` past it. A
// malformed sequence (a stray or cut one, an overlong form, a surrogate, a
// value above U+10FFFF) yields U+FFFD and advances by one byte.
char32_t DecodeUtf8(std::string_view text, size_t& pos);

}  // namespace vbl
