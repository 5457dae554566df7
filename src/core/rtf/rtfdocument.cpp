/*
 * Joins the runs of one paragraph, or of the whole document, into a string without formats; only
 * the whole-document form turns '\n' into CR LF.
 */
#include "core/rtf/rtfdocument.h"

namespace vbl {

std::string RtfParagraph::Text() const {
  std::string text;
  for (const RtfRun& run : runs) text += run.text;
  return text;
}

std::string RtfDocument::PlainText() const {
  std::string plain;
  for (size_t i = 0; i < paragraphs.size(); ++i) {
    if (i > 0) plain += "\r\n";
    for (const RtfRun& run : paragraphs[i].runs) {
      for (char c : run.text) {
        if (c == '\n') {
          plain += "\r\n";
        } else {
          plain += c;
        }
      }
    }
  }
  return plain;
}

}  // namespace vbl
