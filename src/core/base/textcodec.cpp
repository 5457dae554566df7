/*
 * Converts between stored text and UTF-8, through the code page for 8-bit files and through
 * RepairUtf8 for UTF-8 ones, whose validity check and repair both rest on DecodeUtf8.
 */
#include "core/base/textcodec.h"

#include "core/base/utf8.h"

namespace vbl {

bool IsValidUtf8(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t start = pos;
    // DecodeUtf8 answers U+FFFD both for a malformed byte and for a genuine U+FFFD in the text;
    // the three bytes EF BF BD at `start` tell the genuine one apart.
    if (DecodeUtf8(text, pos) == U'\uFFFD' && text.substr(start, 3) != "\xEF\xBF\xBD") return false;
  }
  return true;
}

std::string RepairUtf8(std::string_view text) {
  if (IsValidUtf8(text)) return std::string(text);
  std::string out;
  out.reserve(text.size() + 8);
  size_t pos = 0;
  while (pos < text.size()) AppendUtf8(out, DecodeUtf8(text, pos));
  return out;
}

std::string TextCodec::ToUtf8(std::string_view stored) const {
  return IsUtf8() ? RepairUtf8(stored) : m_codePage->ToUtf8(stored);
}

std::string TextCodec::FromUtf8(std::string_view utf8, char replacement, size_t* replaced) const {
  if (!IsUtf8()) return m_codePage->FromUtf8(utf8, replacement, replaced);
  if (replaced) *replaced = 0;
  return RepairUtf8(utf8);
}

std::string TextCodec::ToEncoding(std::string_view stored, TextEncoding target) const {
  if (target == m_encoding) return std::string(stored);
  if (target == TextEncoding::kUtf8) return m_codePage->ToUtf8(stored);
  return m_codePage->FromUtf8(RepairUtf8(stored), '?');
}

bool TextCodec::CanHold(std::string_view utf8) const {
  if (IsUtf8()) return true;
  size_t replaced = 0;
  m_codePage->FromUtf8(utf8, '?', &replaced);
  return replaced == 0;
}

}  // namespace vbl
