/*
 * Checks that chapter lists in text form become verse map bytes, with books optionally renumbered
 * to follow a reference table. Build runs the text through BuildMap; BookOrder matches books of
 * two tables by name and hands out the new numbers. Results are compared with fixture bytes or
 * read back as a VerseMap, and bad sources by file and reason.
 */
#include "core/build/mapbuilder.h"

#include <gtest/gtest.h>

#include "core/base/error.h"
#include "core/maps/versemap.h"
#include "support/fixturewriter.h"

namespace vbl {
namespace {

// The default order is empty and leaves book numbers as the source gives them.
std::string Build(std::string text, const BookOrder& order = {}) {
  return BuildMap(SourceLines(std::move(text), "v.tsv"), order);
}

TEST(BuildMap, WritesSortedDenseRecordsFromEitherForm) {
  // Book 1 has chapters of 2 and 1 verses, book 2 one chapter of 3.
  const std::string expected = test::MapBytes({{2, 1}, {3}});
  EXPECT_EQ(Build("1\t1\t2\n1\t2\t1\n2\t1\t3\n"), expected);
  // With a name column, in any order, CR LF line ends.
  EXPECT_EQ(Build("2\tExod\t1\t3\r\n1\tGen\t2\t1\r\n1\tGen\t1\t2\r\n"), expected);
}

TEST(BuildMap, RenumbersBooksLikeAReferenceTable) {
  // Own numbering: 1 Gen, 2 Tob, 3 Matt; the reference has 1 Gen, 2 Matt.
  const SourceLines own("1\tGen\n2\tTob\n3\tMatt\n", "own.tsv");
  const SourceLines reference("1\tGen\tGenesis\n2\tMatt\tMatthew\n", "ref.tsv");
  const BookOrder order(own, reference);
  // Matt is 3 in its own table and 2 in the reference. Tob is not in the reference, so it takes 3,
  // the first number after it; book 4 is in neither and has no new number.
  EXPECT_EQ(order.NewNumber(3), 2);
  EXPECT_EQ(order.NewNumber(2), 3);
  EXPECT_EQ(order.NewNumber(4), std::nullopt);
  // The source is in own order, so the records come out as books 1, 3, 2 and must be sorted after
  // renumbering, not before.
  const VerseMap map = VerseMap::FromBytes(Build("1\t1\t1\n2\t1\t2\n3\t1\t3\n", order), "m");
  EXPECT_EQ(map.VerseCountOf(2, 1), 3);  // Matt
  EXPECT_EQ(map.VerseCountOf(3, 1), 2);  // Tob, after the reference's books
}

TEST(BuildMap, RefusesBadSourcesNamingTheLine) {
  struct Case {
    const char* source;
    const char* reason;
  };
  // A gap is reported on the line that follows it, since the absent chapter has no line. A blank
  // line is not skipped but counts as a record of one field.
  const Case cases[] = {
      {"1\t1\t2\n1\t1\t3\n", "line 2: book 1 chapter 1 is already listed on line 1"},
      {"1\t1\t2\n1\t3\t3\n", "line 2: book 1 chapter 3 follows a gap: chapter 2 of book 1 is missing"},
      {"1\t1\t2\n3\t1\t3\n", "line 2: book 3 chapter 1 follows a gap: book 2 is missing"},
      {"1\t2\t2\n", "line 1: book 1 chapter 2 follows a gap: chapter 1 of book 1 is missing"},
      {"1\t1\t0\n", "line 1: verse count \"0\" is not a number from 1 to 255"},
      {"1\t1\t256\n", "line 1: verse count \"256\" is not a number from 1 to 255"},
      {"1\tx\t2\n", "line 1: chapter \"x\" is not a number from 1 to 255"},
      {"1\t1\n", "line 1: expected at least 3 tab-separated fields, found 2"},
      {"1\t1\t1\n\n", "line 2: expected at least 3 tab-separated fields, found 1"},
      {"", "no chapters listed"},
  };
  for (const Case& c : cases) {
    try {
      Build(c.source);
      ADD_FAILURE() << "accepted: " << c.source;
    } catch (const VblError& e) {
      EXPECT_EQ(e.File(), "v.tsv");
      EXPECT_EQ(e.Reason(), c.reason) << c.source;
    }
  }
}

TEST(BuildMap, RefusesABookTheOrderDoesNotKnowAndAMapTooLarge) {
  const BookOrder order(SourceLines("1\tGen\n", "own.tsv"), SourceLines("1\tGen\n", "ref.tsv"));
  EXPECT_THROW(Build("2\t1\t1\n", order), VblError);
  std::string big;
  for (int b = 1; b <= 2; ++b) {
    // One such book holds 255 x 255 = 65025 verses, which is under the limit; the second brings it
    // to 130050.
    for (int c = 1; c <= 255; ++c) big += std::to_string(b) + "\t" + std::to_string(c) + "\t255\n";
  }
  try {
    Build(big);
    ADD_FAILURE();
  } catch (const VblError& e) {
    EXPECT_NE(e.Reason().find("more than 65536 verses"), std::string::npos) << e.what();
  }
}

TEST(BookOrder, RefusesRepeatedBooks) {
  EXPECT_THROW(BookOrder(SourceLines("1\tGen\n1\tExod\n", "own.tsv"), SourceLines("1\tGen\n", "r")),
               VblError);
  // Books are matched by name, so a name listed twice in the reference would give Gen two numbers.
  EXPECT_THROW(BookOrder(SourceLines("1\tGen\n", "own.tsv"), SourceLines("1\tGen\n2\tGen\n", "r")),
               VblError);
}

}  // namespace
}  // namespace vbl
