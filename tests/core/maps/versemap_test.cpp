/*
 * Checks verse maps, which are lists of 3-byte records (book, chapter, verse), and the conversion
 * of verse numbers between two maps. Maps are built from verse counts per chapter, so the expected
 * numbers can be worked out from the literals. Reading is strict: a record must be the direct
 * successor of the one before, and the error names the first that is not. Queries on a loaded map
 * are lenient and clamp. Two tests compare the class with a slow, simple model: FirstBadRecord for
 * the file check and a linear walk for LowerBound.
 */
#include "core/maps/versemap.h"

#include <gtest/gtest.h>

#include <random>
#include <tuple>

#include "core/base/error.h"
#include "support/fixturewriter.h"

namespace vbl {
namespace {

// Each inner list is a book and each number in it the verse count of a chapter: {{3, 2}, {4}} is a
// book with chapters of 3 and 2 verses, then a book with one chapter of 4.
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
  // Verse numbers start at 0. Chapter 1 takes 0 to 2, so number 4 is the second verse of chapter
  // 2. SplitVerse gives the same place with all three parts counted from 0.
  EXPECT_EQ(map.VerseRefAt(4), (VerseRef{1, 2, 2}));
  EXPECT_EQ(map.SplitVerse(4), (VerseRef{0, 1, 1}));
}

// The records 1 2:1 .. 1 2:N.
std::string ChapterTwo(int verses) {
  std::string bytes;
  // A record has one byte for the verse, so the count must not exceed 255.
  for (int v = 1; v <= verses; ++v) bytes += {'\1', '\2', char(v)};
  return bytes;
}

TEST(VerseMap, RejectsMalformedFilesNamingTheFirstBadRecord) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* expected;
  };
  // Where two rules are broken, the expected text fixes which is reported. The 65537 equal records
  // also contain a duplicate at record 1, yet the total must be refused first. In the wrap cases
  // records 0 to 254 are good, so the bad one is number 255.
  const Case cases[] = {
      {"empty", "", "no verses"},
      {"length not a multiple of 3", std::string("\1\1\1\1\1", 5), "record 1 is incomplete"},
      {"zero byte", std::string("\1\1\1\1\1\0", 6), "record 1 (1 1:0) has a zero byte"},
      {"not starting at 1 1:1", "\1\1\2", "record 0"},
      {"unsorted", "\1\1\1\1\1\3\1\1\2", "record 1 (1 1:3)"},
      {"chapter gap", "\1\1\1\1\3\1", "record 1 (1 3:1)"},
      {"book gap", "\1\1\1\3\1\1", "record 1 (3 1:1)"},
      {"duplicate", "\1\1\1\1\1\1", "record 1 (1 1:1)"},
      // Verse 255 + 1 carries into the chapter byte: 1 1:0 is no 1 2:0 (with
      // records after it, so that it is checked among many).
      {"verse after 255 wraps to 0", test::MapBytes({{255}}) + std::string("\1\1\0", 3) + ChapterTwo(100),
       "record 255 (1 1:0) has a zero byte"},
      {"chapter after 255 wraps to 0",
       test::MapBytes({std::vector<int>(255, 1)}) + std::string("\1\0\1", 3) + std::string(300, '\1'),
       "record 255 (1 0:1) has a zero byte"},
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
      // Only a part of the message is compared, so its other wording may change.
      EXPECT_NE(e.Reason().find(c.expected), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

// The first record that breaks the rules, as the format states them, or -1.
int FirstBadRecord(const std::string& bytes, bool& zeroByte) {
  const size_t count = bytes.size() / 3;
  for (size_t i = 0; i < count; ++i) {
    // The bytes go through uint8_t because char may be signed, and are kept as int so that 255 + 1
    // is 256. No byte equals 256, so a wrapped verse or chapter is not taken for a successor.
    const int b = uint8_t(bytes[3 * i]), c = uint8_t(bytes[3 * i + 1]), v = uint8_t(bytes[3 * i + 2]);
    zeroByte = b == 0 || c == 0 || v == 0;
    // Zero bytes are looked for before the order, since the message differs between the two. A
    // good record resets the flag to false.
    if (zeroByte) return int(i);
    if (i == 0) {
      if (b != 1 || c != 1 || v != 1) return 0;
      continue;
    }
    // Comparing with one predecessor is enough, as the loop has already returned if that one was
    // bad.
    const int pb = uint8_t(bytes[3 * i - 3]), pc = uint8_t(bytes[3 * i - 2]), pv = uint8_t(bytes[3 * i - 1]);
    const bool nextVerse = b == pb && c == pc && v == pv + 1;
    const bool nextChapter = b == pb && c == pc + 1 && v == 1;
    const bool nextBook = b == pb + 1 && c == 1 && v == 1;
    if (!nextVerse && !nextChapter && !nextBook) return int(i);
  }
  return -1;
}

// Maps long enough for every way the check runs (many records at a time and
// one by one at the end), with chapters of 255 verses, damaged at every byte
// in turn: each is refused exactly when the rules say, naming the first bad
// record.
TEST(VerseMap, RefusesEveryDamagedByteAsTheRulesSay) {
  // The fixed seed gives the same values in each run, so a failure can be repeated.
  std::mt19937 random(12);
  const std::vector<std::vector<std::vector<int>>> maps = {
      {{255, 3}, {2, 255, 17}},
      {{1, 1, 1, 20}, {255}, {5}, {1}},
      {{40}},
  };
  for (const auto& books : maps) {
    const std::string good = test::MapBytes(books);
    const VerseMap map = VerseMap::FromBytes(good, "good.map");
    ASSERT_EQ(map.VerseCount(), int(good.size() / 3));
    ASSERT_EQ(map.BookCount(), int(books.size()));
    for (size_t b = 0; b < books.size(); ++b) {
      ASSERT_EQ(map.ChapterCount(int(b + 1)), int(books[b].size()));
      for (size_t c = 0; c < books[b].size(); ++c) {
        EXPECT_EQ(map.VerseCountOf(int(b + 1), int(c + 1)), books[b][c]) << b + 1 << " " << c + 1;
        const int first = map.VerseNumberOf(int(b + 1), int(c + 1), 1);
        // The last verse of a chapter is its first number plus the count minus one. Reading it
        // back shows that the chapter ends where the counts say.
        EXPECT_EQ(map.VerseRefAt(first + books[b][c] - 1), (VerseRef{uint8_t(b + 1), uint8_t(c + 1), uint8_t(books[b][c])}));
      }
    }
    for (size_t at = 0; at < good.size(); ++at) {
      const uint8_t byte = uint8_t(good[at]);
      for (const uint8_t value : {uint8_t(0), uint8_t(1), uint8_t(2), uint8_t(byte + 1), uint8_t(byte - 1),
                                  uint8_t(255), uint8_t(random())}) {
        // Setting a byte to the value it already has would leave the map good and test nothing.
        if (value == byte) continue;
        std::string bytes = good;
        bytes[at] = char(value);
        bool zeroByte = false;
        // The records allowed after a given one differ from each other in at least two bytes, for
        // example 1 1:4, 1 2:1 and 2 1:1 after 1 1:3. One changed byte thus makes its own record
        // bad, and the result here is at / 3.
        const int bad = FirstBadRecord(bytes, zeroByte);
        try {
          const VerseMap map = VerseMap::FromBytes(bytes, "damaged.map");
          EXPECT_EQ(bad, -1) << "byte " << at << " set to " << int(value) << " accepted";
          EXPECT_EQ(map.VerseCount(), int(bytes.size() / 3));
        } catch (const VblError& e) {
          ASSERT_NE(bad, -1) << "byte " << at << ": " << e.what();
          const std::string expected = "record " + std::to_string(bad) + " (";
          // Searching backwards from position 0 tests for a prefix. The " (" at the end keeps
          // record 1 from matching a message about record 12.
          EXPECT_EQ(e.Reason().rfind(expected, 0), 0u) << "byte " << at << ": " << e.what();
          EXPECT_EQ(e.Reason().find("zero byte") != std::string::npos, zeroByte) << e.what();
        }
      }
    }
  }
}

TEST(VerseMap, HoldsTheLargestMapOf65536Verses) {
  // Book 1: 255 chapters of 255 verses; book 2: two of 255 and one of 1.
  const VerseMap map =
      MapOf({std::vector<int>(255, 255), std::vector<int>{255, 255, 1}});
  // 255 * 255 = 65025 verses in book 1 and 511 in book 2. The last number is then 65535, the
  // largest that fits into 16 bits.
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
  // With nothing at or after the reference the result is the verse count, 6 here. That is no verse
  // number, and VerseRefAt would clamp it to the last verse, so callers have to test for it.
  EXPECT_EQ(map.LowerBound({2, 1, 2}), map.VerseCount());
}

// Every query, in and around the map, against a walk over its records.
TEST(VerseMap, LowerBoundAgreesWithAWalkOverTheRecords) {
  const VerseMap map = MapOf({{2, 3}, {1}, {4, 1, 2}});
  const auto before = [](const VerseRef& a, const VerseRef& b) {
    return std::tie(a.book, a.chapter, a.verse) < std::tie(b.book, b.chapter, b.verse);
  };
  // The map has three books, at most three chapters in a book and at most four verses in a
  // chapter. The loops start at 0 and go one beyond each, which covers references before, between
  // and after the records.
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

// Book, chapter and verse are limited one after the other. 3 4:30 becomes 3 4:28 and does not run
// on into the next book, whereas LowerBound moves a verse past a chapter's end to the next
// chapter.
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
  // Book 70 becomes 66, the last one. Its chapter 1 has 3 verses, so verse 4 becomes 3.
  EXPECT_EQ(target.VerseRefAt(ConvertVerse(source, target, source.VerseNumberOf(70, 1, 4))),
            (VerseRef{66, 1, 3}));
  // Converting a map to itself must change nothing, for any verse number.
  for (int n = 0; n < source.VerseCount(); ++n) ASSERT_EQ(ConvertVerse(source, source, n), n);
}

}  // namespace
}  // namespace vbl
