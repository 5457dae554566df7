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
  };
  for (const auto& c : cases) EXPECT_EQ(Read(c.text), c.where) << c.text;
}

TEST_F(TypedReferenceTest, TextThatNamesNoBookIsNotRead) {
  for (const char* text : {"", "   ", "xyz 3", "hello", "Johnny 3", "G 1", "John three", "3:x",
                           "Exo 4:2x", "Jn 3 and more"}) {
    EXPECT_EQ(Read(text), std::nullopt) << '"' << text << '"';
  }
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
