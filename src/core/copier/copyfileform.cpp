/*
 * Converts a finished copy text to the bytes of a file. The UTF-8 form decodes the source and then
 * drops the CR of each CR LF; the classic form passes code-page text through and converts only
 * UTF-8 text, line ends untouched.
 */
#include "core/copier/copyfileform.h"

#include <cstring>

#include "core/base/utf8.h"

namespace vbl {

std::string WithLfLineEnds(std::string text) {
  // In place: each CR before an LF is dropped and the bytes up to the next
  // one move down whole.
  char* const data = text.data();
  const size_t size = text.size();
  size_t kept = 0;
  size_t from = 0;
  while (from < size) {
    const void* const cr = std::memchr(data + from, '\r', size - from);
    size_t end = cr ? size_t(static_cast<const char*>(cr) - data) : size;
    // In "a\r\nb" the CR at 1 is dropped and the next run starts at the LF. A CR as the last byte
    // has nothing after it and stays.
    const bool drop = end + 1 < size && data[end + 1] == '\n';
    if (!drop && end < size) ++end;  // a lone CR stays
    std::memmove(data + kept, data + from, end - from);
    kept += end - from;
    from = drop ? end + 1 : end;
  }
  text.resize(kept);
  return text;
}

std::string CopyFileBytes(std::string_view text, CopyFileForm form, const TextCodec& source,
                          std::string* unheld) {
  if (unheld) unheld->clear();
  if (form == CopyFileForm::kUtf8Lf) return WithLfLineEnds(source.ToUtf8(text));
  if (!source.IsUtf8()) return std::string(text);
  const std::string utf8 = RepairUtf8(text);
  if (unheld) {
    for (size_t pos = 0; pos < utf8.size();) {
      const size_t start = pos;
      const char32_t c = DecodeUtf8(utf8, pos);
      const std::string_view character(utf8.data() + start, pos - start);
      // A whole UTF-8 character cannot match in the middle of another, so a plain substring search
      // finds repeats.
      if (source.Page().FromUnicode(c) < 0 && unheld->find(character) == std::string::npos) *unheld += character;
    }
  }
  return source.Page().FromUtf8(utf8, '?');
}

}  // namespace vbl
