// TextEncoder turns the UTF-8 texts of a builder's source into the bytes of
// the module's code page (or, for a UTF-8 module, keeps them as they are;
// SourceLines has refused malformed UTF-8), refusing what no reader may meet: control
// characters, the no-break space (the text windows' own verse marker) and
// characters the code page cannot hold, unless a replacement was chosen for
// those. It counts the replacements so the builder can report them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/codepage.h"
#include "core/base/textcodec.h"
#include "core/build/sourcelines.h"

namespace vbl {

class TextEncoder final {
 public:
  // `replacement`, when given, stands in for every character the code page
  // lacks. Throws VblError (kInvalidArgument) when the replacement itself is
  // not in the code page or is a control character or the no-break space.
  explicit TextEncoder(const CodePage& codePage, std::optional<char32_t> replacement = std::nullopt);
  // An encoder for a UTF-8 module: texts stay UTF-8, every character can be
  // stored; `codePage` still holds the module's names (its header).
  static TextEncoder Utf8(const CodePage& codePage);

  const CodePage& Page() const { return m_codePage; }
  TextEncoding Encoding() const { return m_encoding; }

  // The stored bytes of `utf8`, a text of `line` of `source`. Throws the
  // source's error for that line when the text cannot be stored.
  std::string Encode(const SourceLines& source, const SourceLine& line, std::string_view utf8);

  size_t ReplacedCount() const { return m_replaced; }

 private:
  const CodePage& m_codePage;
  TextEncoding m_encoding = TextEncoding::kCodePage;
  int m_replacementByte = -1;
  size_t m_replaced = 0;
};

// "U+2192 "→"": how a refusal names a character.
std::string DescribeCharacter(char32_t c);

}  // namespace vbl
