/*
 * Converts a finished copy text to the bytes of the chosen file form.
 */
#include "core/copier/copyfileform.h"

namespace vbl {

std::string WithLfLineEnds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Drops only the CR; the LF follows on the next pass. "\r\r\n" becomes "\r\n".
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

std::string CopyFileBytes(std::string_view text, CopyFileForm form, const CodePage& codePage) {
  if (form == CopyFileForm::kClassic) return std::string(text);
  return WithLfLineEnds(codePage.ToUtf8(text));
}

}  // namespace vbl
