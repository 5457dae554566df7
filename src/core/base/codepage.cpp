#include "core/base/codepage.h"

#include <iconv.h>

#include <cerrno>
#include <string>

#include "core/base/error.h"
#include "core/base/utf8.h"

namespace vbl {
namespace {

// Base letters of U+0100..U+017F (Latin Extended-A), lower case, in order.
constexpr std::string_view kLatinExtendedABase =
    "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiiiiijjkkklllllll"
    "lllnnnnnnnnnoooooooorrrrrrssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs";
static_assert(kLatinExtendedABase.size() == 0x80);

char32_t UnicodeLower(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  if (c == 0x130) return U'i';
  if (c == 0x178) return 0xFF;
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return (c % 2 == 0) ? c + 1 : c;
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 1) ? c + 1 : c;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  if (c == 0x490) return 0x491;
  return c;
}

// The letter without accent, lower case: the primary sort weight.
char32_t BaseLetter(char32_t c) {
  c = UnicodeLower(c);
  if (c >= 0xE0 && c <= 0xFF && c != 0xF7) {
    static constexpr std::string_view kLatin1 = "aaaaaaaceeeeiiiidnooooo\xF7ouuuuy\xFEy";
    const unsigned char base = static_cast<unsigned char>(kLatin1[c - 0xE0]);
    return base;
  }
  if (c == 0xDF) return U's';
  if (c >= 0x100 && c <= 0x17F) return static_cast<unsigned char>(kLatinExtendedABase[c - 0x100]);
  if (c == 0x451 || c == 0x450) return 0x435;  // ё, ѐ sort with е
  return c;
}

char32_t DecodeByte(iconv_t cd, uint8_t byte) {
  char in = char(byte);
  char32_t out = 0;
  char* inPtr = &in;
  size_t inLeft = 1;
  char* outPtr = reinterpret_cast<char*>(&out);
  size_t outLeft = sizeof(out);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1) || outLeft != 0) {
    // Bytes the code page leaves undefined pass through as C1 controls, as
    // Windows does, so every byte converts and converts back.
    return byte;
  }
  return out;
}

}  // namespace

CodePage::CodePage(int number) : m_number(number) {
  if (number != 1250 && number != 1251 && number != 1252) {
    throw VblError::InvalidArgument("unsupported code page " + std::to_string(number));
  }
  const std::string name = "CP" + std::to_string(number);
  iconv_t cd = iconv_open("UTF-32LE", name.c_str());
  if (cd == iconv_t(-1)) {
    throw VblError::InvalidArgument("the system cannot convert code page " + name);
  }
  for (int b = 0; b < 256; ++b) m_toUnicode[b] = DecodeByte(cd, uint8_t(b));
  iconv_close(cd);

  for (int b = 255; b >= 0; --b) m_fromUnicode[m_toUnicode[b]] = uint8_t(b);
  for (int b = 0; b < 256; ++b) m_upper[b] = uint8_t(b);
  for (int b = 0; b < 256; ++b) {
    const int lower = FromUnicode(UnicodeLower(m_toUnicode[b]));
    m_lower[b] = lower < 0 ? uint8_t(b) : uint8_t(lower);
    if (m_lower[b] != b) m_upper[m_lower[b]] = uint8_t(b);
    m_primary[b] = BaseLetter(m_toUnicode[b]);
    m_secondary[b] = UnicodeLower(m_toUnicode[b]);
  }
}

std::string CodePage::ToUtf8(std::string_view bytes) const {
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) AppendUtf8(out, m_toUnicode[uint8_t(ch)]);
  return out;
}

int CodePage::FromUnicode(char32_t c) const {
  const auto it = m_fromUnicode.find(c);
  return it == m_fromUnicode.end() ? -1 : it->second;
}

std::string CodePage::FromUtf8(std::string_view utf8, char replacement, size_t* replaced) const {
  std::string out;
  out.reserve(utf8.size());
  size_t count = 0;
  size_t pos = 0;
  while (pos < utf8.size()) {
    const int byte = FromUnicode(DecodeUtf8(utf8, pos));
    if (byte < 0) {
      out.push_back(replacement);
      ++count;
    } else {
      out.push_back(char(byte));
    }
  }
  if (replaced) *replaced = count;
  return out;
}

std::string CodePage::LowerString(std::string_view bytes) const {
  std::string out(bytes);
  for (char& ch : out) ch = char(m_lower[uint8_t(ch)]);
  return out;
}

int CodePage::CompareNames(std::string_view a, std::string_view b) const {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    const uint32_t pa = m_primary[uint8_t(a[i])];
    const uint32_t pb = m_primary[uint8_t(b[i])];
    if (pa != pb) return pa < pb ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (size_t i = 0; i < common; ++i) {
    const uint32_t sa = m_secondary[uint8_t(a[i])];
    const uint32_t sb = m_secondary[uint8_t(b[i])];
    if (sa != sb) return sa < sb ? -1 : 1;
  }
  return 0;
}

}  // namespace vbl
