#include "core/search/searchrange.h"

#include <gtest/gtest.h>

#include "searchfixture.h"

namespace vbl {
namespace {

// A map of 70 one-verse books, so verse number = 0-based book.
std::vector<std::vector<int>> SeventyBooks() { return std::vector<std::vector<int>>(70, {1}); }

test::SearchFixture Books(int first, int count) {
  return test::SearchFixture(std::vector<std::string>(size_t(count), "x"), SeventyBooks(), first);
}

TEST(SearchRange, ButtonsSelectTheirBooksOrTheFirstItem) {
  using B = SearchRange::Button;
  struct Case {
    const char* version;
    int first, count;  // books of the version
    B button;
    int from, to;      // 0-based books selected
  };
  const Case cases[] = {
      {"66 books", 0, 66, B::kOld, 0, 38},
      {"66 books", 0, 66, B::kNew, 39, 65},
      {"66 books", 0, 66, B::kEntire, 0, 65},
      {"66 books", 0, 66, B::kApocrypha, 0, 65},
      {"70 books", 0, 70, B::kApocrypha, 66, 69},
      {"New Testament", 39, 27, B::kOld, 39, 39},
      {"New Testament", 39, 27, B::kNew, 39, 65},
      {"Old Testament", 0, 39, B::kNew, 0, 0},
      {"Old Testament", 0, 39, B::kOld, 0, 38},
      // "To" falls back to the first item, before "From": it follows "From".
      {"Genesis to Acts", 0, 45, B::kNew, 39, 39},
  };
  for (const Case& c : cases) {
    const test::SearchFixture f = Books(c.first, c.count);
    SearchRange range;
    range.SetVersion(f.Map(), f.Version());
    EXPECT_EQ(range.FirstBookOfVersion(), c.first);
    EXPECT_EQ(range.ItemCount(), c.count);
    range.Press(c.button);
    EXPECT_EQ(range.FirstBook(), c.from) << c.version;
    EXPECT_EQ(range.LastBook(), c.to) << c.version;
  }
}

TEST(SearchRange, LastBookNeverBeforeFirst) {
  const test::SearchFixture f = Books(0, 66);
  SearchRange range;
  range.SetVersion(f.Map(), f.Version());
  range.SelectTo(10);
  range.SelectFrom(20);
  EXPECT_EQ(range.FirstBook(), 20);
  EXPECT_EQ(range.LastBook(), 20);
  range.SelectTo(30);
  range.SelectTo(5);
  EXPECT_EQ(range.FirstBook(), 5);
  EXPECT_EQ(range.LastBook(), 5);
  range.SelectSingle(12);
  EXPECT_EQ(range.FirstBook(), 12);
  EXPECT_EQ(range.LastBook(), 12);
  range.SelectFrom(99);  // not in the list: the first item
  EXPECT_EQ(range.FirstBook(), 0);
  range.SetVersion(f.Map(), f.Version());
  EXPECT_EQ(range.FirstBook(), 0);
  EXPECT_EQ(range.LastBook(), 65);
}

TEST(SearchBounds, VerseIndicesOfTheBooks) {
  // Books of 3, 2+2 and 4 verses; the version starts at book 2.
  const test::SearchFixture f(std::vector<std::string>(8, "x"), {{3}, {2, 2}, {4}}, 3);
  struct Case {
    int first, last, low, high;
  };
  const Case cases[] = {
      {1, 1, 0, 3},
      {2, 2, 4, 7},
      {1, 2, 0, 7},
      // Book 1 lies before the version: its bounds are cut to the version.
      {0, 1, 0, 3},
      {2, 1, 0, -1},
  };
  for (const Case& c : cases) {
    const VerseRange r = SearchBounds(f.Map(), f.Version(), c.first, c.last);
    EXPECT_EQ(r.low, c.low) << c.first << "-" << c.last;
    EXPECT_EQ(r.high, c.high) << c.first << "-" << c.last;
  }
}

TEST(SearchBounds, VersionStartingInsideABookSearchesItsPart) {
  // The version starts at verse 2 of book 1: the first verse of book 1 lies
  // before it, which must not turn into a bound that excludes everything.
  const test::SearchFixture f({"love", "love", "love"}, {{4}}, 1);
  SearchRange range;
  range.SetVersion(f.Map(), f.Version());
  const VerseRange r = range.Bounds(f.Map(), f.Version());
  EXPECT_EQ(r.low, 0);
  EXPECT_EQ(r.high, 2);
}

}  // namespace
}  // namespace vbl
