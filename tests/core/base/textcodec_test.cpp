/*
 * Checks the conversion between a module's stored text and UTF-8 in its two forms, through a code
 * page and as UTF-8 itself. The first can lose characters, so replacements are counted and can be
 * foreseen; the second holds everything but must repair malformed input on the way out.
 */
#include "core/base/textcodec.h"

#include <gtest/gtest.h>

namespace vbl {
namespace {

TEST(TextCodec, CodePageTextConvertsThroughItsPage) {
  const CodePage page(1253);
  const TextCodec codec(TextEncoding::kCodePage, page);
  EXPECT_EQ(codec.ToUtf8("\xEB\xFC\xE3\xEF\xF2"), "λόγος");
  size_t replaced = 0;
  // The three Hebrew letters take six bytes in UTF-8 but give three question marks: replacements
  // go by character, not by byte.
  EXPECT_EQ(codec.FromUtf8("λόγος אור", '?', &replaced), "\xEB\xFC\xE3\xEF\xF2 ???");
  EXPECT_EQ(replaced, 3u);
  EXPECT_TRUE(codec.CanHold("λόγος"));
  EXPECT_FALSE(codec.CanHold("אור"));
}

TEST(TextCodec, Utf8TextHoldsEveryCharacter) {
  const CodePage page(1252);
  const TextCodec codec(TextEncoding::kUtf8, page);
  const std::string genesis = "בְּרֵאשִׁית בָּרָא אֱלֹהִים";
  EXPECT_EQ(codec.ToUtf8(genesis), genesis);
  EXPECT_EQ(codec.FromUtf8(genesis), genesis);
  EXPECT_TRUE(codec.CanHold(genesis + " Ἐν ἀρχῇ 😀"));
}

// Malformed UTF-8 shows every bad byte as U+FFFD and never reads past the text.
TEST(TextCodec, MalformedUtf8BecomesVisibleReplacements) {
  struct Case {
    const char* what;
    std::string stored;
    std::string shown;
  };
  const Case cases[] = {
      {"overlong slash", "a\xC0\xAF" "b", "a\uFFFD\uFFFDb"},
      {"overlong three bytes", "\xE0\x80\xAF", "\uFFFD\uFFFD\uFFFD"},
      {"surrogate", "\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"cut at the end of a verse", "\xCE\xBB\xCF", "\xCE\xBB\uFFFD"},
      {"stray continuation", "\x80x", "\uFFFDx"},
      {"a real replacement character stays one", "\uFFFD", "\uFFFD"},
  };
  const CodePage page(1252);
  const TextCodec codec(TextEncoding::kUtf8, page);
  for (const Case& c : cases) {
    // Text is valid exactly when showing it changes nothing, as in the last row, where U+FFFD
    // itself was stored.
    EXPECT_EQ(IsValidUtf8(c.stored), c.stored == c.shown) << c.what;
    EXPECT_EQ(codec.ToUtf8(c.stored), c.shown) << c.what;
    // Whatever was stored, the output must be well-formed.
    EXPECT_TRUE(IsValidUtf8(codec.ToUtf8(c.stored))) << c.what;
  }
}

}  // namespace
}  // namespace vbl
