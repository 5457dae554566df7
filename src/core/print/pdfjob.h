// PdfJob is what `vbl copy --pdf` hands to the PDF writer module
// (libvbl_pdf.so), which prints it through the line printer on Qt's PDF
// printer. The command line loads the module only for that command, so that
// no other command pays for starting Qt. Plain C types: the module is
// looked up by name with dlsym.
#pragma once

#include <cstddef>

extern "C" {

struct VblPdfJob {
  const char* text;  // the copy, code page bytes (UTF-8 with utf8Text), CR LF lines
  size_t textSize;
  const char* heading;  // as the text; may be empty
  const char* footer;   // as the text, with {$PAGE} and {$PAGES}
  int italicBrackets;   // nonzero: words in [ ] print in italics
  int codePage;         // 1250 to 1258
  const char* fontName;  // UTF-8
  int fontPoints;
  const char* path;  // the PDF file to write, UTF-8
  int utf8Text;      // nonzero: text, heading and footer are UTF-8
  int rightToLeft;   // nonzero: the text's lines run right to left
};

// Writes the PDF. Returns 0, or nonzero with a message (UTF-8, 0-ended, cut
// to `errorSize`) in `error`.
using VblWritePdfFunction = int (*)(const VblPdfJob* job, char* error, size_t errorSize);
constexpr const char* kVblWritePdfSymbol = "vbl_write_pdf";
}
