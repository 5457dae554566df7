#include "core/library/topiclookup.h"

#include <gtest/gtest.h>

namespace vbl {
namespace {

TEST(LookUpTopic, LongestMatchingBeginningAcceptedFromHalfTheText) {
  const std::vector<std::string> topics = {"Aaron", "Abel", "Abraham", "Abram", "Babel",
                                           "\xC9phraim"};
  const CodePage codePage(1252);
  struct Case {
    std::string text;
    std::optional<int> topic;
  };
  const Case cases[] = {
      {"Abrahams", 2},   // 7 of 8 characters begin a topic
      {"abraham", 2},    // case ignored
      {"ABR", 2},        // the first topic in list order among equals
      {"Abr", 2},
      {"Abe", 1},
      {"Axyzw", {}},     // 1 of 5 matched, below 5 div 2
      {"Abxyz", 1},      // 2 of 5 is enough: the first topic beginning "Ab"
      {"Zebra", {}},     // no topic begins with its first character
      {"Z", {}},
      {"", {}},
      {"B", 4},
      {"\xE9phraim", 5},  // lower case through the code page
      {" Abel", {}},     // the text is taken as it stands
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LookUpTopic(topics, c.text, codePage), c.topic) << c.text;
  }
}

TEST(LookUpTopic, Utf8TopicsCompareFoldedCharactersWithoutMarks) {
  const std::vector<std::string> topics = {"ἀγάπη", "Λόγος", "λύω", "אֱלֹהִים", "בָּרָא", "Éphraïm", "Ἰησοῦς"};
  const CodePage codePage(1252);
  struct Case {
    std::string text;
    std::optional<int> topic;
  };
  const Case cases[] = {
      {"λόγος", 1},        // Greek capitals folded
      {"ΛΌΓΟΣ", 1},        // and a final sigma met by a capital one
      {"λογος", 1},        // accents passed over
      {"λόγοις", 1},       // 4 of 6 characters
      {"αγαπη", 0},        // breathing and accent passed over
      {"ἸΗΣΟΥΣ", 6},
      {"λυ", 2},
      {"בָּרָ֣א", 4},       // points and cantillation of the text passed over
      {"ברא", 4},
      {"אלהים", 3},
      {"éphraïm", 5},      // Latin accents fold as well
      {"EPHRAIM", 5},
      {"Ωμέγα", {}},       // no topic begins with its first letter
      {"Ì", {}},    // a mark alone is no text
      {"λÿÿÿ", {}},  // malformed bytes are characters of their own
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LookUpTopic(topics, c.text, codePage, TextEncoding::kUtf8), c.topic) << c.text;
  }
}

TEST(LookUpTopic, EmptyTopicListFindsNothing) {
  EXPECT_EQ(LookUpTopic({}, "Abel", CodePage(1252)), std::nullopt);
}

}  // namespace
}  // namespace vbl
