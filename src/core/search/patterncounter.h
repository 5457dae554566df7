// PatternCounter counts a pattern's occurrences in the texts the search loop
// normalised, as the loop
//   for (at = p.FindIn(t); at != npos; at = p.FindIn(t, at + 1))
//     count, and overwrite the stem of the occurrence at `at` with "*"s
// counts them, in one pass over a text instead of a call per occurrence.
// Made once per search, so what only depends on the pattern is worked out
// once.
#pragma once

#include <cstddef>

#include "core/search/makepattern.h"

namespace vbl {

class PatternCounter final {
 public:
  explicit PatternCounter(Pattern pattern);

  // The occurrences the loop above counts in the `size` bytes at `text`.
  // With `mask` the stems are overwritten as the loop does; without, `text`
  // is only read and the count is the same.
  int Count(char* text, size_t size, bool mask) const;

  const Pattern& Of() const { return m_pattern; }

 private:
  int CountByLoop(char* text, size_t size, bool mask) const;

  Pattern m_pattern;
  // After an occurrence at `at` the next can begin at `at` + m_step.
  size_t m_step = 1;
  // Two occurrences can lie closer than m_step (the pattern overlaps itself
  // at a shorter shift): only then can an occurrence fail to count.
  bool m_overlaps = false;
  // A pattern that MakePattern never makes (empty, starting with "*", or a
  // stem that does not fit): counted by the loop itself.
  bool m_byLoop = false;
};

}  // namespace vbl
