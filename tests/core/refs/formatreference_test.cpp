/*
 * Checks how verse numbers become text such as "John 3:16", for single verses and for ranges.
 * Verse numbers count from 0 through a whole map, while books, chapters and verses count from 1,
 * and VerseNumberOf converts between the two. Both functions take their book names from the active
 * language of the Languages object passed in.
 */
#include "core/refs/formatreference.h"

#include <gtest/gtest.h>

#include "support/referencefixture.h"

namespace vbl {
namespace {

TEST(FormatReference, Cases) {
  test::ReferenceFixture fixture;
  const VerseMap& map = fixture.map0;
  struct Case {
    int verseNumber;
    bool shortNames;
    std::string expected;
  };
  // A number below 0 is treated as the first verse, so -3 gives Genesis 1:1, just as numbers past
  // the end give the last.
  const Case cases[] = {
      {0, false, "Genesis 1:1"},
      {0, true, "Gen 1:1"},
      {map.VerseNumberOf(5, 3, 16), false, "John 3:16"},
      {map.VerseNumberOf(3, 2, 5), true, "1 Kings 2:5"},
      {map.LastVerseNumber(), false, "John 21:40"},
      {map.LastVerseNumber() + 1, false, "John 21:40"},  // past the end: the last verse
      {65535, true, "Jn 21:40"},
      {-3, false, "Genesis 1:1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatReference(c.verseNumber, map, fixture.languages, c.shortNames), c.expected)
        << c.verseNumber;
  }
}

TEST(FormatReference, FollowsALanguageSwitchAndNamesUnknownBooks) {
  test::ReferenceFixture fixture;
  // A map with a sixth book that no language names.
  auto books = test::ReferenceFixture::Books();
  // One chapter of three verses, so the last verse of this map is 1:3 of book 6.
  books.push_back({3});
  const VerseMap six = VerseMap::FromBytes(test::MapBytes(books), "verses1.map");
  EXPECT_EQ(FormatReference(six.LastVerseNumber(), six, fixture.languages, false), "Book 6 1:3");
  // This changes the active language in place, so the same object now yields German names.
  fixture.languages.LoadLanguage(fixture.languages.IndexOf("Deutsch", fixture.codePage));
  EXPECT_EQ(FormatReference(six.VerseNumberOf(5, 3, 16), six, fixture.languages, false),
            "Johannes 3:16");
  EXPECT_EQ(FormatReference(six.VerseNumberOf(3, 1, 1), six, fixture.languages, true),
            "1K\xF6n 1:1");
}

}  // namespace
}  // namespace vbl

namespace vbl {
namespace {

TEST(FormatRangeReference, Cases) {
  test::ReferenceFixture fixture;
  const VerseMap& map = fixture.map0;
  const auto v = [&](int b, int c, int w) { return map.VerseNumberOf(b, c, w); };
  struct Case {
    int first, last;
    std::string expected;
  };
  // The end repeats just what differs from the start: the verse within a chapter, chapter and
  // verse within a book, the full reference across books.
  const Case cases[] = {
      {v(5, 3, 16), v(5, 3, 16), "John 3:16"},
      {v(5, 3, 16), v(5, 3, 18), "John 3:16-18"},
      {v(5, 3, 16), v(5, 4, 2), "John 3:16-4:2"},
      {v(3, 2, 5), v(4, 1, 1), "1 Kings 2:5 - 2 Kings 1:1"},
      {v(5, 3, 16), v(5, 3, 1), "John 3:16"},  // an end before the start
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatRangeReference(c.first, c.last, map, fixture.languages), c.expected);
  }
}

}  // namespace
}  // namespace vbl
