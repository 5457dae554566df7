#include "core/maps/versemap.h"

#include <gtest/gtest.h>

#include <tuple>

#include "core/base/error.h"
#include "support/fixturewriter.h"

namespace vbl {
namespace {

VerseMap MapOf(const std::vector<std::vector<int>>& books) {
  return VerseMap::FromBytes(test::MapBytes(books), "test.map");
}

TEST(VerseMap, TreeAndRecordsAgree) {
  const VerseMap map = MapOf({{3, 2}, {4}});
  ASSERT_EQ(map.VerseCount(), 9);
  EXPECT_EQ(map.BookCount(), 2);
  EXPECT_EQ(map.ChapterCount(1), 2);
  EXPECT_EQ(map.ChapterCount(2), 1);
  EXPECT_EQ(map.ChapterCount(3), 0);
  EXPECT_EQ(map.VerseCountOf(1, 2), 2);
  EXPECT_EQ(map.VerseCountOf(1, 3), 0);
  for (int n = 0; n < map.VerseCount(); ++n) {
    const VerseRef r = map.VerseRefAt(n);
    EXPECT_EQ(map.VerseNumberOf(r.book, r.chapter, r.verse), n);
  }
  EXPECT_EQ(map.VerseNumberOf(1, 1, 1), 0);
  EXPECT_EQ(map.VerseNumberOf(2, 1, 4), map.LastVerseNumber());
  EXPECT_EQ(map.VerseRefAt(4), (VerseRef{1, 2, 2}));
  EXPECT_EQ(map.SplitVerse(4), (VerseRef{0, 1, 1}));
}

TEST(VerseMap, RejectsMalformedFilesNamingTheFirstBadRecord) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* expected;
  };
  const Case cases[] = {
      {"empty", "", "no verses"},
      {"length not a multiple of 3", std::string("\1\1\1\1\1", 5), "record 1 is incomplete"},
      {"zero byte", std::string("\1\1\1\1\1\0", 6), "record 1 (1 1:0) has a zero byte"},
      {"not starting at 1 1:1", "\1\1\2", "record 0"},
      {"unsorted", "\1\1\1\1\1\3\1\1\2", "record 1 (1 1:3)"},
      {"chapter gap", "\1\1\1\1\3\1", "record 1 (1 3:1)"},
      {"book gap", "\1\1\1\3\1\1", "record 1 (3 1:1)"},
      {"duplicate", "\1\1\1\1\1\1", "record 1 (1 1:1)"},
      // Verse numbers are 16-bit: one record more has no number.
      {"65537 verses", std::string(3 * (kMaxVerses + 1), '\1'), "more than 65536"},
  };
  for (const Case& c : cases) {
    try {
      VerseMap::FromBytes(c.bytes, "verses7.map");
      ADD_FAILURE() << c.what << " was accepted";
    } catch (const VblError& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::kCorruption) << c.what;
      EXPECT_EQ(e.File(), "verses7.map") << c.what;
      EXPECT_NE(e.Reason().find(c.expected), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

TEST(VerseMap, HoldsTheLargestMapOf65536Verses) {
  // Book 1: 255 chapters of 255 verses; book 2: two of 255 and one of 1.
  const VerseMap map =
      MapOf({std::vector<int>(255, 255), std::vector<int>{255, 255, 1}});
  ASSERT_EQ(map.VerseCount(), 65536);
  EXPECT_EQ(map.VerseNumberOf(2, 3, 1), 65535);
  EXPECT_EQ(map.VerseRefAt(65535), (VerseRef{2, 3, 1}));
}

TEST(VerseMap, OutOfRangeQueriesClampInsteadOfReadingPastTheMap) {
  const VerseMap map = MapOf({{2}});
  EXPECT_EQ(map.VerseRefAt(-5), (VerseRef{1, 1, 1}));
  EXPECT_EQ(map.VerseRefAt(99), (VerseRef{1, 1, 2}));
  EXPECT_EQ(map.VerseNumberOf(9, 9, 9), 1);
  EXPECT_EQ(map.VerseNumberOf(0, 0, 0), 0);
}

TEST(VerseMap, LowerBoundFindsTheFirstVerseNotBefore) {
  const VerseMap map = MapOf({{2, 3}, {1}});
  EXPECT_EQ(map.LowerBound({1, 1, 1}), 0);
  EXPECT_EQ(map.LowerBound({1, 2, 3}), 4);
  EXPECT_EQ(map.LowerBound({1, 1, 9}), 2);  // past chapter 1: chapter 2 starts
  EXPECT_EQ(map.LowerBound({1, 9, 1}), 5);  // past book 1: book 2 starts
  EXPECT_EQ(map.LowerBound({2, 1, 2}), map.VerseCount());
}

// Every query, in and around the map, against a walk over its records.
TEST(VerseMap, LowerBoundAgreesWithAWalkOverTheRecords) {
  const VerseMap map = MapOf({{2, 3}, {1}, {4, 1, 2}});
  const auto before = [](const VerseRef& a, const VerseRef& b) {
    return std::tie(a.book, a.chapter, a.verse) < std::tie(b.book, b.chapter, b.verse);
  };
  for (int b = 0; b <= 4; ++b) {
    for (int c = 0; c <= 4; ++c) {
      for (int v = 0; v <= 5; ++v) {
        const VerseRef ref{uint8_t(b), uint8_t(c), uint8_t(v)};
        int walked = 0;
        while (walked < map.VerseCount() && before(map.VerseRefAt(walked), ref)) ++walked;
        EXPECT_EQ(map.LowerBound(ref), walked) << b << " " << c << ":" << v;
      }
    }
  }
}

TEST(ConvertVerse, ClampsToWhatTheTargetHas) {
  // Source book 3 chapter 4 has 30 verses; the target's has 28. The source
  // has 70 books, the target 66.
  std::vector<std::vector<int>> sourceBooks(70, std::vector<int>{5});
  std::vector<std::vector<int>> targetBooks(66, std::vector<int>{5});
  sourceBooks[2] = {1, 1, 1, 30};
  targetBooks[2] = {1, 1, 1, 28};
  targetBooks[65] = {3, 7};
  const VerseMap source = MapOf(sourceBooks);
  const VerseMap target = MapOf(targetBooks);

  EXPECT_EQ(ConvertVerse(source, target, source.VerseNumberOf(3, 4, 30)),
            target.VerseNumberOf(3, 4, 28));
  EXPECT_EQ(ConvertVerse(source, target, source.VerseNumberOf(3, 4, 12)),
            target.VerseNumberOf(3, 4, 12));
  EXPECT_EQ(target.VerseRefAt(ConvertVerse(source, target, source.VerseNumberOf(70, 1, 4))),
            (VerseRef{66, 1, 3}));
  for (int n = 0; n < source.VerseCount(); ++n) ASSERT_EQ(ConvertVerse(source, source, n), n);
}

}  // namespace
}  // namespace vbl
