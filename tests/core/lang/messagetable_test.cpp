/*
 * Checks that the built-in English messages can be stored in a language file and that the form
 * captions point at messages which have a text.
 */
#include "core/lang/messagetable.h"

#include <gtest/gtest.h>

#include "core/lang/formcaptions.h"
#include "core/lang/languagefile.h"

namespace vbl {
namespace {

// LanguageFileBytes throws on a string over 100 bytes. The fixed indices 0 and 184 reveal rows
// that have moved.
TEST(MessageTable, EveryEnglishTextFitsALanguageFile) {
  LanguageFile english{"English", {"Gen"}, {"Genesis"}, EnglishMessages()};
  const LanguageFile back = ParseLanguageFile(LanguageFileBytes(english), "english.lng");
  ASSERT_EQ(back.messages.size(), size_t(kMessageCount));
  EXPECT_EQ(back.messages[0], "&File");
  EXPECT_EQ(back.messages[184], "&Menus and commands");
}

TEST(MessageTable, EveryCaptionRowNamesAMessageWithAText) {
  for (const FormCaption& c : FormCaptions()) {
    // Both bounds are asserted before the index is used, as a negative number cast to size_t
    // becomes huge.
    ASSERT_GE(c.message, 0) << c.form << " " << c.component;
    ASSERT_LT(c.message, kMessageCount) << c.form << " " << c.component;
    EXPECT_FALSE(MessageTable()[size_t(c.message)].english.empty()) << c.form << " " << c.component;
  }
}

TEST(MessageTable, CaptionsOfOneForm) {
  const std::vector<FormCaption> range = CaptionsOf("SearchRangeDialog");
  ASSERT_EQ(range.size(), 8u);
  EXPECT_EQ(range[0].component, "fromLabel");
  EXPECT_EQ(range.back().component, "");
  EXPECT_EQ(range.back().message, 108);
  EXPECT_TRUE(CaptionsOf("TNoSuchF").empty());
}

}  // namespace
}  // namespace vbl
