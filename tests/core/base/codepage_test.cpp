#include "core/base/codepage.h"

#include <gtest/gtest.h>

#include "core/base/error.h"

namespace vbl {
namespace {

TEST(CodePage, Cp1252RoundTripsEveryByte) {
  const CodePage cp(1252);
  for (int b = 0; b < 256; ++b) {
    const std::string bytes(1, char(b));
    EXPECT_EQ(cp.FromUtf8(cp.ToUtf8(bytes)), bytes) << "byte " << b;
  }
}

TEST(CodePage, Cp1252UsesWindowsPunctuation) {
  const CodePage cp(1252);
  EXPECT_EQ(cp.ToUnicode(0x92), U'\u2019');
  EXPECT_EQ(cp.ToUnicode(0x97), U'\u2014');
  EXPECT_EQ(cp.ToUnicode(0xB6), U'\u00B6');
  EXPECT_EQ(cp.ToUtf8("\x93" "a\x94"), "\xE2\x80\x9C" "a" "\xE2\x80\x9D");
}

TEST(CodePage, UnmappableCharactersAreReplacedAndCounted) {
  const CodePage cp(1252);
  size_t replaced = 0;
  EXPECT_EQ(cp.FromUtf8("\xE2\x86\x92 Abel \xE2\x86\x92", '>', &replaced), "> Abel >");
  EXPECT_EQ(replaced, 2u);
}

TEST(CodePage, LowerTableFollowsTheCodePage) {
  struct Case {
    int codePage;
    uint8_t upper;
    uint8_t lower;
  };
  const Case cases[] = {
      {1252, 'A', 'a'},   {1252, 0xC9, 0xE9},  // É é
      {1252, 0x8A, 0x9A},                      // Š š
      {1252, 0x9F, 0xFF},                      // Ÿ ÿ
      {1252, 0xD7, 0xD7},                      // × has no case
      {1250, 0xA3, 0xB3},                      // Ł ł
      {1251, 0xC0, 0xE0},                      // А а
      {1251, 0xA8, 0xB8},                      // Ё ё
  };
  for (const Case& c : cases) {
    const CodePage cp(c.codePage);
    EXPECT_EQ(cp.Lower(c.upper), c.lower) << c.codePage << " byte " << int(c.upper);
    EXPECT_EQ(cp.Upper(c.lower), c.upper) << c.codePage << " byte " << int(c.lower);
  }
}

TEST(CodePage, NamesCompareIgnoringCaseWithAccentsBesideTheirLetters) {
  const CodePage cp(1252);
  EXPECT_EQ(cp.CompareNames("King James", "KING JAMES"), 0);
  EXPECT_LT(cp.CompareNames("apple", "Banana"), 0);
  EXPECT_GT(cp.CompareNames("Zebra", "apple"), 0);
  // "Éxodo" sorts among the E words, not after Z.
  EXPECT_LT(cp.CompareNames("\xC9xodo", "Zacar\xED" "as"), 0);
  EXPECT_GT(cp.CompareNames("\xC9xodo", "Ester"), 0);
  EXPECT_LT(cp.CompareNames("Exodo", "\xC9xodo"), 0);
  EXPECT_LT(cp.CompareNames("Job", "Jobs"), 0);
}

TEST(CodePage, UnknownCodePageIsRejected) {
  EXPECT_THROW(CodePage(437), VblError);
}

}  // namespace
}  // namespace vbl
