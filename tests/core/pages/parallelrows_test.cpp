/*
 * Checks how verses of several maps are lined up into rows, where one map is the window's and each
 * column shows its own verse or a gap. The tests build small maps from lists of verse counts, walk
 * ParallelRows with Next until AtEnd, and mostly compare the rows as short strings made by
 * Describe. They cover verses that only one side has, columns limited to part of a map, a top
 * outside the window, and maps that meet by sync references instead of their own numbering.
 */
#include "core/pages/parallelrows.h"

#include <gtest/gtest.h>

#include <string>

#include "core/build/sourcelines.h"
#include "core/build/syncbuilder.h"
#include "support/fixturewriter.h"
#include "support/tempdir.h"

namespace vbl {
namespace {

// Each inner list is a book and each number in it the verse count of a chapter: {{3}, {1, 1}} is
// book 1 with one chapter of three verses and book 2 with two chapters of one verse.
VerseMap MapOf(const std::vector<std::vector<int>>& books) {
  return VerseMap::FromBytes(test::MapBytes(books), "test.map");
}

// A row written as "b c:v|left|right": a column's verse by its reference,
// "---" where it lacks the verse.
std::string Describe(const ParallelRow& row, const std::vector<const VerseMap*>& maps) {
  std::string out = std::to_string(row.ref.book) + " " + std::to_string(row.ref.chapter) + ":" +
                    std::to_string(row.ref.verse);
  for (size_t i = 0; i < row.verses.size(); ++i) {
    out += "|";
    if (row.verses[i] < 0) {
      out += "---";
    } else {
      // A verse number counts within its own column's map, so maps must be in column order. The
      // column's own reference is written, which can differ from the row's when the maps are
      // numbered differently.
      const VerseRef r = maps[i]->VerseRefAt(row.verses[i]);
      out += std::to_string(r.chapter) + ":" + std::to_string(r.verse);
    }
  }
  return out;
}

// Gives every map a column over its whole length and collects at most count rows from top on; a
// shorter result means that the rows ran out.
std::vector<std::string> Rows(const VerseMap& window, std::vector<const VerseMap*> maps, int top,
                              int count) {
  std::vector<ParallelColumn> columns;
  for (const VerseMap* m : maps) columns.push_back({m, 0, m->LastVerseNumber()});
  ParallelRows rows({&window, 0, window.LastVerseNumber()}, columns, top);
  std::vector<std::string> out;
  while (int(out.size()) < count && !rows.AtEnd()) out.push_back(Describe(rows.Next(), maps));
  return out;
}

// Like the KJV (3 John 1 of 14 verses, then Jude) beside the NRSVA of the
// WEB (3 John 1 of 15 verses, then Jude, then two deuterocanonical books).
class ParallelRowsTest : public ::testing::Test {
 protected:
  // Verse numbers run from 0 through the whole map: here book 2 is 3..16 and book 3 is 17..18,
  // while in the longer map book 2 is 3..17 and book 3 is 18..19.
  const VerseMap shorter = MapOf({{3}, {14}, {2}});
  const VerseMap longer = MapOf({{3}, {15}, {2}, {2}, {1, 1}});
};

TEST_F(ParallelRowsTest, AVerseOnlyTheOtherMapHasGetsItsOwnRow) {
  const int top = shorter.VerseNumberOf(2, 1, 13);
  EXPECT_EQ(Rows(shorter, {&shorter, &longer}, top, 5),
            (std::vector<std::string>{"2 1:13|1:13|1:13", "2 1:14|1:14|1:14", "2 1:15|---|1:15",
                                      "3 1:1|1:1|1:1", "3 1:2|1:2|1:2"}));
}

TEST_F(ParallelRowsTest, TheLongerMapDrivesThroughBooksTheOtherLacks) {
  // This is verse 19 of 24, so only five rows are left although ten are asked for.
  const int top = longer.VerseNumberOf(3, 1, 2);
  EXPECT_EQ(Rows(longer, {&shorter, &longer}, top, 10),
            (std::vector<std::string>{"3 1:2|1:2|1:2", "4 1:1|---|1:1", "4 1:2|---|1:2",
                                      "5 1:1|---|1:1", "5 2:1|---|2:1"}));
}

TEST_F(ParallelRowsTest, RowsOnlyOtherColumnsHaveStopAtTheWindowsLastVerse) {
  // The shorter map ends at 3 1:2; the longer one's books 4 and 5 never show.
  const int top = shorter.LastVerseNumber();
  EXPECT_EQ(Rows(shorter, {&shorter, &longer}, top, 10),
            (std::vector<std::string>{"3 1:2|1:2|1:2"}));
}

TEST_F(ParallelRowsTest, EveryRowHasTheWindowVerseOrAColumnVerse) {
  // Walking the whole of both maps from the start: each verse of each map is
  // on exactly one row, in order.
  std::vector<ParallelColumn> columns{{&shorter, 0, shorter.LastVerseNumber()},
                                      {&longer, 0, longer.LastVerseNumber()}};
  ParallelRows rows({&longer, 0, longer.LastVerseNumber()}, columns, 0);
  std::vector<int> expected{0, 0};
  int windowVerse = 0;
  while (!rows.AtEnd()) {
    const ParallelRow row = rows.Next();
    // The longer map has every verse of the shorter one, so each row has a window verse and the
    // numbers must rise by one from 0.
    ASSERT_EQ(row.windowVerse, windowVerse++);
    for (size_t i = 0; i < 2; ++i) {
      if (row.verses[i] >= 0) {
        // The counter moves on only when the column has a verse, so a skipped or repeated verse
        // fails here, and the totals after the loop show that none was left over.
        ASSERT_EQ(row.verses[i], expected[i]++);
      }
    }
  }
  EXPECT_EQ(expected[0], shorter.VerseCount());
  EXPECT_EQ(expected[1], longer.VerseCount());
}

TEST_F(ParallelRowsTest, AColumnShowsOnlyTheVersesItsVersionHas) {
  // The second column's version holds book 2 only.
  const int first = longer.VerseNumberOf(2, 1, 1);
  const int last = longer.VerseNumberOf(2, 1, 15);
  // The top is verse 1, so the rows begin at 1:2. A column without a map is allowed and has a gap
  // on every row.
  ParallelRows rows({&shorter, 0, shorter.LastVerseNumber()},
                    {{&longer, first, last}, {nullptr, 0, 10}}, 1);
  std::vector<std::string> out;
  while (!rows.AtEnd()) {
    const ParallelRow row = rows.Next();
    // The second map only fills the place of the missing one: Describe does not look at a map
    // where the row has a gap.
    out.push_back(Describe(row, {&longer, &longer}));
  }
  // The window has 19 verses; the first is skipped by the top, and 2 1:15, which only the column
  // has, adds one row.
  ASSERT_EQ(out.size(), size_t(shorter.VerseCount() - 1 + 1));
  EXPECT_EQ(out[0], "1 1:2|---|---");
  EXPECT_EQ(out[2], "2 1:1|1:1|---");
  EXPECT_EQ(out[16], "2 1:15|1:15|---");
  EXPECT_EQ(out[17], "3 1:1|---|---");
}

TEST_F(ParallelRowsTest, ATopOutsideTheWindowsVersesIsClamped) {
  // The window holds verses 3..5, so top 0 is raised to 3 and three rows follow, even though the
  // column's verses go on beyond 5.
  ParallelRows rows({&shorter, 3, 5}, {{&shorter, 0, shorter.LastVerseNumber()}}, 0);
  ASSERT_FALSE(rows.AtEnd());
  EXPECT_EQ(rows.Next().windowVerse, 3);
  rows.Next();
  rows.Next();
  EXPECT_TRUE(rows.AtEnd());
}

// The Hebrew Malachi 3:19-24 are the KJV's 4:1-6: their rows are the KJV's.
TEST(ParallelRowsSync, RowsMeetByTheSyncReferencesOfAMapNumberedItsOwnWay) {
  const test::TempDir dir;
  const std::vector<std::vector<int>> hebrewBooks = {{2, 20}};
  const VerseMap bare = MapOf(hebrewBooks);
  std::string table;
  // Each line pairs a reference in the map's own numbering with the shared one: 2:19 becomes 3:1
  // and 2:20 becomes 3:2.
  for (int v = 19; v <= 20; ++v) table += "1\t2\t" + std::to_string(v) + "\t1\t3\t" + std::to_string(v - 18) + "\n";
  dir.Write("verses2.map", test::MapBytes(hebrewBooks));
  dir.Write("verses2.sync", BuildSyncReferences(SourceLines(table, "sync.tsv"), bare));
  // Reads the map only after both files are written, since the sync references are found beside it
  // under the same base name. The bare map served just to build them.
  const VerseMap hebrew = VerseMap::FromFile(dir / "verses2.map");
  const VerseMap english = MapOf({{2, 18, 2}});
  const int kjvTop = english.VerseNumberOf(1, 2, 17);
  EXPECT_EQ(Rows(english, {&english, &hebrew}, kjvTop, 4),
            (std::vector<std::string>{"1 2:17|2:17|2:17", "1 2:18|2:18|2:18", "1 3:1|3:1|2:19",
                                      "1 3:2|3:2|2:20"}));
  // The verse is looked up by the map's own reference, 2:19, yet its row is named by the shared
  // one, 3:1.
  const int hebrewTop = hebrew.VerseNumberOf(1, 2, 19);
  EXPECT_EQ(Rows(hebrew, {&hebrew, &english}, hebrewTop, 2),
            (std::vector<std::string>{"1 3:1|2:19|3:1", "1 3:2|2:20|3:2"}));
}

}  // namespace
}  // namespace vbl
