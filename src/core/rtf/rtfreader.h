// RtfReader turns RTF bytes into an RtfDocument. It reads the subset that
// modules and our own pages use: groups; \b \i \ul (and their 0 forms, \ulnone,
// \plain); \par \line \tab; \cfN over the colour table; \fsN; \fN over the
// font table (fonts by name, \deffN); \li \fi \ri \ql \qc \qr \qj \pard; \'hh
// bytes of the code page; \uN with its \ucN fallback; the escapes \{ \} \\ and
// the symbols \~ \- \_; \binN data. Other control words are ignored, and
// destinations it does not show (\*, the style sheet, document info, pictures,
// headers ...) are skipped with everything in them.
//
// Input that does not begin with "{\rtf" is taken as plain text, a line per
// paragraph, ending at the first zero byte, as the rich edit control takes it.
//
// The reader is lenient like the control: unbalanced braces, truncated escapes
// and numbers of any size yield what could be read. It never throws on
// content, and its work is linear in the input.
#pragma once

#include <string_view>

#include "core/base/codepage.h"
#include "core/rtf/rtfdocument.h"

namespace vbl {

class RtfReader final {
 public:
  // `codePage` turns \uN characters into bytes; it must outlive the reader.
  // With `encoding` UTF-8 the input's own bytes are UTF-8 (a UTF-8 module or
  // page) and the document is UTF-8: \'hh bytes convert from the code page,
  // every \uN character is kept (its fallback skipped), and malformed UTF-8
  // shows as U+FFFD.
  explicit RtfReader(const CodePage& codePage, TextEncoding encoding = TextEncoding::kCodePage)
      : m_codePage(codePage), m_encoding(encoding) {}

  RtfDocument Read(std::string_view rtf) const;

 private:
  const CodePage& m_codePage;
  TextEncoding m_encoding;
};

}  // namespace vbl
