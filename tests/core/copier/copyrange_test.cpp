/*
 * Checks how a copy's verse range is settled and which positions of a sorted hit list fall inside
 * it.
 */
#include "core/copier/copyrange.h"

#include <gtest/gtest.h>

namespace vbl {
namespace {

TEST(CopyRange, EndBeforeStartCopiesTheStartVerse) {
  EXPECT_EQ(EffectiveRangeEnd(10, 4), 10);
  EXPECT_EQ(EffectiveRangeEnd(10, 12), 12);
}

TEST(CopyRange, ItemsInsideTheRange) {
  using Result = std::optional<std::pair<int, int>>;
  // Verse 8 stands twice so that both ends are tested: 8 to 15 must start at the first 8, index 1,
  // and 4 to 8 must end at the second, index 2.
  const std::vector<int> hits = {3, 8, 8, 15, 40};
  struct Case {
    int start, end;
    Result expected;
  };
  const Case cases[] = {
      {0, 100, Result({0, 4})}, {8, 15, Result({1, 3})}, {9, 14, std::nullopt},
      {41, 50, std::nullopt},   {0, 2, std::nullopt},    {40, 40, Result({4, 4})},
      {4, 8, Result({1, 2})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ItemsInRange(hits, c.start, c.end), c.expected) << c.start << "-" << c.end;
  }
  EXPECT_EQ(ItemsInRange({}, 0, 10), std::nullopt);
}

}  // namespace
}  // namespace vbl
