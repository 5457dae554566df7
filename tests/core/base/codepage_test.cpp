#include "core/base/codepage.h"

#include <gtest/gtest.h>
#include <iconv.h>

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
  // In 1252 the bytes 0x80 to 0x9F hold characters far from their own number, while 0xB6 stands
  // for U+00B6, so both kinds are probed.
  EXPECT_EQ(cp.ToUnicode(0x92), U'\u2019');
  EXPECT_EQ(cp.ToUnicode(0x97), U'\u2014');
  EXPECT_EQ(cp.ToUnicode(0xB6), U'\u00B6');
  // The literal is split because a hex escape takes as many digits as follow: "\x93a" would be
  // read as one escape.
  EXPECT_EQ(cp.ToUtf8("\x93" "a\x94"), "\xE2\x80\x9C" "a" "\xE2\x80\x9D");
}

// Runs of ASCII are copied eight bytes at a time: a byte above 0x7F at each
// place of a word, and at the ends, converts as on its own.
TEST(CodePage, ToUtf8ConvertsEveryByteWhereverItStands) {
  const CodePage cp(1252);
  const std::string ascii = "In the beginning God created";
  for (size_t at = 0; at <= ascii.size(); ++at) {
    for (const char high : {'\x92', '\xE9', '\xFF'}) {
      std::string bytes = ascii;
      bytes.insert(at, 1, high);
      const std::string expected = ascii.substr(0, at) + cp.ToUtf8(std::string(1, high)) + ascii.substr(at);
      EXPECT_EQ(cp.ToUtf8(bytes), expected) << "at " << at;
    }
  }
  EXPECT_EQ(cp.ToUtf8(std::string(20, '\xE9')), [] {
    std::string twenty;
    for (int i = 0; i < 20; ++i) twenty += "\xC3\xA9";
    return twenty;
  }());
  EXPECT_EQ(cp.ToUtf8(""), "");
}

TEST(CodePage, UnmappableCharactersAreReplacedAndCounted) {
  const CodePage cp(1252);
  size_t replaced = 0;
  // Each arrow is three UTF-8 bytes but one character, so it gives one '>' and the count is 2, not
  // 6.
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
      {1253, 0xC1, 0xE1},                      // Α α
      {1253, 0xA2, 0xDC},                      // Ά ά
      {1253, 0xD3, 0xF3},                      // Σ σ (final ς is lower case already)
      {1254, 0xD0, 0xF0},                      // Ğ ğ
      {1257, 0xC0, 0xE0},                      // Ą ą
      {1258, 0xD5, 0xF5},                      // Ơ ơ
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
  // The accent only breaks a tie: with equal letters, the plain spelling comes first.
  EXPECT_LT(cp.CompareNames("Exodo", "\xC9xodo"), 0);
  EXPECT_LT(cp.CompareNames("Job", "Jobs"), 0);
}

// The built-in tables against the system's converter, byte by byte: a byte
// it does not define must stand for the C1 control of its own number.
TEST(CodePage, TablesAgreeWithTheSystemConverter) {
  for (const int number : {1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258}) {
    const CodePage cp(number);
    const std::string name = "CP" + std::to_string(number);
    iconv_t cd = iconv_open("UTF-32LE", name.c_str());
    ASSERT_NE(cd, iconv_t(-1)) << name;
    for (int b = 0; b < 256; ++b) {
      char in = char(b);
      char32_t out = 0;
      char* inPtr = &in;
      char* outPtr = reinterpret_cast<char*>(&out);
      size_t inLeft = 1, outLeft = sizeof out;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      bool defined = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1);
      // 1255 and 1258 hold a base letter back for a combining mark to follow.
      defined = defined && iconv(cd, nullptr, nullptr, &outPtr, &outLeft) != size_t(-1) && outLeft == 0;
      EXPECT_EQ(cp.ToUnicode(uint8_t(b)), defined ? out : char32_t(b)) << name << " byte " << b;
    }
    iconv_close(cd);
  }
}

TEST(CodePage, EveryCodePageRoundTripsEveryByte) {
  for (const int number : {1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258}) {
    const CodePage cp(number);
    for (int b = 0; b < 256; ++b) {
      const std::string bytes(1, char(b));
      EXPECT_EQ(cp.FromUtf8(cp.ToUtf8(bytes)), bytes) << number << " byte " << b;
      EXPECT_EQ(cp.FromUnicode(cp.ToUnicode(uint8_t(b))), b) << number << " byte " << b;
    }
    // Characters none of them has.
    EXPECT_EQ(cp.FromUnicode(U'\u2192'), -1) << number;
    EXPECT_EQ(cp.FromUnicode(U'\U0001F600'), -1) << number;
    EXPECT_EQ(cp.FromUnicode(U'\u00FE'), number == 1252 ? 0xFE : -1) << number;
    EXPECT_EQ(cp.FromUnicode(U'\u03C3'), number == 1253 ? 0xF3 : -1) << number;
  }
}

TEST(CodePage, UnknownCodePageIsRejected) {
  EXPECT_THROW(CodePage(437), VblError);
  EXPECT_THROW(CodePage(1249), VblError);
  EXPECT_THROW(CodePage(1259), VblError);
}

}  // namespace
}  // namespace vbl
