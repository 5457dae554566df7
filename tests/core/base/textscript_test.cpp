/*
 * Checks that a text's script is told from its first letter, and that the script then settles the
 * writing direction. A text without letters, empty or not, has no script.
 */
#include "core/base/textscript.h"

#include <gtest/gtest.h>

namespace vbl {
namespace {

TEST(ScriptOfText, TheFirstLetterTellsPassingOverMarksDigitsAndPunctuation) {
  struct Case {
    const char* text;
    TextScript script;
  };
  // Both Hebrew and Greek rows carry marks on their letters, and one starts with bare accents, so
  // marks must neither stop the search nor decide it.
  const Case cases[] = {
      {"Ἐν ἀρχῇ ἦν ὁ λόγος", TextScript::kGreek},                       // John 1:1
      {"בְּרֵאשִׁ֖ית בָּרָ֣א אֱלֹהִ֑ים", TextScript::kHebrew},                    // Genesis 1:1
      {"֑֖בָּרָ֣א", TextScript::kHebrew},                                    // accents before the letter
      {"12 (⟦ Πάντα", TextScript::kGreek},                                   // digits, brackets
      {"מִזְמ֥וֹר לְדָוִ֑ד", TextScript::kHebrew},                            // a Psalm title
      {"¶ In the beginning God", TextScript::kLatin},
      {"Élisée", TextScript::kLatin},
      {"في البدء خلق الله", TextScript::kArabic},
      {"— 1:1 ...", TextScript::kNone},
      {"", TextScript::kNone},
  };
  for (const Case& c : cases) EXPECT_EQ(ScriptOfText(c.text), c.script) << c.text;
}

TEST(ScriptOfText, OnlyHebrewAndArabicRunRightToLeft) {
  EXPECT_TRUE(RunsRightToLeft(TextScript::kHebrew));
  EXPECT_TRUE(RunsRightToLeft(TextScript::kArabic));
  EXPECT_FALSE(RunsRightToLeft(TextScript::kGreek));
  EXPECT_FALSE(RunsRightToLeft(TextScript::kLatin));
  // A text without letters therefore runs left to right.
  EXPECT_FALSE(RunsRightToLeft(TextScript::kNone));
}

}  // namespace
}  // namespace vbl
