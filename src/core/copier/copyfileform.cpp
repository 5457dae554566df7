#include "core/copier/copyfileform.h"

#include "core/base/utf8.h"

namespace vbl {

std::string WithLfLineEnds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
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
      if (source.Page().FromUnicode(c) < 0 && unheld->find(character) == std::string::npos) *unheld += character;
    }
  }
  return source.Page().FromUtf8(utf8, '?');
}

}  // namespace vbl
