#include "core/search/normalisetext.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <mutex>

// Search normalising packs bytes with SSSE3's shuffle where the processor
// has it (checked at run time).
#if defined(__x86_64__) && defined(__GNUC__)
#define VBL_SEARCH_SSSE3 1
#include <tmmintrin.h>
#endif

namespace vbl {
namespace {

// What normalising strips beyond the ASCII punctuation below: the characters
// of typographic marks and symbols, looked up by the character each byte of
// a code page stands for. In code pages 1250 and 1252 these are the bytes
// 0x84-0x87, 0x89, 0x8B, 0x91-0x95, 0x97, 0x99, 0x9B, 0xA0-0xA2, 0xA7-0xA9,
// 0xAB, 0xAC, 0xAE, 0xB0-0xB2, 0xB4-0xB8, 0xBB, 0xBD, 0xD7 and 0xF7.
constexpr char32_t kStripMarks[] = {
    0x00A0, 0x00A1, 0x00A2, 0x00A7, 0x00A8, 0x00A9, 0x00AB, 0x00AC, 0x00AE, 0x00B0,
    0x00B1, 0x00B2, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00BB, 0x00BD, 0x00D7,
    0x00F7, 0x02C7, 0x02D8, 0x02DB, 0x02DD, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D,
    0x201E, 0x2020, 0x2021, 0x2022, 0x2026, 0x2030, 0x2039, 0x203A, 0x2122,
};
constexpr std::string_view kStripAscii = "!\"#%&()+,.:;<=>?@[\\]^_`{|}\x7F";

// Byte classes, looked up once per byte in the hot loop of a search. kDropped:
// gone from the result (the strip set and the placeholder byte).
enum : uint8_t { kStrip = 1, kSeparator = 2, kDropped = 4 };
using ByteClasses = std::array<uint8_t, 256>;

}  // namespace

bool IsStripCharacter(char32_t c) {
  if (c == 0x00 || c == 0x0A || c == 0x0D) return true;
  if (c < 0x80) return kStripAscii.find(char(c)) != std::string_view::npos;
  return std::find(std::begin(kStripMarks), std::end(kStripMarks), c) != std::end(kStripMarks);
}

namespace {

ByteClasses MakeClasses(const CodePage& codePage) {
  ByteClasses classes{};
  for (int b = 0; b < 256; ++b) {
    if (IsStripCharacter(codePage.ToUnicode(uint8_t(b)))) classes[size_t(b)] |= kStrip | kDropped;
  }
  classes[kPlaceholderByte] |= kDropped;
  for (uint8_t b : {uint8_t(' '), uint8_t('*'), uint8_t('~'), kPlaceholderByte}) {
    classes[b] |= kSeparator;
  }
  return classes;
}

// One table per code page, made when first asked for.
const ByteClasses& ClassesOf(const CodePage& codePage) {
  static std::array<std::once_flag, 9> made;
  static std::array<ByteClasses, 9> classes;
  const size_t i = size_t(codePage.Number() - 1250);
  std::call_once(made[i], [&] { classes[i] = MakeClasses(codePage); });
  return classes[i];
}

// Without "*" and "~" the steps reduce to two passes: drop the removed
// bytes, then (with collapse) drop each blank that follows a blank, then trim.
// The padding blanks only ever join runs that the trim removes. Neither pass
// branches on the bytes (verse texts defeat the branch predictor), the second
// looks at its input, not at its output, and the two use separate buffers, so
// no byte waits for the one before.
void AppendWithoutStars(std::string& out, std::string_view text, bool collapse, const ByteClasses& classes) {
  char local[2048];
  std::string large;
  char* dropped = local;
  if (text.size() > sizeof local) {
    large.resize(text.size());
    dropped = large.data();
  }
  char* droppedEnd = dropped;
  for (char c : text) {
    *droppedEnd = c;
    droppedEnd += 1 - ((classes[uint8_t(c)] >> 2) & 1);  // bit 2: kDropped
  }
  const size_t base = out.size();
  out.resize(base + size_t(droppedEnd - dropped));
  char* const start = out.data() + base;
  char* end = start;
  if (collapse) {
    char previous = ' ';
    for (const char* in = dropped; in != droppedEnd; ++in) {
      const char c = *in;
      *end = c;
      end += 1 - unsigned((c == ' ') & (previous == ' '));
      previous = c;
    }
  } else {
    std::memcpy(start, dropped, size_t(droppedEnd - dropped));
    end = start + (droppedEnd - dropped);
  }
  while (end != start && uint8_t(end[-1]) <= 32) --end;
  char* first = start;
  while (first != end && uint8_t(*first) <= 32) ++first;
  if (first != start) std::memmove(start, first, size_t(end - first));
  out.resize(base + size_t(end - first));
}

// Both overloads share this; `origins` (when given) moves along with every
// byte that is kept, inserted or dropped.
std::string Normalise(std::string_view text, bool collapse, const ByteClasses& classes, std::vector<int>* origins) {
  // The blanks around the text give every "*" two neighbours.
  std::string t;
  t.reserve(text.size() + 2);
  t += ' ';
  t += text;
  t += ' ';
  if (origins) {
    origins->resize(t.size());
    for (size_t i = 0; i < t.size(); ++i) (*origins)[i] = int(i) - 1;
    origins->back() = -1;
  }

  bool hasStar = false;
  bool hasTilde = false;
  for (char& c : t) {
    const uint8_t b = uint8_t(c);
    if (classes[b] & kStrip) c = char(kPlaceholderByte);
    hasStar |= c == '*';
    hasTilde |= c == '~';
  }

  // Each "*" is judged by its neighbours as they stand when it is reached, so
  // a star already turned into a blank counts as a blank for the next one.
  if (hasStar) {
    for (size_t i = 1; i + 1 < t.size(); ++i) {
      if (t[i] != '*') continue;
      const bool left = classes[uint8_t(t[i - 1])] & kSeparator;
      const bool right = classes[uint8_t(t[i + 1])] & kSeparator;
      if (left == right) t[i] = ' ';
    }
  }

  size_t out = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    if (uint8_t(t[i]) == kPlaceholderByte) continue;
    if (origins) (*origins)[out] = (*origins)[i];
    t[out++] = t[i];
  }
  t.resize(out);
  if (origins) origins->resize(out);

  if (hasTilde) {
    const size_t first = t.find('~');
    for (size_t i = first + 1; i < t.size(); ++i) {
      if (t[i] == '~') t[i] = ' ';
    }
    t.insert(first + 1, 1, ' ');
    t.insert(first, 1, ' ');
    if (origins) {
      origins->insert(origins->begin() + std::ptrdiff_t(first + 1), -1);
      origins->insert(origins->begin() + std::ptrdiff_t(first), -1);
    }
  }

  if (collapse) {
    out = 0;
    for (size_t i = 0; i < t.size(); ++i) {
      if (t[i] == ' ' && out > 0 && t[out - 1] == ' ') continue;
      if (origins) (*origins)[out] = (*origins)[i];
      t[out++] = t[i];
    }
    t.resize(out);
    if (origins) origins->resize(out);
  }

  size_t begin = 0;
  size_t end = t.size();
  while (begin < end && uint8_t(t[begin]) <= 32) ++begin;
  while (end > begin && uint8_t(t[end - 1]) <= 32) --end;
  if (origins) {
    origins->erase(origins->begin() + std::ptrdiff_t(end), origins->end());
    origins->erase(origins->begin(), origins->begin() + std::ptrdiff_t(begin));
  }
  return t.substr(begin, end - begin);
}

// AppendNormalised with the code page's classes looked up.
void AppendNormalisedBy(std::string& out, std::string_view text, bool collapse, const ByteClasses& classes) {
  if (text.find('*') == std::string_view::npos && text.find('~') == std::string_view::npos) {
    AppendWithoutStars(out, text, collapse, classes);
  } else {
    out += Normalise(text, collapse, classes, nullptr);
  }
}

}  // namespace

bool IsStripByte(uint8_t byte, const CodePage& codePage) { return ClassesOf(codePage)[byte] & kStrip; }
bool IsSeparatorByte(uint8_t byte) {
  return byte == ' ' || byte == '*' || byte == '~' || byte == kPlaceholderByte;
}

std::string NormaliseText(std::string_view text, bool collapse, const CodePage& codePage) {
  std::string normal;
  AppendNormalised(normal, text, collapse, codePage);
  return normal;
}

void AppendNormalised(std::string& out, std::string_view text, bool collapse, const CodePage& codePage) {
  AppendNormalisedBy(out, text, collapse, ClassesOf(codePage));
}

namespace {

#if defined(VBL_SEARCH_SSSE3)
// For each 8-bit mask, the positions of its set bits in ascending order: the
// shuffle that packs the kept bytes of eight to the front.
struct PackTable {
  std::array<std::array<uint8_t, 8>, 256> shuffle{};
  std::array<uint8_t, 256> count{};
};

constexpr PackTable MakePackTable() {
  PackTable t;
  for (int m = 0; m < 256; ++m) {
    int n = 0;
    for (int i = 0; i < 8; ++i) {
      if (m & (1 << i)) t.shuffle[size_t(m)][size_t(n++)] = uint8_t(i);
    }
    for (int i = n; i < 8; ++i) t.shuffle[size_t(m)][size_t(i)] = 0x80;
    t.count[size_t(m)] = uint8_t(n);
  }
  return t;
}

constexpr PackTable kPack = MakePackTable();

// Writes the bytes of `bytes` whose bit is set in `keep` (16 bits) at `out`
// in order and returns the end; 16 bytes at `out` may be written.
__attribute__((target("ssse3"))) inline char* Pack(__m128i bytes, unsigned keep, char* out) {
  const unsigned low = keep & 0xFF;
  const unsigned high = keep >> 8;
  const __m128i shuffle = _mm_unpacklo_epi64(
      _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kPack.shuffle[low].data())),
      _mm_add_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(kPack.shuffle[high].data())),
                   _mm_set1_epi8(8)));
  const __m128i packed = _mm_shuffle_epi8(bytes, shuffle);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), packed);
  out += kPack.count[low];
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_unpackhi_epi64(packed, packed));
  return out + kPack.count[high];
}

// The two passes sixteen bytes at a time. First the dropped bytes go and
// ASCII letters are lower-cased (a block with a byte above 127 goes through
// the table byte by byte), into `out`; then every blank after a blank goes,
// in place. Returns the end of the result; `seen` gets the class bits of the
// bytes met.
__attribute__((target("ssse3"))) char* DropAndCollapse(const std::array<uint8_t, 256>& lower,
                                                      const std::array<uint8_t, 256>& classes,
                                                      const std::array<uint8_t, 16>& droppedByLow,
                                                      char* out, std::string_view text, unsigned& seen) {
  const char* in = text.data();
  const char* const stop = in + text.size();
  char* end = out;
  const __m128i droppedTable = _mm_loadu_si128(reinterpret_cast<const __m128i*>(droppedByLow.data()));
  const __m128i rowBit = _mm_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 0, 0, 0, 0, 0, 0, 0, 0);
  const __m128i nibble = _mm_set1_epi8(0x0F);
  const __m128i zero = _mm_setzero_si128();
  __m128i special = zero;
  unsigned seenBytes = 0;  // not through `seen`, which the stores to `end` could alias
  for (; stop - in >= 16; in += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    if (_mm_movemask_epi8(bytes) != 0) {
      for (int i = 0; i < 16; ++i) {
        const uint8_t c = uint8_t(in[i]);
        seenBytes |= classes[c];
        *end = char(lower[c]);
        end += classes[c] & 1;
      }
      continue;
    }
    const __m128i dropped = _mm_and_si128(_mm_shuffle_epi8(droppedTable, _mm_and_si128(bytes, nibble)),
                                          _mm_shuffle_epi8(rowBit, _mm_and_si128(_mm_srli_epi16(bytes, 4), nibble)));
    const unsigned keep = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(dropped, zero)));
    special = _mm_or_si128(special, _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('*')),
                                                 _mm_cmpeq_epi8(bytes, _mm_set1_epi8('~'))));
    const __m128i upper = _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8('A' - 1)),
                                        _mm_cmplt_epi8(bytes, _mm_set1_epi8('Z' + 1)));
    end = Pack(_mm_add_epi8(bytes, _mm_and_si128(upper, _mm_set1_epi8(0x20))), keep, end);
  }
  // The last bytes (fewer than sixteen) as the end of a block that overlaps
  // the one before, so they are read inside the text; its lanes already
  // done are left out.
  if (in != stop && text.size() >= 16) {
    const unsigned fresh = (0xFFFFu << (16 - unsigned(stop - in))) & 0xFFFFu;
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(stop - 16));
    if ((unsigned(_mm_movemask_epi8(bytes)) & fresh) == 0) {
      const __m128i dropped = _mm_and_si128(_mm_shuffle_epi8(droppedTable, _mm_and_si128(bytes, nibble)),
                                            _mm_shuffle_epi8(rowBit, _mm_and_si128(_mm_srli_epi16(bytes, 4), nibble)));
      const unsigned keep = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(dropped, zero))) & fresh;
      const __m128i starOrTilde =
          _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('*')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('~')));
      if ((unsigned(_mm_movemask_epi8(starOrTilde)) & fresh) != 0) seenBytes |= 4;
      const __m128i upper = _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8('A' - 1)),
                                          _mm_cmplt_epi8(bytes, _mm_set1_epi8('Z' + 1)));
      end = Pack(_mm_add_epi8(bytes, _mm_and_si128(upper, _mm_set1_epi8(0x20))), keep, end);
      in = stop;
    }
  }
  if (_mm_movemask_epi8(special) != 0) seenBytes |= 4;
  for (; in != stop; ++in) {
    const uint8_t c = uint8_t(*in);
    seenBytes |= classes[c];
    *end = char(lower[c]);
    end += classes[c] & 1;
  }
  seen |= seenBytes;

  // In place: the write position never passes the read position, and a
  // block is read whole before anything is written over it.
  const char* read = out;
  char* write = out;
  unsigned previousBlank = 1;  // blanks at the start go (the trim would take them)
  for (; end - read >= 16; read += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(read));
    const unsigned blanks = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' '))));
    const unsigned drop = blanks & ((blanks << 1) | previousBlank);
    previousBlank = blanks >> 15;
    if (drop == 0) {
      // Until the first blank goes, the bytes already stand where they belong.
      if (write != read) _mm_storeu_si128(reinterpret_cast<__m128i*>(write), bytes);
      write += 16;
    } else {
      write = Pack(bytes, ~drop & 0xFFFF, write);
    }
  }
  // The rest (fewer than sixteen bytes) as one block read past the end, in
  // the room the caller leaves (kSlack); the lanes past the end are left out.
  if (read != end) {
    const unsigned valid = (1u << unsigned(end - read)) - 1;
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(read));
    const unsigned blanks = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')))) & valid;
    const unsigned drop = blanks & ((blanks << 1) | previousBlank);
    write = Pack(bytes, ~drop & valid, write);
  }
  return write;
}
#endif

}  // namespace

SearchNormaliser::SearchNormaliser(const CodePage& codePage, bool useVectors)
    : m_pageClasses(&ClassesOf(codePage)), m_lower(codePage.LowerTable()) {
  const std::array<uint8_t, 256>& lower = m_lower;
  m_onePass = true;
  for (int b = 0; b < 256; ++b) {
    m_onePass &= (b <= 32) == (lower[size_t(b)] <= 32);
    const uint8_t c = (*m_pageClasses)[size_t(b)];
    // Bit 0: kept; bit 1: a blank (collapsed); bit 2: "*" or "~" (the
    // general steps are needed).
    m_classes[size_t(b)] = uint8_t(((c & kDropped) ? 0 : 1) | (b == ' ' ? 2 : 0) |
                                   ((b == '*' || b == '~') ? 4 : 0));
  }
  m_onePass &= lower[' '] == ' ';
  bool asciiLower = true;
  for (int b = 0; b < 128; ++b) asciiLower &= lower[size_t(b)] == ((b >= 'A' && b <= 'Z') ? b + 32 : b);
  for (int b = 0; b < 128; ++b) {
    if (!(m_classes[size_t(b)] & 1)) m_droppedByLow[size_t(b & 15)] |= uint8_t(1 << (b >> 4));
  }
#if defined(VBL_SEARCH_SSSE3)
  __builtin_cpu_init();  // in case this runs before the library's own initialisation
  m_blocks = useVectors && m_onePass && asciiLower && __builtin_cpu_supports("ssse3");
#else
  (void)useVectors;
#endif
}

void SearchNormaliser::NormaliseForSearch(std::string& out, std::string_view text) const {
  out.resize(text.size() + kSlack);
  out.resize(size_t(NormaliseInto(out.data(), text) - out.data()));
}

char* SearchNormaliser::NormaliseInto(char* out, std::string_view text) const {
  char* const start = out + 1;
  char* end = start;
  unsigned seen = 0;
#if defined(VBL_SEARCH_SSSE3)
  if (m_blocks) {
    end = DropAndCollapse(m_lower, m_classes, m_droppedByLow, start, text, seen);
  } else
#endif
  if (m_onePass) {
    // Drop, collapse (a blank after a kept blank goes) and lower-case in
    // one go; a dropped byte is written and then overwritten.
    unsigned previousBlank = 2;
    for (char c : text) {
      const unsigned classes = m_classes[uint8_t(c)];
      seen |= classes;
      *end = char(m_lower[uint8_t(c)]);
      const unsigned kept = classes & 1;
      const unsigned blank = classes & 2;
      end += kept & ~((blank & previousBlank) >> 1);
      previousBlank = kept ? blank : previousBlank;
    }
  }
  if (!m_onePass || (seen & 4)) {
    // "*" and "~" need the general steps (rare in verse texts).
    std::string normal(1, ' ');
    AppendNormalisedBy(normal, text, true, *m_pageClasses);
    normal += ' ';
    for (char& c : normal) c = char(m_lower[uint8_t(c)]);
    std::memcpy(out, normal.data(), normal.size());
    return out + normal.size();
  }
  while (end != start && uint8_t(end[-1]) <= 32) --end;
  const char* first = start;
  while (first != end && uint8_t(*first) <= 32) ++first;
  const size_t length = size_t(end - first);
  if (first != start) std::memmove(start, first, length);
  out[0] = ' ';
  out[length + 1] = ' ';
  return out + length + 2;
}

std::string NormaliseText(std::string_view text, bool collapse, const CodePage& codePage,
                          std::vector<int>& origins) {
  return Normalise(text, collapse, ClassesOf(codePage), &origins);
}

}  // namespace vbl
