// Fuzz target of the rich-text reader: any bytes must read without a crash,
// a hang or a sanitizer report, and give at least one paragraph.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/base/codepage.h"
#include "core/rtf/rtfreader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const vbl::CodePage codePage(1252);
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const vbl::RtfDocument document = vbl::RtfReader(codePage).Read(input);
  if (document.paragraphs.empty()) std::abort();
  (void)document.PlainText();
  return 0;
}
