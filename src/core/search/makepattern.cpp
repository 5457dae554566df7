#include "core/search/makepattern.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vbl {

Pattern MakePattern(std::string_view term) {
  Pattern p;
  const size_t firstStar = term.find('*');
  if (firstStar == std::string_view::npos) {
    p.kind = PatternKind::kExact;
    p.stem = std::string(term);
    p.pattern = " " + p.stem + " ";
    return p;
  }
  if (firstStar == 0) {
    std::string_view stem = term.substr(1);
    if (!stem.empty() && stem.find('*') == stem.size() - 1) {
      stem.remove_suffix(1);
      p.kind = PatternKind::kInfix;
      p.pattern = std::string(stem);
    } else {
      p.kind = PatternKind::kSuffix;
      p.pattern = std::string(stem) + " ";
    }
    p.stem = std::string(stem);
  } else if (firstStar == term.size() - 1) {
    p.kind = PatternKind::kPrefix;
    p.stem = std::string(term.substr(0, firstStar));
    p.pattern = " " + p.stem;
  } else {
    p.kind = PatternKind::kNone;
  }
  // A stem with stars left inside, or none at all, would match everywhere or
  // nowhere sensible: such a term matches no word.
  if (p.kind != PatternKind::kNone &&
      (p.stem.empty() || p.stem.find('*') != std::string::npos)) {
    p.kind = PatternKind::kNone;
  }
  if (p.kind == PatternKind::kNone) {
    p.pattern = std::string(term);
    p.stem.clear();
    for (char c : term) {
      if (c != '*') p.stem += c;
    }
  }
  return p;
}

size_t Pattern::FindIn(std::string_view text, size_t from) const {
  const std::string_view p = pattern;
  if (p.size() < 2) return text.find(p, from);
  if (text.size() < p.size() || from > text.size() - p.size()) return std::string_view::npos;
  // Verse texts are short and the first bytes of a pattern (often a blank
  // and a letter) are common: comparing the first two bytes at every place
  // beats calling memchr for each occurrence of the first byte.
  uint16_t head;
  std::memcpy(&head, p.data(), 2);
  const char* const begin = text.data();
  const char* const last = begin + (text.size() - p.size());
  const char* at = begin + from;
  const auto matchesAt = [&](const char* where) {
    size_t i = 2;
    while (i < p.size() && where[i] == p[i]) ++i;
    return i == p.size();
  };
#if defined(__SSE2__)
  // Sixteen places at a time: where the first two (or four) bytes match.
  const bool four = p.size() >= 4;
  const __m128i byte0 = _mm_set1_epi8(p[0]);
  const __m128i byte1 = _mm_set1_epi8(p[1]);
  const __m128i byte2 = _mm_set1_epi8(four ? p[2] : 0);
  const __m128i byte3 = _mm_set1_epi8(four ? p[3] : 0);
  const auto load = [](const char* where) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(where)); };
  for (; at + 16 <= last + 1; at += 16) {
    __m128i match = _mm_and_si128(_mm_cmpeq_epi8(load(at), byte0), _mm_cmpeq_epi8(load(at + 1), byte1));
    if (four) {
      match = _mm_and_si128(match, _mm_and_si128(_mm_cmpeq_epi8(load(at + 2), byte2),
                                                 _mm_cmpeq_epi8(load(at + 3), byte3)));
    }
    unsigned candidates = unsigned(_mm_movemask_epi8(match));
    while (candidates != 0) {
      const char* const where = at + __builtin_ctz(candidates);
      if (matchesAt(where)) return size_t(where - begin);
      candidates &= candidates - 1;
    }
  }
#endif
  for (; at <= last; ++at) {
    uint16_t two;
    std::memcpy(&two, at, 2);
    if (two != head) continue;
    if (matchesAt(at)) return size_t(at - begin);
  }
  return std::string_view::npos;
}

int Pattern::CountIn(char* text, size_t size, bool mask) const {
  const std::string_view p = pattern;
  const size_t offset = StemOffset();
  const size_t stemSize = stem.size();
  if (p.empty() || p[0] == '*' || offset + stemSize > p.size()) {
    // Patterns that MakePattern never makes: the loop itself, on a copy
    // when the text must stay as it is.
    std::string copy;
    char* t = text;
    if (!mask) {
      copy.assign(text, size);
      t = copy.data();
    }
    const std::string_view view(t, size);
    int count = 0;
    for (size_t at = FindIn(view); at != std::string_view::npos; at = FindIn(view, at + 1)) {
      ++count;
      std::memset(t + at + offset, '*', std::min(stemSize, size - std::min(size, at + offset)));
    }
    return count;
  }
  if (size < p.size()) return 0;
  // After an occurrence at `at` the loop goes on at at + 1, but up to the end
  // of the stem it overwrote every place starts with a "*", which no pattern
  // here starts with; from there on no place holds an overwritten byte. So
  // an occurrence at `at` lets the next begin at `at` + `step`, and the count
  // is the same whether the stems are overwritten or not.
  const size_t step = std::max<size_t>(1, offset + stemSize);
  const size_t last = size - p.size();  // the last place an occurrence can begin
  size_t next = 0;                      // the first place the next one can begin
  int count = 0;
  const auto found = [&](size_t at) {
    ++count;
    if (mask) std::memset(text + at + offset, '*', stemSize);
    next = at + step;
  };
  // Whether two occurrences can lie closer than `step`: only when the
  // pattern overlaps itself at such a shift. If not, every occurrence counts.
  bool overlaps = false;
  for (size_t shift = 1; shift < step; ++shift) {
    overlaps |= p.substr(shift) == p.substr(0, p.size() - shift);
  }
  size_t at = 0;
#if defined(__SSE2__)
  if (p.size() >= 2) {
    // Sixteen places at a time: where the first two (or four) bytes and the
    // last byte match; only longer patterns compare the bytes between.
    const bool four = p.size() >= 4;
    const size_t checked = four ? 4 : 2;
    const size_t middleEnd = std::max(checked, p.size() - 1);
    const __m128i byte0 = _mm_set1_epi8(p[0]);
    const __m128i byte1 = _mm_set1_epi8(p[1]);
    const __m128i byte2 = _mm_set1_epi8(four ? p[2] : 0);
    const __m128i byte3 = _mm_set1_epi8(four ? p[3] : 0);
    const __m128i lastByte = _mm_set1_epi8(p.back());
    const size_t lastOffset = p.size() - 1;
    const auto load = [](const char* where) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(where)); };
    if (!mask && !overlaps && p.size() <= 5) {
      // The blocks' matches are the occurrences: summed without a branch,
      // since common words occur at no predictable places. Each byte of
      // `sums` counts at most 255 blocks (a match subtracts 0xFF, that is -1).
      const __m128i zero = _mm_setzero_si128();
      __m128i total = zero;
      while (at + 16 <= last + 1) {
        __m128i sums = zero;
        for (int blocks = 0; blocks < 255 && at + 16 <= last + 1; ++blocks, at += 16) {
          const char* const block = text + at;
          __m128i match = _mm_and_si128(_mm_cmpeq_epi8(load(block), byte0), _mm_cmpeq_epi8(load(block + 1), byte1));
          match = _mm_and_si128(match, _mm_cmpeq_epi8(load(block + lastOffset), lastByte));
          if (four) {
            match = _mm_and_si128(match, _mm_and_si128(_mm_cmpeq_epi8(load(block + 2), byte2),
                                                       _mm_cmpeq_epi8(load(block + 3), byte3)));
          }
          sums = _mm_sub_epi8(sums, match);
        }
        total = _mm_add_epi64(total, _mm_sad_epu8(sums, zero));
      }
      count = _mm_cvtsi128_si32(total) + _mm_cvtsi128_si32(_mm_unpackhi_epi64(total, total));
    }
    for (; at + 16 <= last + 1; at += 16) {
      const char* const block = text + at;
      __m128i match = _mm_and_si128(_mm_cmpeq_epi8(load(block), byte0), _mm_cmpeq_epi8(load(block + 1), byte1));
      match = _mm_and_si128(match, _mm_cmpeq_epi8(load(block + lastOffset), lastByte));
      if (four) {
        match = _mm_and_si128(match, _mm_and_si128(_mm_cmpeq_epi8(load(block + 2), byte2),
                                                   _mm_cmpeq_epi8(load(block + 3), byte3)));
      }
      unsigned candidates = unsigned(_mm_movemask_epi8(match));
      if (next > at) candidates = next - at >= 16 ? 0 : candidates & (~0u << (next - at));
      while (candidates != 0) {
        const size_t where = at + size_t(__builtin_ctz(candidates));
        size_t i = checked;
        while (i < middleEnd && text[where + i] == p[i]) ++i;
        if (i == middleEnd) {
          found(where);
          candidates = next - at >= 16 ? 0 : candidates & (~0u << (next - at));
        } else {
          candidates &= candidates - 1;
        }
      }
    }
  }
#endif
  for (at = std::max(at, next); at <= last; ++at) {
    if (at < next || text[at] != p[0]) continue;
    if (std::memcmp(text + at + 1, p.data() + 1, p.size() - 1) == 0) found(at);
  }
  return count;
}

bool Pattern::MatchesWord(std::string_view word) const {
  switch (kind) {
    case PatternKind::kExact:
      return word == stem;
    case PatternKind::kSuffix:
      return word.ends_with(stem);
    case PatternKind::kPrefix:
      return word.starts_with(stem);
    case PatternKind::kInfix:
      return word.find(stem) != std::string_view::npos;
    case PatternKind::kNone:
      break;
  }
  return false;
}

}  // namespace vbl
