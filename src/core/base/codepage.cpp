/*
 * Converts text between a code page and UTF-8 and supplies the case folding and sort weights for
 * 8-bit names. The constructor does the expensive work once: from one row of kUpperHalves it
 * derives the reverse lookup, the lower and upper tables and two weights for each byte value. The
 * conversion and comparison methods then just read those tables and change no member. Construction
 * order matters, because the lower-case table is computed through FromUnicode, which needs its own
 * tables filled and sorted first.
 */
#include "core/base/codepage.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/base/error.h"
#include "core/base/utf8.h"

namespace vbl {
namespace {

// Base letters of U+0100..U+017F (Latin Extended-A), lower case, in order.
constexpr std::string_view kLatinExtendedABase =
    "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiiiiijjkkklllllll"
    "lllnnnnnnnnnoooooooorrrrrrssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs";
// BaseLetter indexes this string with c - 0x100 for c up to 0x17F, so it needs exactly 128
// letters; a dropped letter would shift the weights after it.
static_assert(kLatinExtendedABase.size() == 0x80);

// Bytes 0x80..0xFF of each code page as Unicode (bytes below 0x80 are ASCII
// in all three). The bytes a code page leaves undefined stand for the C1
// control of the same number, as Windows maps them, so every byte converts
// and converts back.
constexpr int kFirstCodePage = 1250;
// The rows of kUpperHalves follow the numbers from kFirstCodePage to this one without gaps, so
// this bound, the row count and the row order have to change together.
constexpr int kLastCodePage = 1252;
constexpr std::array<std::array<char16_t, 128>, 3> kUpperHalves = {{
    // 1250 (Central European)
    {{
        0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,
        0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
        0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
        0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
        0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
        0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
        0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
        0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
        0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
        0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
        0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
        0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
        0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
        0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
    }},
    // 1251 (Cyrillic)
    {{
        0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
        0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
        0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
        0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
        0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
        0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
        0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
        0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
        0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
        0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
        0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
        0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
        0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
        0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
        0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
    }},
    // 1252 (Western)
    {{
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
        0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,
        0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
        0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
        0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,
        0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,
        0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,
        0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7,
        0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,
        0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
        0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,
        0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,
        0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
    }},
}};

// Simple one-to-one lower-casing for the letters found in the tables above; other characters come
// back unchanged. Fixed offsets serve ASCII, Latin-1 and Cyrillic, while Latin Extended-A mostly
// alternates upper and lower case.
char32_t UnicodeLower(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  // 0xD7 is the multiplication sign, in the middle of the capitals; adding 0x20 would turn it into
  // the division sign 0xF7.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  // This must come before the even/odd rule below, which would make U+0130 the dotless i, U+0131.
  if (c == 0x130) return U'i';
  // The lower case of U+0178 lies outside its block, in Latin-1, so no pair rule can reach it.
  if (c == 0x178) return 0xFF;
  // In these ranges the capital is even and its small letter follows: 0x160 gives 0x161, and 0x161
  // stays.
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return (c % 2 == 0) ? c + 1 : c;
  // Here the pairs start on odd numbers: 0x141 gives 0x142. The ranges leave out 0x138 and 0x149,
  // small letters without a partner, where the parity flips.
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 1) ? c + 1 : c;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  if (c == 0x490) return 0x491;
  return c;
}

// The letter without accent, lower case: the primary sort weight.
char32_t BaseLetter(char32_t c) {
  // Lower-casing first lets the tables below cover small letters alone: 0xC9 becomes 0xE9, whose
  // entry is 'e'.
  c = UnicodeLower(c);
  if (c >= 0xE0 && c <= 0xFF && c != 0xF7) {
    // One entry for each of 0xE0 to 0xFF. The \xF7 entry only holds its place, as the test above
    // excludes that character; \xFE stands for itself, having no base letter.
    static constexpr std::string_view kLatin1 = "aaaaaaaceeeeiiiidnooooo\xF7ouuuuy\xFEy";
    // The cast through unsigned char keeps \xFE at 0xFE; where char is signed, widening it
    // directly would give a huge weight.
    const unsigned char base = static_cast<unsigned char>(kLatin1[c - 0xE0]);
    return base;
  }
  if (c == 0xDF) return U's';
  if (c >= 0x100 && c <= 0x17F) return static_cast<unsigned char>(kLatinExtendedABase[c - 0x100]);
  if (c == 0x451 || c == 0x450) return 0x435;  // ё, ѐ sort with е
  return c;
}

}  // namespace

CodePage::CodePage(int number) : m_number(number) {
  if (number < kFirstCodePage || number > kLastCodePage) {
    throw VblError::InvalidArgument("unsupported code page " + std::to_string(number));
  }
  const auto& upperHalf = kUpperHalves[size_t(number - kFirstCodePage)];
  for (int b = 0; b < 0x80; ++b) m_toUnicode[b] = char32_t(b);
  for (int b = 0x80; b < 256; ++b) m_toUnicode[b] = upperHalf[size_t(b - 0x80)];

  // Latin-1 characters by direct lookup, the rest (each code page has at
  // most 128) by binary search.
  m_fromLatin1.fill(-1);
  // Counting down lets the lowest byte win if two bytes ever shared a Latin-1 character, since
  // later writes replace earlier ones.
  for (int b = 255; b >= 0; --b) {
    const char32_t c = m_toUnicode[b];
    if (c < m_fromLatin1.size()) {
      m_fromLatin1[c] = int16_t(b);
    } else {
      m_fromOther[m_fromOtherCount++] = {c, uint8_t(b)};
    }
  }
  // FromUnicode searches this part by halves, so it must be sorted before the loop below calls it.
  // Only the filled entries are sorted; the unused ones hold zero and would otherwise move to the
  // front.
  std::sort(m_fromOther.begin(), m_fromOther.begin() + m_fromOtherCount,
            [](const ByteOf& x, const ByteOf& y) { return x.c < y.c; });
  // This needs a pass of its own: byte 0x41 sets m_upper[0x61] to 0x41 below, and resetting 0x61
  // in the same loop would undo it.
  for (int b = 0; b < 256; ++b) m_upper[b] = uint8_t(b);
  for (int b = 0; b < 256; ++b) {
    const int lower = FromUnicode(UnicodeLower(m_toUnicode[b]));
    // A letter whose small form is not in the code page keeps its own byte, so lower-casing never
    // yields an invalid byte.
    m_lower[b] = lower < 0 ? uint8_t(b) : uint8_t(lower);
    if (m_lower[b] != b) m_upper[m_lower[b]] = uint8_t(b);
    // In 1252, byte 0xC9 gets the primary weight 'e' and the secondary weight 0xE9.
    m_primary[b] = BaseLetter(m_toUnicode[b]);
    m_secondary[b] = UnicodeLower(m_toUnicode[b]);
  }
}

std::string CodePage::ToUtf8(std::string_view bytes) const {
  // Every code page maps bytes below 0x80 to themselves, and most text is
  // made of them: such runs are found eight bytes at a time and copied whole.
  constexpr uint64_t kHighBits = 0x8080808080808080u;
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  const char* const data = bytes.data();
  const size_t size = bytes.size();
  size_t runStart = 0;
  size_t at = 0;
  while (at < size) {
    uint64_t word;
    // The length test comes first so that the eight-byte load never passes the end of the text.
    // memcpy allows any alignment, and the mask tests all eight bytes alike, so byte order does
    // not matter.
    if (at + sizeof word <= size && (std::memcpy(&word, data + at, sizeof word), (word & kHighBits) == 0)) {
      at += sizeof word;
      continue;
    }
    if (uint8_t(data[at]) < 0x80) {
      ++at;
      continue;
    }
    // Flushes the ASCII run before this byte, then the converted character; the next run starts
    // just after it. For "ab\xE9" in 1252 that appends "ab", then the two UTF-8 bytes of U+00E9.
    out.append(data + runStart, at - runStart);
    AppendUtf8(out, m_toUnicode[uint8_t(data[at])]);
    runStart = ++at;
  }
  out.append(data + runStart, size - runStart);
  return out;
}

int CodePage::FromUnicode(char32_t c) const {
  // Below U+0100 the table's answer is final, including -1: U+00A5 has no byte in 1250, for
  // example.
  if (c < m_fromLatin1.size()) return m_fromLatin1[c];
  const auto end = m_fromOther.begin() + m_fromOtherCount;
  const auto it = std::lower_bound(m_fromOther.begin(), end, c,
                                   [](const ByteOf& entry, char32_t key) { return entry.c < key; });
  return it != end && it->c == c ? it->byte : -1;
}

std::string CodePage::FromUtf8(std::string_view utf8, char replacement, size_t* replaced) const {
  std::string out;
  out.reserve(utf8.size());
  size_t count = 0;
  size_t pos = 0;
  while (pos < utf8.size()) {
    // DecodeUtf8 must advance pos, as nothing else in the loop does.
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

// Compares in three steps: base letters, then length, then accents. "e" sorts before "é" by the
// last step alone, but "é" sorts before "ea" because length is settled first.
int CodePage::CompareNames(std::string_view a, std::string_view b) const {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    const uint32_t pa = m_primary[uint8_t(a[i])];
    const uint32_t pb = m_primary[uint8_t(b[i])];
    if (pa != pb) return pa < pb ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  // The lengths are equal here, so common spans both names and a result of 0 means they match
  // apart from letter case.
  for (size_t i = 0; i < common; ++i) {
    const uint32_t sa = m_secondary[uint8_t(a[i])];
    const uint32_t sb = m_secondary[uint8_t(b[i])];
    if (sa != sb) return sa < sb ? -1 : 1;
  }
  return 0;
}

}  // namespace vbl
