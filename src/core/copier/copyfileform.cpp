#include "core/copier/copyfileform.h"

#include <cstring>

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
    const bool drop = end + 1 < size && data[end + 1] == '\n';
    if (!drop && end < size) ++end;  // a lone CR stays
    std::memmove(data + kept, data + from, end - from);
    kept += end - from;
    from = drop ? end + 1 : end;
  }
  text.resize(kept);
  return text;
}

std::string CopyFileBytes(std::string_view text, CopyFileForm form, const CodePage& codePage) {
  if (form == CopyFileForm::kClassic) return std::string(text);
  return WithLfLineEnds(codePage.ToUtf8(text));
}

}  // namespace vbl
