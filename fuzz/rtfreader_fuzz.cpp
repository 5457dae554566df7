// Fuzz target of the rich-text reader: any bytes must read without a crash,
// a hang or a sanitizer report, and give at least one paragraph; bounded for
// the layout, the document keeps within every text bound; a UTF-8 document
// holds only well-formed UTF-8.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/base/codepage.h"
#include "core/rtf/rtfreader.h"
#include "core/rtf/textbounds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const vbl::CodePage codePage(1252);
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // The first byte chooses how the input's own bytes are read.
  const bool utf8 = size > 0 && (data[0] & 1);
  vbl::RtfDocument document =
      vbl::RtfReader(codePage, utf8 ? vbl::TextEncoding::kUtf8 : vbl::TextEncoding::kCodePage).Read(input);
  if (utf8) {
    for (const vbl::RtfParagraph& paragraph : document.paragraphs) {
      for (const vbl::RtfRun& run : paragraph.runs) {
        if (!vbl::IsValidUtf8(run.text)) std::abort();
      }
    }
  }
  if (document.paragraphs.empty()) std::abort();
  (void)document.PlainText();
  vbl::BoundDocument(document);
  if (document.paragraphs.size() > vbl::kMaxParagraphs) std::abort();
  size_t total = 0;
  for (const vbl::RtfParagraph& paragraph : document.paragraphs) {
    const size_t bytes = paragraph.Text().size();
    if (bytes > vbl::kMaxParagraphBytes + vbl::kCutMark.size()) std::abort();
    if (paragraph.runs.size() > vbl::kMaxRunsPerParagraph + 1) std::abort();
    total += bytes;
  }
  if (total > vbl::kMaxDocumentBytes + vbl::kCutMark.size()) std::abort();
  return 0;
}
