/*
 * Checks which verses a reading visits, in what order and where it stops, and how verse text is
 * prepared for speech. A course is built from a map, the first and last verse of a version, a
 * start verse and an end rule; Verse gives the current verse and Advance moves on until it returns
 * false. ReadAll drives that loop for the tests, and the end rule may change in the middle of a
 * reading.
 */
#include "core/pages/readingcourse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/pages/spokentext.h"

namespace vbl {
namespace {

// Book 1 with chapters of 3 and 2 verses, book 2 with one chapter of 2:
// verse numbers 0..2 (1:1), 3..4 (1:2), 5..6 (2:1).
VerseMap SmallMap() {
  std::string bytes;
  for (const auto& [book, chapter, verses] : std::vector<std::tuple<int, int, int>>{{1, 1, 3}, {1, 2, 2}, {2, 1, 2}}) {
    // Each verse is three bytes, book, chapter and verse, and its place in the sequence is its
    // verse number.
    for (int v = 1; v <= verses; ++v) bytes += {char(book), char(chapter), char(v)};
  }
  return VerseMap::FromBytes(bytes, "small.map");
}

// Reads the current verse before the first Advance, so a course already under way gives the verse
// it stands on first. A finished course gives an empty list.
std::vector<int> ReadAll(ReadingCourse& course, std::vector<bool>* entered = nullptr) {
  std::vector<int> verses;
  if (course.Finished()) return verses;
  do {
    verses.push_back(course.Verse());
    if (entered) entered->push_back(course.EnteredChapter());
  } while (course.Advance());
  return verses;
}

TEST(ReadingCourse, ReadsOnThroughTheChaptersAndBooksToTheLastVerse) {
  const VerseMap map = SmallMap();
  ReadingCourse course(map, 0, 6, 1, ReadingCourse::End::kLastVerse);
  std::vector<bool> entered;
  EXPECT_EQ(ReadAll(course, &entered), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  // The flags belong to verses 1 to 6: only 3 and 5 open a chapter that the reading moved into.
  // Verse 1 is the start, in the middle of a chapter.
  EXPECT_EQ(entered, (std::vector<bool>{false, false, true, false, true, false}));
  EXPECT_TRUE(course.Finished());
  EXPECT_FALSE(course.Advance());
}

TEST(ReadingCourse, EndsWithTheChapterWhenToldSoAlsoAfterItStarted) {
  const VerseMap map = SmallMap();
  struct Case {
    int start;
    std::vector<int> read;
  } cases[] = {{0, {0, 1, 2}}, {2, {2}}, {3, {3, 4}}, {6, {6}}};
  for (const Case& c : cases) {
    ReadingCourse course(map, 0, 6, c.start, ReadingCourse::End::kEndOfChapter);
    EXPECT_EQ(ReadAll(course), c.read) << "from verse " << c.start;
  }
  // Chosen while reading: the chapter being read is the last one.
  ReadingCourse course(map, 0, 6, 0, ReadingCourse::End::kLastVerse);
  ASSERT_TRUE(course.Advance());
  ASSERT_TRUE(course.Advance());
  ASSERT_TRUE(course.Advance());  // 3: chapter 2
  course.SetEnd(ReadingCourse::End::kEndOfChapter);
  // The end is taken from the chapter of the current verse, 3..4, and not from the one where the
  // reading began. Verse 3 is still read, as ReadAll starts before advancing.
  EXPECT_EQ(ReadAll(course), (std::vector<int>{3, 4}));
}

TEST(ReadingCourse, KeepsToTheVersionsVersesOfTheMap) {
  const VerseMap map = SmallMap();
  // A version holding verses 3..5 only, started before and after them.
  ReadingCourse before(map, 3, 5, 0, ReadingCourse::End::kLastVerse);
  // Start 0 lies before the range and is raised to 3; below, start 6 lies after it and is lowered
  // to 5, so one verse is still read.
  EXPECT_EQ(ReadAll(before), (std::vector<int>{3, 4, 5}));
  ReadingCourse after(map, 3, 5, 6, ReadingCourse::End::kLastVerse);
  EXPECT_EQ(ReadAll(after), (std::vector<int>{5}));
  // A range past the map's end stops at its last verse.
  ReadingCourse longer(map, 5, 40, 5, ReadingCourse::End::kLastVerse);
  EXPECT_EQ(ReadAll(longer), (std::vector<int>{5, 6}));
}

TEST(SpokenVerseText, DropsItalicBracketsAndFoldsBlanks) {
  const std::pair<std::string, std::string> cases[] = {
      {"In the beginning God created", "In the beginning God created"},
      {"And the earth [was] without form", "And the earth was without form"},
      {"  [Blessed] [is]  the man\r\nthat ", "Blessed is the man that"},
      {"[]", ""},
      {"", ""},
  };
  // Any run of blanks, CR LF included, becomes one space, and blanks at either end go.
  for (const auto& [text, spoken] : cases) EXPECT_EQ(SpokenVerseText(text), spoken) << text;
}

}  // namespace
}  // namespace vbl
