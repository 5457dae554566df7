// The range rules of a copy: an end before the start copies the start verse,
// and of a sorted list of hit or note verses only those inside the range are
// copied.
#pragma once

#include <optional>
#include <utility>
#include <vector>

namespace vbl {

// The end verse actually used for the range [start, end].
inline int EffectiveRangeEnd(int start, int end) { return end < start ? start : end; }

// Indices [j, i] of `verses` (verse numbers in list order) that lie inside
// [start, end], or nothing when none does.
std::optional<std::pair<int, int>> ItemsInRange(const std::vector<int>& verses, int start, int end);

}  // namespace vbl
