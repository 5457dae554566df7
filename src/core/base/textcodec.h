// TextCodec is the one place that knows how a file stores its text: as bytes
// of the program's 8-bit code page, or as UTF-8 when the file's header says
// so (ModuleHeader::encoding). Readers hand out the stored bytes together
// with their file's codec; windows, the Copier and the command line turn them
// into UTF-8 through it at their edge, and turn what a user types back, so
// no caller ever asks which of the two a file holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/codepage.h"

namespace vbl {

enum class TextEncoding : uint8_t {
  kCodePage = 0,  // bytes of the program's code page (every file without the mark)
  kUtf8 = 1,
};

class TextCodec final {
 public:
  // `codePage` must outlive the codec.
  TextCodec(TextEncoding encoding, const CodePage& codePage) : m_encoding(encoding), m_codePage(&codePage) {}

  TextEncoding Encoding() const { return m_encoding; }
  bool IsUtf8() const { return m_encoding == TextEncoding::kUtf8; }
  const CodePage& Page() const { return *m_codePage; }

  // The UTF-8 of stored text. Stored UTF-8 that is malformed (a stray or cut
  // sequence, an overlong form, a surrogate) shows each bad byte as U+FFFD,
  // so it is visible and never read past.
  std::string ToUtf8(std::string_view stored) const;

  // The stored form of `utf8`. A character the file cannot hold (only an
  // 8-bit file lacks any) becomes `replacement`; `replaced`, when given,
  // receives how many did.
  std::string FromUtf8(std::string_view utf8, char replacement = '?', size_t* replaced = nullptr) const;

  // Stored text in the form `target` (a page that shows texts of several
  // files in one form): UTF-8 as ToUtf8 gives it, code-page bytes as
  // FromUtf8 does ("?" for what the page lacks), unchanged when it is stored
  // so already.
  std::string ToEncoding(std::string_view stored, TextEncoding target) const;

  // True when every character of `utf8` can be stored unchanged.
  bool CanHold(std::string_view utf8) const;

 private:
  TextEncoding m_encoding;
  const CodePage* m_codePage;
};

// True when `text` is well-formed UTF-8 (no overlong form, no surrogate,
// nothing above U+10FFFF, no cut sequence).
bool IsValidUtf8(std::string_view text);

// `text` with every malformed byte replaced by U+FFFD (a valid text comes
// back unchanged).
std::string RepairUtf8(std::string_view text);

}  // namespace vbl
