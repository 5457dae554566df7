/*
 * Encodes source texts character by character into a module's stored bytes, and words the
 * refusals. The constructor settles the replacement byte once; Encode then applies the same
 * refusals to both encodings before it either copies the UTF-8 bytes or looks the character up in
 * the code page. The encoder keeps a reference to the code page, which must outlive it.
 */
#include "core/build/textencoder.h"

#include <cstdio>

#include "core/base/error.h"
#include "core/base/utf8.h"

namespace vbl {
namespace {

constexpr char32_t kNoBreakSpace = 0xA0;

// U+00A0 lies just past the last range, so callers test the no-break space separately.
bool IsControl(char32_t c) { return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0); }

}  // namespace

std::string DescribeCharacter(char32_t c) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", unsigned(c));
  std::string out(code);
  // A control character is named by its code alone, so it never gets into the message itself.
  if (!IsControl(c)) {
    out += " \"";
    AppendUtf8(out, c);
    out += "\"";
  }
  return out;
}

TextEncoder::TextEncoder(const CodePage& codePage, std::optional<char32_t> replacement)
    : m_codePage(codePage) {
  // The replacement byte stays -1, which makes Encode refuse characters the code page lacks.
  if (!replacement) return;
  if (IsControl(*replacement) || *replacement == kNoBreakSpace) {
    throw VblError::InvalidArgument("the replacement " + DescribeCharacter(*replacement) +
                                    " is not a printable character");
  }
  m_replacementByte = codePage.FromUnicode(*replacement);
  if (m_replacementByte < 0) {
    throw VblError::InvalidArgument("the replacement " + DescribeCharacter(*replacement) +
                                    " is not in code page " + std::to_string(codePage.Number()));
  }
}

TextEncoder TextEncoder::Utf8(const CodePage& codePage) {
  TextEncoder encoder(codePage);
  encoder.m_encoding = TextEncoding::kUtf8;
  return encoder;
}

std::string TextEncoder::Encode(const SourceLines& source, const SourceLine& line,
                                std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t pos = 0; pos < utf8.size();) {
    // DecodeUtf8 advances pos, so start to pos spans the bytes of this one character.
    const size_t start = pos;
    const char32_t c = DecodeUtf8(utf8, pos);
    if (c == kNoBreakSpace) {
      throw source.Fail(line, "the text holds a no-break space (U+00A0), which marks verse starts");
    }
    if (IsControl(c)) {
      throw source.Fail(line, "the text holds the control character " + DescribeCharacter(c));
    }
    if (m_encoding == TextEncoding::kUtf8) {
      out.append(utf8.substr(start, pos - start));
      continue;
    }
    const int byte = m_codePage.FromUnicode(c);
    if (byte >= 0) {
      out.push_back(char(byte));
    } else if (m_replacementByte >= 0) {
      out.push_back(char(m_replacementByte));
      // Runs on across calls, so the count is the total for the encoder's life.
      ++m_replaced;
    } else {
      throw source.Fail(line, DescribeCharacter(c) + " is not in code page " +
                                  std::to_string(m_codePage.Number()) +
                                  " (choose a replacement to write it)");
    }
  }
  return out;
}

}  // namespace vbl
