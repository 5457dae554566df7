/*
 * Checks the ranges of verses that share one note, both the lookup by verse and the text file kept
 * beside the module. Format writes ranges as lines, Read parses them against a verse count, and
 * CoveringNote answers from the result.
 */
#include "core/notes/noteranges.h"

#include <gtest/gtest.h>

#include "support/tempdir.h"

namespace vbl {
namespace {

TEST(NoteRanges, AVerseInsideARangeIsCoveredByItsFirstVerse) {
  const NoteRanges ranges({{2, 5}, {9, 10}});
  struct Case {
    int verse, covering;
  };
  // The last verse belongs to the range, so 5 gives 2 and 6 gives -1. The first verse gives -1, as
  // it is not covered by another.
  for (const Case c : {Case{0, -1}, Case{2, -1}, Case{3, 2}, Case{5, 2}, Case{6, -1}, Case{10, 9}, Case{11, -1}}) {
    EXPECT_EQ(ranges.CoveringNote(c.verse), c.covering) << c.verse;
  }
}

TEST(NoteRanges, TheFileBesideTheModuleRoundTrips) {
  const test::TempDir dir;
  const std::vector<NoteRanges::Range> ranges{{0, 1}, {26121, 26128}};
  dir.Write("mhcc.cov", NoteRanges::Format(ranges));
  EXPECT_EQ(NoteRanges::FileOf(dir / "mhcc.dat"), dir / "mhcc.cov");
  EXPECT_EQ(NoteRanges::Read(dir / "mhcc.dat", 31102).Ranges(), ranges);
  EXPECT_TRUE(NoteRanges::Read(dir / "other.dat", 31102).Ranges().empty());
}

// A damaged ranges file covers nothing rather than showing notes at verses
// they are not for.
TEST(NoteRanges, AFileThatBreaksTheRulesCoversNothing) {
  const test::TempDir dir;
  // With 10 verses the last is 9, so "2 10" is out of range. "2 5" fails only for its missing line
  // end.
  for (const char* text : {"5 2\n", "2 5\n4 8\n", "9 10\n2 5\n", "2 5", "2 5\nx\n", "2  5\n", "3 3\n", "2 10\n",
                           "-1 4\n", "2 99999999999\n"}) {
    dir.Write("c.cov", text);
    EXPECT_TRUE(NoteRanges::Read(dir / "c.dat", 10).Ranges().empty()) << text;
  }
  dir.Write("c.cov", std::string(10 * 32 + 1, '1'));
  EXPECT_TRUE(NoteRanges::Read(dir / "c.dat", 10).Ranges().empty());
}

}  // namespace
}  // namespace vbl
