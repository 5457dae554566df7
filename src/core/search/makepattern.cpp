#include "core/search/makepattern.h"

#include <cstdint>
#include <cstring>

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
