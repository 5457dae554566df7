/*
 * Tests a back and forward list of reading places, each a map and a verse. RecordJump takes the
 * place left and the place reached; GoBack and GoForward take the place where the reader is now,
 * keep it in the current entry and return the neighbour, or nothing at the end of the list.
 */
#include "core/pages/jumphistory.h"

#include <gtest/gtest.h>

namespace vbl {
namespace {

JumpPlace At(int verse, int map = 0) { return {map, verse}; }

TEST(JumpHistory, BackReturnsWhereTheUserWasReadingAndForwardUndoesIt) {
  JumpHistory history;
  EXPECT_FALSE(history.GoBack(At(5)));
  history.RecordJump(At(10), At(100));
  // Scrolled on from 100 to 104 before going back: Forward returns to 104.
  EXPECT_EQ(history.GoBack(At(104)), At(10));
  EXPECT_FALSE(history.CanGoBack());
  EXPECT_EQ(history.GoForward(At(12)), At(104));
  EXPECT_FALSE(history.CanGoForward());
  EXPECT_EQ(history.GoBack(At(104)), At(12));
}

TEST(JumpHistory, NewJumpAfterGoingBackDropsThePlacesAhead) {
  JumpHistory history;
  history.RecordJump(At(1), At(2));
  history.RecordJump(At(2), At(3));
  ASSERT_EQ(history.GoBack(At(3)), At(2));
  // The list is 1, 2, 3 with 2 current. This jump overwrites 2 with 20, drops 3 and appends 50,
  // leaving 1, 20, 50.
  history.RecordJump(At(20), At(50));
  EXPECT_FALSE(history.CanGoForward());
  EXPECT_EQ(history.Size(), 3);
  EXPECT_EQ(history.GoBack(At(50)), At(20));
  EXPECT_EQ(history.GoBack(At(20)), At(1));
}

TEST(JumpHistory, JumpInPlaceRecordsNothingAndKeepsForward) {
  JumpHistory history;
  history.RecordJump(At(7), At(7));
  EXPECT_EQ(history.Size(), 0);
  history.RecordJump(At(1), At(2));
  ASSERT_TRUE(history.GoBack(At(2)));
  history.RecordJump(At(1), At(1));
  EXPECT_TRUE(history.CanGoForward());
}

TEST(JumpHistory, PlacesKeepTheirMap) {
  JumpHistory history;
  history.RecordJump(At(10, 0), At(200, 1));
  EXPECT_EQ(history.GoBack(At(201, 1)), At(10, 0));
  EXPECT_EQ(history.GoForward(At(10, 0)), At(201, 1));
}

TEST(JumpHistory, KeepsTheNewestPlacesUpToItsCapacity) {
  JumpHistory history;
  // With capacity C the jumps visit 0 to C + 10, which is C + 11 places. The oldest eleven go, so
  // 11 to C + 10 remain and C - 1 steps back are possible.
  for (int i = 0; i < JumpHistory::kCapacity + 10; ++i) history.RecordJump(At(i), At(i + 1));
  EXPECT_EQ(history.Size(), JumpHistory::kCapacity);
  int steps = 0;
  JumpPlace here = At(JumpHistory::kCapacity + 10);
  while (const auto back = history.GoBack(here)) {
    here = *back;
    ++steps;
  }
  EXPECT_EQ(steps, JumpHistory::kCapacity - 1);
  EXPECT_EQ(here, At(11));
}

}  // namespace
}  // namespace vbl
