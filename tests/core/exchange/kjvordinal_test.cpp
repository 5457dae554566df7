/*
 * Checks the two verse numberings that also count introductions, SWORD's within a testament and
 * JSword's through the whole Bible, in both directions.
 */
#include "core/exchange/kjvordinal.h"

#include <gtest/gtest.h>

#include "support/bundledreferences.h"

namespace vbl {
namespace {

using test::BundledReferences;

TEST(KjvOrdinal, CountsAPlaceForEveryHeadingAndIntroduction) {
  const BundledReferences& r = BundledReferences::Get();
  const VerseMap& kjv = r.Map0();
  // Genesis 1 fills places 4 .. 34, its second chapter's introduction takes 35, and so 2:1 is at
  // 36. Matthew starts at 4 again because each testament counts for itself.
  const struct {
    VerseRef verse;
    int swordIndex;
  } cases[] = {
      {{1, 1, 1}, 4}, {{1, 1, 31}, 34}, {{1, 2, 1}, 36},  // Gen 2 after Gen 1's 31 verses and its own introduction
      {{2, 1, 1}, 4 + 1533 + 50 + 1},                    // Exodus after Genesis' 50 chapters and 1533 verses
      {{40, 1, 1}, 4}, {{40, 1, 2}, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.verse.book) * 1000 + c.verse.chapter);
    const int verse = kjv.VerseNumberOf(c.verse.book, c.verse.chapter, c.verse.verse);
    EXPECT_EQ(SwordTestamentIndex(kjv, verse), c.swordIndex);
    EXPECT_EQ(VerseAtSwordIndex(kjv, c.verse.book >= 40, c.swordIndex), verse);
  }
  // Places of introductions hold no verse, so looking them up gives nullopt.
  for (const int introduction : {0, 1, 2, 3, 35}) EXPECT_EQ(VerseAtSwordIndex(kjv, false, introduction), std::nullopt);
  const int malachiEnd = kjv.VerseNumberOf(39, 4, 6);
  EXPECT_EQ(JSwordOrdinal(kjv, malachiEnd + 1), JSwordOrdinal(kjv, malachiEnd) + 4)
      << "the New Testament's, Matthew's and its first chapter's introductions lie between";
}

TEST(KjvOrdinal, EveryVerseComesBackFromItsNumber) {
  const VerseMap& kjv = BundledReferences::Get().Map0();
  // The step of 97 takes a sample of the verses to keep the test quick.
  for (int verse = 0; verse < kjv.VerseCount(); verse += 97) {
    ASSERT_EQ(VerseAtJSwordOrdinal(kjv, JSwordOrdinal(kjv, verse)), verse);
    ASSERT_EQ(VerseAtSwordIndex(kjv, kjv.VerseRefAt(verse).book >= 40, SwordTestamentIndex(kjv, verse)), verse);
  }
  EXPECT_EQ(VerseAtJSwordOrdinal(kjv, JSwordOrdinal(kjv, kjv.LastVerseNumber()) + 1), std::nullopt);
}

}  // namespace
}  // namespace vbl
