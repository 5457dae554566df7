#include "core/refs/typedreference.h"

#include <gtest/gtest.h>

#include "support/referencefixture.h"

namespace vbl {
namespace {

using test::Where;

class TypedReferenceTest : public ::testing::Test {
 protected:
  test::ReferenceFixture fixture;

  std::optional<Where> Read(std::string_view text, Where byDefault = {2, 4, 2}) const {
    const int d = fixture.map0.VerseNumberOf(byDefault.book, byDefault.chapter, byDefault.verse);
    const auto v = ReadTypedReference(text, d, fixture.map0, fixture.languages, fixture.codePage);
    if (!v) return std::nullopt;
    const VerseRef r = fixture.map0.VerseRefAt(*v);
    return Where{r.book, r.chapter, r.verse};
  }
};

TEST_F(TypedReferenceTest, ReadsTheFormsUsersType) {
  const struct {
    const char* text;
    Where where;
  } cases[] = {
      {"jn 3:16", {5, 3, 16}},       // a short name, any case
      {"John 3", {5, 3, 1}},         // a chapter goes to its first verse
      {"  gen 5:3 ", {1, 5, 3}},     // blanks around
      {"Joh 3:16", {5, 3, 16}},      // another language's short name
      {"Kings 2:3", {3, 2, 3}},      // a recognition list
      {"1 Kings 2:3", {3, 2, 3}},    // a full name with a number and a blank
      {"2 kin 2", {4, 2, 1}},        // the start of a numbered full name
      {"Exo 4:2", {2, 4, 2}},        // the start of a full name
      {"John 3.16", {5, 3, 16}},     // the other separator
      {"Gen 60:99", {1, 50, 20}},    // numbers beyond the book clamp
      {"Gen 0:0", {1, 1, 1}},        // 0 counts as 1
      {"Genesis", {1, 1, 1}},        // a book alone
      {"3:16", {2, 3, 10}},          // numbers alone stay in the default book
      {"4", {2, 4, 1}},
      {"John 3:16-18", {5, 3, 16}},  // the start of a range
      {"1kings 2:3", {3, 2, 3}},     // blanks do not count in a name
      {"1 KINGS 2:3", {3, 2, 3}},
  };
  for (const auto& c : cases) EXPECT_EQ(Read(c.text), c.where) << c.text;
}

TEST_F(TypedReferenceTest, TextThatNamesNoBookIsNotRead) {
  for (const char* text : {"", "   ", "xyz 3", "hello", "Johnny 3", "G 1", "John three", "3:x",
                           "Exo 4:2x", "Jn 3 and more"}) {
    EXPECT_EQ(Read(text), std::nullopt) << '"' << text << '"';
  }
}

TEST_F(TypedReferenceTest, ALoneNumberAfterABookOfOneChapterIsItsVerse) {
  // Book 2 has one chapter of 25 verses, book 5 (John) 21 chapters.
  const VerseMap map = VerseMap::FromBytes(
      test::MapBytes({std::vector<int>(50, 20), {25}, {5, 5, 5}, {5, 5, 5}, std::vector<int>(21, 40)}),
      "verses1.map");
  const struct {
    const char* text;
    Where where;
  } cases[] = {
      {"Exodus 5", {2, 1, 5}},    // the number is the verse
      {"Ex 1:7", {2, 1, 7}},      // chapter and verse as given
      {"Exodus 30", {2, 1, 25}},  // beyond the chapter: its last verse
      {"Exodus", {2, 1, 1}},
      {"John 5", {5, 5, 1}},      // a book of many chapters: the chapter
      {"7", {2, 1, 7}},           // numbers alone in a book of one chapter
  };
  const int byDefault = map.VerseNumberOf(2, 1, 3);
  for (const auto& c : cases) {
    const auto v = ReadTypedReference(c.text, byDefault, map, fixture.languages, fixture.codePage);
    ASSERT_TRUE(v) << c.text;
    const VerseRef r = map.VerseRefAt(*v);
    EXPECT_EQ((Where{r.book, r.chapter, r.verse}), c.where) << c.text;
  }
}

TEST_F(TypedReferenceTest, SplitsANameOfSeveralWordsFromItsNumbers) {
  const auto split = [&](std::string_view text) {
    return SplitTypedReference(text, fixture.languages, fixture.codePage);
  };
  const auto r = split("1 Kings 2:3-5");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->bookName, "1 Kings");
  EXPECT_EQ(r->book, 3);
  EXPECT_EQ(r->chapter, "2");
  EXPECT_EQ(r->verse, "3");
  EXPECT_TRUE(r->more);
  // A name that is no book keeps its words, for the message.
  const auto unknown = split("Book of Nothing 4");
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->bookName, "Book of Nothing");
  EXPECT_EQ(unknown->book, 0);
  // The name must be parted from the numbers.
  EXPECT_FALSE(split("Jn3:16"));
}

TEST_F(TypedReferenceTest, CompletesFullBookNamesOfTheActiveLanguage) {
  const auto complete = [&](std::string_view typed) {
    return BookCompletions(typed, fixture.languages, fixture.codePage);
  };
  EXPECT_EQ(complete("j"), (std::vector<int>{5}));
  EXPECT_EQ(complete("GEN"), (std::vector<int>{1}));
  EXPECT_EQ(complete("1 k"), (std::vector<int>{3}));
  EXPECT_EQ(complete(" "), (std::vector<int>{}));
  EXPECT_EQ(complete("John 3"), (std::vector<int>{}));
  EXPECT_EQ(complete("Joh"), (std::vector<int>{5}));  // not the other language's "Johannes"
}

}  // namespace
}  // namespace vbl
