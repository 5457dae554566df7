/*
 * Checks how ParseReference finds the Bible verse meant by the text around a caret, and which
 * bytes separate the words it looks at. The fixture supplies a verse map, languages and a code
 * page, and the main table runs through a helper that converts verse numbers to book, chapter and
 * verse and back. The later tests call the parser directly, to vary the default verse, the loaded
 * name lists or the code page. The delimiter tests matter to the parser because a letter counted
 * as a delimiter would cut a book name in two.
 */
#include "core/refs/parsereference.h"

#include <gtest/gtest.h>

#include <array>

#include "support/referencefixture.h"

namespace vbl {
namespace {

using test::Where;

class ParseReferenceTest : public ::testing::Test {
 protected:
  test::ReferenceFixture fixture;

  int VerseOf(Where w) const { return fixture.map0.VerseNumberOf(w.book, w.chapter, w.verse); }
  // Converts the result back to book, chapter and verse, so a failure compares places and not bare
  // verse numbers. The caret counts from 1.
  Where Parse(std::string_view text, int caret, Where byDefault) const {
    const int v = ParseReference(text, caret, VerseOf(byDefault), fixture.map0,
                                 fixture.languages, fixture.codePage);
    const VerseRef r = fixture.map0.VerseRefAt(v);
    return {r.book, r.chapter, r.verse};
  }
};

constexpr Where kGenesis11{1, 1, 1};
// Verse 2 sets a default that was kept apart from one whose verse was reset: rows expecting {2, 4,
// 1} keep book and chapter but go to verse 1.
constexpr Where kExodus42{2, 4, 2};

TEST_F(ParseReferenceTest, Cases) {
  struct Case {
    std::string text;
    std::string caretOn;  // the caret is on the first character of its first occurrence
    Where byDefault;
    Where expected;
  };
  // What stands before a number decides its role: "16" after "3:" is a verse, "5" after "Genesis"
  // or ";" is a chapter, and a number with no book or colon before it is a verse of the default
  // chapter. A named book without numbers starts at 1:1, whatever the default chapter. Numbers out
  // of range are clamped and not rejected: Genesis has 50 chapters here, so 60:1 becomes 50:1, and
  // 10:99 becomes 10:20. The twenty-digit chapter must end at 50 too, so overflow may not wrap.
  const Case cases[] = {
      {"see John 3:16 here", "16", kGenesis11, {5, 3, 16}},
      {"John 3:16", "3", kGenesis11, {5, 3, 16}},
      {"John 3:16", "John", kGenesis11, {5, 3, 16}},
      {"John 3:16", "ohn", kGenesis11, {5, 3, 16}},
      {"John 3:16", " ", kGenesis11, {5, 3, 16}},       // on the blank: the chapter after it
      {"John 3:16", "6", kGenesis11, {5, 3, 16}},       // the last character of the text
      {"read 1 Kings 2:3", "Kings", kGenesis11, {3, 2, 3}},
      {"read 2 Kings 2:3", "Kings", kGenesis11, {4, 2, 3}},
      {"read 2 Kings 2:3", "3", kGenesis11, {4, 2, 3}},  // numbered book found to the left
      {"read 3 Kings 2:3", "Kings", kGenesis11, {3, 2, 3}},  // "3 Kings" unknown, "Kings" known
      {"read 1 Kingz 2:3", "Kingz", kExodus42, {2, 2, 3}},   // neither known: default book
      {"Genesis", "Genesis", kExodus42, {1, 1, 1}},
      {"Genesis 5", "Genesis", kExodus42, {1, 5, 1}},
      {"Genesis 5", "5", kExodus42, {1, 5, 1}},
      {"nothing to see", "see", kExodus42, {2, 4, 1}},
      {"nothing to see 3", "see", kExodus42, {2, 3, 1}},
      {"see 7", "7", kExodus42, {2, 4, 7}},             // a lone number: verse 7, default chapter
      {"7", "7", kExodus42, {2, 4, 7}},
      {"Genesis v2 7", "7", kGenesis11, {1, 7, 1}},     // "v2" ends in a digit: passed over
      {"Genesis 3:4 to 9", "9", kExodus42, {2, 3, 9}},  // chapter from the nearest ":", but
                                                        // the nearest word, "to", is no book
      {"John :16", "16", kGenesis11, {5, 16, 1}},       // nothing before ":": a chapter
      {"Foo 3:8", "Foo", kExodus42, {2, 3, 8}},
      {"Genesis 60:1", "Genesis", kGenesis11, {1, 50, 1}},
      {"Genesis 10:99", "10", kGenesis11, {1, 10, 20}},
      {"Genesis 0:0", "Genesis", kExodus42, {1, 1, 1}},
      {"John 3:999", "999", kGenesis11, {5, 3, 40}},
      {"Genesis 99999999999999999999:7", "Genesis", kGenesis11, {1, 50, 7}},
      {"Genesis 3.4", "Genesis", kGenesis11, {1, 3, 4}},
      {"Ex. 3:4", "Ex", kGenesis11, {2, 3, 4}},
      {"jOHN 3:16", "16", kGenesis11, {5, 3, 16}},      // names compare without case
      {"1K\xD6N 2:3", "2", kGenesis11, {3, 2, 3}},      // ...also accented upper case
      {"Jn 3:4", "Jn", kGenesis11, {5, 3, 4}},          // the language list comes first
      {"John 3:16; 5", "5", kGenesis11, {5, 5, 1}},     // ";" ends the reference: a chapter
      {"Genesis 2:3, 7", "7", kGenesis11, {1, 2, 7}},   // ...but "," does not
      {"Exodus 3:", "3", kGenesis11, {2, 3, 1}},
      {";;, ..", ",", kExodus42, {2, 4, 1}},            // only delimiters
      {"", "", kExodus42, {2, 4, 1}},
      {"John 3:16 Exodus", "Exodus", kGenesis11, {2, 1, 1}},
  };
  for (const Case& c : cases) {
    // find counts from 0 and the caret from 1, hence the + 1 below: "16" in "see John 3:16 here"
    // is at 11, so the caret is 12. An empty caretOn is found at 0, which puts the caret at 1 even
    // in an empty text.
    const size_t at = c.text.find(c.caretOn);
    // Without this stop, a mistyped caretOn would turn npos into caret 0 and quietly test the
    // start of the text.
    ASSERT_NE(at, std::string::npos) << c.text;
    EXPECT_EQ(Parse(c.text, int(at) + 1, c.byDefault), c.expected)
        << "\"" << c.text << "\" caret on \"" << c.caretOn << "\"";
  }
}

// The text has 9 characters, so 10 is the first position past it and 0 the last one before it.
TEST_F(ParseReferenceTest, CaretOutsideTheTextIsMovedToItsEnds) {
  EXPECT_EQ(Parse("John 3:16", 10, kGenesis11), (Where{5, 3, 16}));
  EXPECT_EQ(Parse("John 3:16", 500, kGenesis11), (Where{5, 3, 16}));
  EXPECT_EQ(Parse("John 3:16", 0, kGenesis11), (Where{5, 3, 16}));
  EXPECT_EQ(Parse("John 3:16", -7, kGenesis11), (Where{5, 3, 16}));
}

// The default is first brought back to the last verse, John 21:40. As the text holds no reference,
// the result is then the start of that chapter, 21:1.
TEST_F(ParseReferenceTest, DefaultVerseOutsideTheMapIsClamped) {
  const int last = fixture.map0.LastVerseNumber();
  EXPECT_EQ(ParseReference("nothing", 1, last + 100, fixture.map0, fixture.languages,
                           fixture.codePage),
            fixture.map0.VerseNumberOf(5, 21, 1));
}

// "Jn" is a short name of the active language and is found without the lists. The full name "John"
// is not, so the book falls back to that of verse 0, while 3:4 is still read from the text.
TEST(ParseReference, ActiveShortNamesServeWithoutRecognitionLists) {
  const test::ReferenceFixture fixture(/*loadRecognitionLists=*/false);
  const int v = ParseReference("Jn 3:4", 1, 0, fixture.map0, fixture.languages, fixture.codePage);
  EXPECT_EQ(v, fixture.map0.VerseNumberOf(5, 3, 4));
  const int notShort =
      ParseReference("John 3:4", 1, 0, fixture.map0, fixture.languages, fixture.codePage);
  EXPECT_EQ(notShort, fixture.map0.VerseNumberOf(1, 3, 4));  // default book, Genesis
}

// The delimiter codes as code page 1252 numbers them.
std::array<bool, 256> Code1252Delimiters() {
  // The braces set every entry to false; the loops then mark the delimiters. The ASCII ranges
  // leave gaps for the digits 0x30 to 0x39 and for the letters.
  std::array<bool, 256> table{};
  for (int c : {0x00, 0x09, 0x0A, 0x0D}) table[size_t(c)] = true;
  for (int c = 0x20; c <= 0x2F; ++c) table[size_t(c)] = true;
  for (int c = 0x3A; c <= 0x40; ++c) table[size_t(c)] = true;
  for (int c = 0x5B; c <= 0x60; ++c) table[size_t(c)] = true;
  for (int c = 0x7B; c <= 0x7F; ++c) table[size_t(c)] = true;
  for (int c : {0x84, 0x85, 0x86, 0x87, 0x89, 0x8B, 0x91, 0x92, 0x93, 0x94, 0x95, 0x97,
                0x99, 0x9B, 0xA0, 0xA1, 0xA2, 0xA4, 0xA7, 0xA8, 0xA9, 0xAB, 0xAC, 0xAE,
                0xB0, 0xB1, 0xB2, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 0xBB, 0xBD, 0xD7, 0xF7}) {
    table[size_t(c)] = true;
  }
  return table;
}

// The total also guards the table itself: 4 control codes, 16 + 7 + 6 + 5 from the ASCII ranges
// and 36 from the upper half make 74.
TEST(IsReferenceDelimiter, CodePages1250And1252HoldTheSeventyFourCodes) {
  const std::array<bool, 256> expected = Code1252Delimiters();
  for (int number : {1250, 1252}) {
    const CodePage codePage(number);
    int count = 0;
    // An int, because a uint8_t would wrap at 255 and never end the loop.
    for (int c = 0; c < 256; ++c) {
      EXPECT_EQ(IsReferenceDelimiter(uint8_t(c), codePage), expected[size_t(c)])
          << "code page " << number << " byte " << c;
      count += IsReferenceDelimiter(uint8_t(c), codePage) ? 1 : 0;
    }
    EXPECT_EQ(count, 74) << number;
  }
}

TEST(IsReferenceDelimiter, NoLetterOrDigitOfCodePage1251) {
  const CodePage codePage(1251);
  // \xD7 \xF7 Ч ч, \xA8 \xB8 Ё ё, \xB2 І, \xB4 ґ, \xA1 \xA2 Ў ў, \xBD Ѕ: letters
  // where code page 1252 has symbols.
  for (unsigned char c : std::string("09azAZ\xC0\xFF\xD7\xF7\xA8\xB8\xB2\xB4\xA1\xA2\xBD")) {
    EXPECT_FALSE(IsReferenceDelimiter(c, codePage)) << int(c);
  }
  // „ … — « » and the no-break space are marks in 1251 too.
  for (unsigned char c : std::string(" .:;,\x84\x85\x97\xAB\xBB\xA0")) {
    EXPECT_TRUE(IsReferenceDelimiter(c, codePage)) << int(c);
  }
}

// Both names begin with a byte that is a symbol in code page 1252, \xD7 and \xA8, so they can be
// found only if the delimiters follow the code page in use.
TEST(ParseReference, ReadsACyrillicBookNameUnderCodePage1251) {
  const CodePage codePage(1251);
  const test::TempDir dir;
  dir.Write("english.lng", LanguageFileBytes({"English",
                                              {"Gen", "Ex", "1 Kings", "2 Kings", "Jn"},
                                              {"Genesis", "Exodus", "1 Kings", "2 Kings", "John"},
                                              {"&File"}}));
  // Бытие, Исход, ..., Числ, Ёвр in code page 1251.
  dir.Write("russian.rcg", RecognitionFileBytes({"\xC1\xFB\xF2", "\xC8\xF1\xF5", "\xCB\xE5\xE2",
                                                 "\xD7\xE8\xF1\xEB", "\xA8\xE2\xF0"}));
  Languages languages;
  std::vector<VblError> dropped;
  languages.ScanLanguages(dir.Path(), codePage, "English", dropped);
  languages.LoadRecognitionLists(dropped);
  // Both loading calls report into this list. An error there would make the lookups below fail for
  // lack of names, so the test ends here instead.
  ASSERT_TRUE(dropped.empty());
  const VerseMap map0 = VerseMap::FromBytes(test::MapBytes(test::ReferenceFixture::Books()), "verses0.map");
  EXPECT_EQ(ParseReference("\xD7\xE8\xF1\xEB 2:3", 1, 0, map0, languages, codePage),
            map0.VerseNumberOf(4, 2, 3));
  // Caret 9 is on the "3": three letters, a blank, three name bytes and a blank come before it.
  // The book is the name's place in the list, here the fifth.
  EXPECT_EQ(ParseReference("see \xA8\xE2\xF0 3:4", 9, 0, map0, languages, codePage),
            map0.VerseNumberOf(5, 3, 4));
}

}  // namespace
}  // namespace vbl
