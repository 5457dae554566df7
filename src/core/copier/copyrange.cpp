/*
 * Narrows a sorted verse list from both ends to the stretch inside a range; {3, 5, 9} with 4 to 8
 * gives indices 1 and 1.
 */
#include "core/copier/copyrange.h"

namespace vbl {

std::optional<std::pair<int, int>> ItemsInRange(const std::vector<int>& verses, int start, int end) {
  const int n = int(verses.size());
  if (n == 0) return std::nullopt;
  int j = 0;
  while (j < n - 1 && verses[size_t(j)] < start) ++j;
  int i = n - 1;
  while (i > j && verses[size_t(i)] > end) --i;
  if (verses[size_t(i)] >= start && verses[size_t(j)] <= end) return std::make_pair(j, i);
  return std::nullopt;
}

}  // namespace vbl
