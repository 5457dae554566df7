#include "core/search/normalisetext.h"

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vbl {
namespace {

constexpr std::array<uint8_t, 65> kStripBytes = {
    0x00, 0x0A, 0x0D, '!',  '"',  '#',  '%',  '&',  '(',  ')',  '+',  ',',  '.',
    ':',  ';',  '<',  '=',  '>',  '?',  '@',  '[',  '\\', ']',  '^',  '_',  '`',
    '{',  '|',  '}',  0x7F, 0x84, 0x85, 0x86, 0x87, 0x89, 0x8B, 0x91, 0x92, 0x93,
    0x94, 0x95, 0x97, 0x99, 0x9B, 0xA0, 0xA1, 0xA2, 0xA7, 0xA8, 0xA9, 0xAB, 0xAC,
    0xAE, 0xB0, 0xB1, 0xB2, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 0xBB, 0xBD, 0xD7, 0xF7,
};

// Byte classes, looked up once per byte in the hot loop of a search. kDropped:
// gone from the result (the strip set and the placeholder byte).
enum : uint8_t { kStrip = 1, kSeparator = 2, kDropped = 4 };

constexpr std::array<uint8_t, 256> MakeClasses() {
  std::array<uint8_t, 256> classes{};
  for (uint8_t b : kStripBytes) classes[b] |= kStrip | kDropped;
  classes[kPlaceholderByte] |= kDropped;
  for (uint8_t b : {uint8_t(' '), uint8_t('*'), uint8_t('~'), kPlaceholderByte}) {
    classes[b] |= kSeparator;
  }
  return classes;
}

constexpr std::array<uint8_t, 256> kClasses = MakeClasses();

// Without "*" and "~" the steps reduce to two passes: drop the removed
// bytes, then (with collapse) drop each blank that follows a blank, then trim.
// The padding blanks only ever join runs that the trim removes. Neither pass
// branches on the bytes (verse texts defeat the branch predictor), the second
// looks at its input, not at its output, and the two use separate buffers, so
// no byte waits for the one before.
void AppendWithoutStars(std::string& out, std::string_view text, bool collapse) {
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
    droppedEnd += 1 - ((kClasses[uint8_t(c)] >> 2) & 1);  // bit 2: kDropped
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
std::string Normalise(std::string_view text, bool collapse, std::vector<int>* origins) {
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
    if (kClasses[b] & kStrip) c = char(kPlaceholderByte);
    hasStar |= c == '*';
    hasTilde |= c == '~';
  }

  // Each "*" is judged by its neighbours as they stand when it is reached, so
  // a star already turned into a blank counts as a blank for the next one.
  if (hasStar) {
    for (size_t i = 1; i + 1 < t.size(); ++i) {
      if (t[i] != '*') continue;
      const bool left = kClasses[uint8_t(t[i - 1])] & kSeparator;
      const bool right = kClasses[uint8_t(t[i + 1])] & kSeparator;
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

}  // namespace

bool IsStripByte(uint8_t byte) { return kClasses[byte] & kStrip; }
bool IsSeparatorByte(uint8_t byte) { return kClasses[byte] & kSeparator; }

std::string NormaliseText(std::string_view text, bool collapse) {
  std::string normal;
  AppendNormalised(normal, text, collapse);
  return normal;
}

void AppendNormalised(std::string& out, std::string_view text, bool collapse) {
  if (text.find('*') == std::string_view::npos && text.find('~') == std::string_view::npos) {
    AppendWithoutStars(out, text, collapse);
  } else {
    out += Normalise(text, collapse, nullptr);
  }
}

SearchNormaliser::SearchNormaliser(const std::array<uint8_t, 256>& lower) : m_lower(lower) {
  m_onePass = true;
  for (int b = 0; b < 256; ++b) {
    m_onePass &= (b <= 32) == (lower[size_t(b)] <= 32);
    const uint8_t c = kClasses[size_t(b)];
    // Bit 0: kept; bit 1: a blank (collapsed); bit 2: "*" or "~" (the
    // general steps are needed).
    m_classes[size_t(b)] = uint8_t(((c & kDropped) ? 0 : 1) | (b == ' ' ? 2 : 0) |
                                   ((b == '*' || b == '~') ? 4 : 0));
  }
  m_onePass &= lower[' '] == ' ';
  m_asciiLower = true;
  for (int b = 0; b < 128; ++b) m_asciiLower &= lower[size_t(b)] == ((b >= 'A' && b <= 'Z') ? b + 32 : b);
}

#if defined(__SSE2__)
namespace {

// How many of the sixteen bytes at `in` are ASCII letters or blanks with no
// blank after a blank (the first byte judged by `previousBlank`, the kept
// byte before it): those are kept as they are, lower-cased. All sixteen are
// written lower-cased at `out`; the caller keeps the count it gets.
// REQUIRES: the code page lower-cases ASCII as ASCII does.
int CopyPlainPrefix(const char* in, char* out, bool previousBlank) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
  // Bytes above 127 are negative here, so neither letters nor blanks.
  const __m128i folded = _mm_or_si128(bytes, _mm_set1_epi8(0x20));
  const __m128i letter = _mm_and_si128(_mm_cmpgt_epi8(folded, _mm_set1_epi8('a' - 1)),
                                       _mm_cmplt_epi8(folded, _mm_set1_epi8('z' + 1)));
  const __m128i blank = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(' '));
  const unsigned blanks = unsigned(_mm_movemask_epi8(blank));
  const unsigned plain = unsigned(_mm_movemask_epi8(_mm_or_si128(letter, blank)));
  const unsigned bad = (~plain & 0xFFFF) | (blanks & (blanks << 1)) | (previousBlank ? blanks & 1 : 0);
  const __m128i upper = _mm_and_si128(letter, _mm_cmplt_epi8(bytes, _mm_set1_epi8('Z' + 1)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                   _mm_add_epi8(bytes, _mm_and_si128(upper, _mm_set1_epi8(0x20))));
  return bad == 0 ? 16 : __builtin_ctz(bad);
}

}  // namespace
#endif

void SearchNormaliser::NormaliseForSearch(std::string& out, std::string_view text) const {
  out.resize(text.size() + kSlack);
  out.resize(size_t(NormaliseInto(out.data(), text) - out.data()));
}

char* SearchNormaliser::NormaliseInto(char* out, std::string_view text) const {
  char* const start = out + 1;
  char* end = start;
  unsigned seen = 0;
  if (m_onePass) {
    // Drop, collapse (a blank after a kept blank goes) and lower-case in
    // one go; a dropped byte is written and then overwritten.
    unsigned previousBlank = 2;
    const char* in = text.data();
    const char* const stop = in + text.size();
    const auto oneByte = [&](char c) {
      const unsigned classes = m_classes[uint8_t(c)];
      seen |= classes;
      *end = char(m_lower[uint8_t(c)]);
      const unsigned kept = classes & 1;
      const unsigned blank = classes & 2;
      end += kept & ~((blank & previousBlank) >> 1);
      previousBlank = kept ? blank : previousBlank;
    };
#if defined(__SSE2__)
    // Plain letters and single blanks sixteen at a time; each other byte
    // through the table.
    if (m_asciiLower) {
      while (stop - in >= 16) {
        const int plain = CopyPlainPrefix(in, end, previousBlank != 0);
        if (plain > 0) {
          previousBlank = in[plain - 1] == ' ' ? 2 : 0;
          in += plain;
          end += plain;
        }
        if (plain < 16) oneByte(*in++);
      }
    }
#endif
    while (in != stop) oneByte(*in++);
  }
  if (!m_onePass || (seen & 4)) {
    // "*" and "~" need the general steps (rare in verse texts).
    std::string normal(1, ' ');
    AppendNormalised(normal, text, true);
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

std::string NormaliseText(std::string_view text, bool collapse, std::vector<int>& origins) {
  return Normalise(text, collapse, &origins);
}

}  // namespace vbl
