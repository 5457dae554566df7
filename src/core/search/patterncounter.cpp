#include "core/search/patterncounter.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vbl {

PatternCounter::PatternCounter(Pattern pattern) : m_pattern(std::move(pattern)) {
  const std::string_view p = m_pattern.pattern;
  const size_t offset = m_pattern.StemOffset();
  m_byLoop = p.empty() || p[0] == '*' || offset + m_pattern.stem.size() > p.size();
  // After an occurrence at `at` the loop goes on at `at` + 1, but up to the
  // end of the stem it overwrote every place starts with a "*", which no
  // pattern counted here starts with; from there on no place holds an
  // overwritten byte. So the next occurrence can begin at `at` + m_step, and
  // the count is the same whether the stems are overwritten or not.
  m_step = std::max<size_t>(1, offset + m_pattern.stem.size());
  for (size_t shift = 1; shift < m_step && shift < p.size(); ++shift) {
    m_overlaps |= p.substr(shift) == p.substr(0, p.size() - shift);
  }
}

int PatternCounter::CountByLoop(char* text, size_t size, bool mask) const {
  std::string copy;
  char* t = text;
  if (!mask) {
    copy.assign(text, size);
    t = copy.data();
  }
  const std::string_view view(t, size);
  const size_t offset = m_pattern.StemOffset();
  int count = 0;
  for (size_t at = m_pattern.FindIn(view); at != std::string_view::npos; at = m_pattern.FindIn(view, at + 1)) {
    ++count;
    const size_t from = std::min(size, at + offset);
    std::memset(t + from, '*', std::min(m_pattern.stem.size(), size - from));
  }
  return count;
}

int PatternCounter::Count(char* text, size_t size, bool mask) const {
  if (m_byLoop) return CountByLoop(text, size, mask);
  const std::string_view p = m_pattern.pattern;
  if (size < p.size()) return 0;
  const size_t offset = m_pattern.StemOffset();
  const size_t stemSize = m_pattern.stem.size();
  const size_t last = size - p.size();  // the last place an occurrence can begin
  size_t next = 0;                      // the first place the next one can begin
  int count = 0;
  const auto found = [&](size_t at) {
    ++count;
    if (mask) std::memset(text + at + offset, '*', stemSize);
    next = at + m_step;
  };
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
    const auto matches = [&](const char* block) {
      __m128i match = _mm_and_si128(_mm_cmpeq_epi8(load(block), byte0), _mm_cmpeq_epi8(load(block + 1), byte1));
      match = _mm_and_si128(match, _mm_cmpeq_epi8(load(block + lastOffset), lastByte));
      if (four) {
        match = _mm_and_si128(match, _mm_and_si128(_mm_cmpeq_epi8(load(block + 2), byte2),
                                                   _mm_cmpeq_epi8(load(block + 3), byte3)));
      }
      return match;
    };
    if (!mask && !m_overlaps && p.size() <= 5) {
      // The blocks' matches are the occurrences: summed without a branch,
      // since common words occur at no predictable places. Each byte of
      // `sums` counts at most 255 blocks (a match subtracts 0xFF, that is -1).
      const __m128i zero = _mm_setzero_si128();
      __m128i total = zero;
      while (at + 16 <= last + 1) {
        __m128i sums = zero;
        for (int blocks = 0; blocks < 255 && at + 16 <= last + 1; ++blocks, at += 16) {
          sums = _mm_sub_epi8(sums, matches(text + at));
        }
        total = _mm_add_epi64(total, _mm_sad_epu8(sums, zero));
      }
      count = _mm_cvtsi128_si32(total) + _mm_cvtsi128_si32(_mm_unpackhi_epi64(total, total));
    }
    for (; at + 16 <= last + 1; at += 16) {
      unsigned candidates = unsigned(_mm_movemask_epi8(matches(text + at)));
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

}  // namespace vbl
