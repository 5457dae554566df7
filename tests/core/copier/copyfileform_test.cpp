/*
 * Turns copied text into the bytes of a file in one of two forms: UTF-8 with LF line ends, or the
 * classic form with code-page bytes and CRLF. The codec says how the incoming text is encoded, so
 * each form is tried from both encodings.
 */
#include "core/copier/copyfileform.h"

#include <gtest/gtest.h>

namespace vbl {
namespace {

TEST(CopyFileForm, WritesUtf8WithLfOrTheClassicBytes) {
  const CodePage page;
  const TextCodec codePage(TextEncoding::kCodePage, page);
  // "men's" with the code page's right single quote (0x92), two lines.
  const std::string text = "John 3:16\r\nmen\x92s \xABword\xBB\r\n\r\n";
  EXPECT_EQ(CopyFileBytes(text, CopyFileForm::kUtf8Lf, codePage),
            "John 3:16\nmen\xE2\x80\x99s \xC2\xABword\xC2\xBB\n\n");
  EXPECT_EQ(CopyFileBytes(text, CopyFileForm::kClassic, codePage), text);
}

TEST(CopyFileForm, Utf8CopiesKeepEveryCharacterOrNameWhatTheClassicFormCannotHold) {
  const CodePage page(1252);
  const TextCodec utf8(TextEncoding::kUtf8, page);
  const std::string text = "John 1:1\r\nἘν ἀρχῇ ἦν ὁ λόγος, café\r\n";
  EXPECT_EQ(CopyFileBytes(text, CopyFileForm::kUtf8Lf, utf8), "John 1:1\nἘν ἀρχῇ ἦν ὁ λόγος, café\n");
  std::string unheld;
  EXPECT_EQ(CopyFileBytes(text, CopyFileForm::kClassic, utf8, &unheld),
            "John 1:1\r\n?? ???? ?? ? ?????, caf\xE9\r\n");
  // Each character that could not be held is named once, in order of first appearance, so the
  // second "ν" is not repeated. The text itself gets one question mark per character, not per
  // byte.
  EXPECT_EQ(unheld, "Ἐνἀρχῇἦὁλόγος");
}

TEST(CopyFileForm, OnlyCrLfPairsBecomeLf) {
  // In "\r\r\n" only the second CR belongs to a pair, so the first one stays.
  EXPECT_EQ(WithLfLineEnds("a\r\nb\rc\n\r\r\n"), "a\nb\rc\n\r\n");
  EXPECT_EQ(WithLfLineEnds(""), "");
  const struct {
    std::string text, expected;
  } cases[] = {
      {"\r\n", "\n"},
      {"\r", "\r"},
      {"ends with\r", "ends with\r"},
      {"\r\r\n\r\n", "\r\n\n"},
      {"no line end", "no line end"},
      {"a long first line\r\nsecond\r\n\r\nthird\rfourth\r\n", "a long first line\nsecond\n\nthird\rfourth\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(WithLfLineEnds(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace vbl
