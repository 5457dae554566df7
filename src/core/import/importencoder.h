// ImportEncoder stores the UTF-8 texts of an imported module: as UTF-8, every
// character kept (a UTF-8 module, what an import writes unless asked for a
// code page), or as bytes of the active code page. A character the code page lacks is written as a close
// form where one exists (a curly quote as a straight one, "é" as "e" under a
// page without it, an arrow as "->"); one without a close form is refused:
// the encoder counts refusals and keeps the first places, and Check throws
// one error for the whole module naming a code page that would hold them.
// Control characters and the no-break space never reach here (the markup
// converters remove them).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/base/codepage.h"
#include "core/base/textcodec.h"

namespace vbl {

class ImportEncoder final {
 public:
  // `encoding` is how the module will store its texts.
  explicit ImportEncoder(const CodePage& codePage, TextEncoding encoding = TextEncoding::kCodePage);

  const CodePage& Page() const { return m_codePage; }
  TextEncoding Encoding() const { return m_encoding; }

  // The stored bytes of `utf8`, a text found at `place` (such as "Gen 1:1"
  // or a topic) of the module: for a UTF-8 module the text itself (a
  // malformed byte as U+FFFD), else code-page bytes, a refused character
  // left out.
  std::string Encode(std::string_view utf8, std::string_view place);

  size_t ReplacedCount() const { return m_replaced; }
  size_t RefusedCount() const { return m_refused; }

  // Throws VblError (kInvalidArgument) naming `module` when a character was
  // refused: how many, the first places, and a code page that would hold
  // them all (or that none of the 8-bit pages does).
  void Check(const std::string& module) const;

 private:
  // The close form of `c` in the code page, or "" when there is none.
  const std::string& CloseForm(char32_t c);

  const CodePage& m_codePage;
  TextEncoding m_encoding;
  std::unordered_map<char32_t, std::string> m_closeForms;
  size_t m_replaced = 0;
  size_t m_refused = 0;
  std::vector<std::string> m_firstPlaces;  // "Gen 1:1 (U+03B1 "α")"
  std::vector<char32_t> m_refusedCharacters;  // distinct, in order of meeting
};

// The first of the Windows code pages 1250 to 1258 and 874 that holds every
// one of `characters`, or 0 when none does.
int CodePageHolding(const std::vector<char32_t>& characters);

}  // namespace vbl
