#include "core/maps/versenavigation.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/maps/versemap.h"
#include "support/fixturewriter.h"

namespace vbl {
namespace {

// Book 1: chapters of 3 and 2 verses (0-2, 3-4); book 2: one chapter of 4
// (5-8); book 3: chapters of 1, 2 and 1 verses (9, 10-11, 12).
const VerseMap& Map() {
  static const VerseMap map = VerseMap::FromBytes(test::MapBytes({{3, 2}, {4}, {1, 2, 1}}), "test.map");
  return map;
}

enum class Move { kNextChapter, kPreviousChapter, kNextBook, kPreviousBook };

std::optional<int> Apply(Move move, int verse) {
  const VerseNavigation navigation(Map());
  switch (move) {
    case Move::kNextChapter:
      return navigation.NextChapter(verse);
    case Move::kPreviousChapter:
      return navigation.PreviousChapter(verse);
    case Move::kNextBook:
      return navigation.NextBook(verse);
    case Move::kPreviousBook:
      return navigation.PreviousBook(verse);
  }
  return std::nullopt;
}

TEST(VerseNavigation, ChapterAndBookMovesLandOnFirstVersesOrStay) {
  struct Case {
    const char* what;
    Move move;
    int from;
    std::optional<int> to;
  };
  const Case cases[] = {
      {"next chapter in the book", Move::kNextChapter, 1, 3},
      {"next chapter from the last one is the next book", Move::kNextChapter, 4, 5},
      {"next chapter from a one-chapter book", Move::kNextChapter, 7, 9},
      {"no chapter after the last one of the last book", Move::kNextChapter, 12, std::nullopt},
      {"previous chapter from inside a chapter skips its start", Move::kPreviousChapter, 11, 9},
      {"previous chapter from a chapter's start", Move::kPreviousChapter, 3, 0},
      {"previous chapter from a first chapter is the last one before", Move::kPreviousChapter, 6, 3},
      {"no chapter before the first one", Move::kPreviousChapter, 2, std::nullopt},
      {"next book from anywhere in the book", Move::kNextBook, 4, 5},
      {"no book after the last one", Move::kNextBook, 10, std::nullopt},
      {"previous book lands on its first verse", Move::kPreviousBook, 12, 5},
      {"previous book from book 2", Move::kPreviousBook, 5, 0},
      {"no book before the first one", Move::kPreviousBook, 4, std::nullopt},
      {"a verse past the map counts as its last", Move::kPreviousBook, 400, 5},
      {"a verse before the map counts as its first", Move::kNextChapter, -3, 3},
  };
  for (const Case& c : cases) EXPECT_EQ(Apply(c.move, c.from), c.to) << c.what;
}

TEST(VerseNavigation, BookStartIsItsFirstVerse) {
  const VerseNavigation navigation(Map());
  EXPECT_EQ(navigation.BookStart(1), 0);
  EXPECT_EQ(navigation.BookStart(2), 5);
  EXPECT_EQ(navigation.BookStart(3), 9);
}

}  // namespace
}  // namespace vbl
