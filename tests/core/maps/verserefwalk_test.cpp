#include "core/maps/verserefwalk.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "support/fixturewriter.h"

namespace vbl {
namespace {

// The walk answers what the map answers, in whatever order it is asked:
// forwards, backwards, jumping between chapters and books, outside the map.
TEST(VerseRefWalk, AnswersAsTheMapDoesInAnyOrder) {
  const VerseMap map = VerseMap::FromBytes(test::MapBytes({{3, 1, 2}, {4}, {1, 1}}), "test.map");
  std::vector<int> forwards, backwards, jumps;
  for (int n = 0; n < map.VerseCount(); ++n) forwards.push_back(n);
  backwards.assign(forwards.rbegin(), forwards.rend());
  std::mt19937 random(7);
  for (int i = 0; i < 200; ++i) jumps.push_back(int(random() % unsigned(map.VerseCount() + 4)) - 2);
  for (const std::vector<int>* order : {&forwards, &backwards, &jumps}) {
    VerseRefWalk walk(map);
    for (const int n : *order) EXPECT_EQ(walk.At(n), map.VerseRefAt(n)) << n;
  }
}

}  // namespace
}  // namespace vbl
