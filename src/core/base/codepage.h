// CodePage is an 8-bit Windows code page (1250 to 1258): every text of the
// 8-bit data files is bytes of it. It converts to and from UTF-8 at the core's
// edges, lower-cases bytes through a 256-entry table derived from the code
// page, and compares 8-bit names case-insensitively the way a user's locale
// sorts them (accented letters beside their base letters).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vbl {

class CodePage final {
 public:
  // Throws VblError (kInvalidArgument) for a code page other than 1250 to
  // 1258. The tables are built in; no system converter is used.
  explicit CodePage(int number = 1252);

  int Number() const { return m_number; }

  char32_t ToUnicode(uint8_t byte) const { return m_toUnicode[byte]; }
  std::string ToUtf8(std::string_view bytes) const;

  // The byte for `c`, or -1 when the code page has no such character.
  int FromUnicode(char32_t c) const;

  // Converts UTF-8 to bytes. A character the code page cannot hold becomes
  // `replacement`; `replaced`, when given, receives how many did.
  std::string FromUtf8(std::string_view utf8, char replacement = '?',
                       size_t* replaced = nullptr) const;

  uint8_t Lower(uint8_t byte) const { return m_lower[byte]; }
  // The upper-case byte of a lower-case letter, else the byte itself.
  uint8_t Upper(uint8_t byte) const { return m_upper[byte]; }
  const std::array<uint8_t, 256>& LowerTable() const { return m_lower; }
  std::string LowerString(std::string_view bytes) const;

  // Case-insensitive, locale-aware comparison of two 8-bit names: negative,
  // zero or positive. Names differing only in letter case compare equal.
  int CompareNames(std::string_view a, std::string_view b) const;
  bool NamesEqual(std::string_view a, std::string_view b) const {
    return CompareNames(a, b) == 0;
  }

 private:
  int m_number;
  std::array<char32_t, 256> m_toUnicode{};
  // FromUnicode's tables: the byte of each character below U+0100 (-1 for
  // none), and the other characters of the code page with their bytes,
  // sorted by character.
  struct ByteOf {
    char32_t c;
    uint8_t byte;
  };
  std::array<int16_t, 256> m_fromLatin1{};
  std::array<ByteOf, 128> m_fromOther{};
  size_t m_fromOtherCount = 0;
  std::array<uint8_t, 256> m_lower{};
  std::array<uint8_t, 256> m_upper{};
  // Sort weights: primary (letter without accent or case), secondary (the
  // lower-cased character, so accents order after their base letter).
  std::array<uint32_t, 256> m_primary{};
  std::array<uint32_t, 256> m_secondary{};
};

}  // namespace vbl
