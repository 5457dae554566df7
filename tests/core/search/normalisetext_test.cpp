#include "core/search/normalisetext.h"

#include "core/base/codepage.h"

#include <gtest/gtest.h>

#include <string>

namespace vbl {
namespace {

struct NormaliseCase {
  std::string text;
  std::string collapsed;  // with collapse
  std::string kept;       // without collapse
};

const CodePage& Western() {
  static const CodePage page(1252);
  return page;
}

TEST(NormaliseText, Cases) {
  const NormaliseCase cases[] = {
      {"Love, joy!", "Love joy", "Love joy"},
      {"Love , joy", "Love joy", "Love  joy"},
      {"[and] he said", "and he said", "and he said"},
      {"\x93Word\x94 \x85", "Word", "Word"},
      {"it's $5 - a/b \x96", "it's $5 - a/b \x96", "it's $5 - a/b \x96"},
      // Stars: inside a word it splits, alone it vanishes, at an edge it stays.
      {"lo*ve", "lo ve", "lo ve"},
      {"a * b", "a b", "a   b"},
      {"**lov", "*lov", "*lov"},
      {"lov**", "lov*", "lov*"},
      {"*lov*", "*lov*", "*lov*"},
      {"lo**ve", "lo**ve", "lo**ve"},
      {"(*lov)", "*lov", "*lov"},     // a removed byte counts as a separator
      {"x\xA4*y", "x*y", "x*y"},      // so does a 0xA4 of the text, which goes too
      {"*~b", "~ b", "~ b"},
      // Only the first "~" separates.
      {"a~b", "a ~ b", "a ~ b"},
      {"a ~ b ~ c", "a ~ b c", "a  ~  b   c"},
      {"~~", "~", "~"},
      // Ends: everything up to 32 goes, inner control bytes stay.
      {" \t a\x01z \t\n", "a\x01z", "a\x01z"},
      {"", "", ""},
      {"!?.,;", "", ""},
      {"a    b", "a b", "a    b"},
  };
  for (const NormaliseCase& c : cases) {
    EXPECT_EQ(NormaliseText(c.text, true, Western()), c.collapsed) << "text: " << c.text;
    EXPECT_EQ(NormaliseText(c.text, false, Western()), c.kept) << "text: " << c.text;
    // The overload that reports origins takes another road to the same text,
    // and each byte of it comes from where it says.
    for (bool collapse : {true, false}) {
      std::vector<int> origins;
      const std::string normal = NormaliseText(c.text, collapse, Western(), origins);
      EXPECT_EQ(normal, collapse ? c.collapsed : c.kept) << "text: " << c.text;
      ASSERT_EQ(origins.size(), normal.size()) << "text: " << c.text;
      for (size_t i = 0; i < normal.size(); ++i) {
        const int o = origins[i];
        if (o < 0) {
          EXPECT_EQ(normal[i], ' ') << "text: " << c.text;
        } else {
          ASSERT_LT(size_t(o), c.text.size());
          const char source = c.text[size_t(o)];
          EXPECT_TRUE(source == normal[i] || (source == '*' && normal[i] == ' ') ||
                      (source == '~' && normal[i] == ' '))
              << "text: " << c.text << " at " << i;
        }
      }
    }
  }
}

// The same 65 bytes in code pages 1250 and 1252, whose marks and symbols
// mostly share their bytes; in 1251 the bytes of Cyrillic letters (Ў ў Ё І
// ґ ё ѕ Ч ч) stay, since they are letters there.
TEST(NormaliseText, RemovesExactlyTheStripSetOfTheCodePage) {
  const std::string removed = std::string("\x00\x0A\x0D", 3) +
                              "!\"#%&()+,.:;<=>?@[\\]^_`{|}\x7F"
                              "\x84\x85\x86\x87\x89\x8B\x91\x92\x93\x94\x95\x97\x99\x9B"
                              "\xA0\xA1\xA2\xA7\xA8\xA9\xAB\xAC\xAE"
                              "\xB0\xB1\xB2\xB4\xB5\xB6\xB7\xB8\xBB\xBD\xD7\xF7";
  ASSERT_EQ(removed.size(), 65u);
  const std::string cyrillicLetters = "\xA1\xA2\xA8\xB2\xB4\xB8\xBD\xD7\xF7";
  for (const int number : {1250, 1251, 1252}) {
    const CodePage page(number);
    int stripped = 0;
    for (int b = 0; b < 256; ++b) {
      const char c = char(b);
      const bool inSet = removed.find(c) != std::string::npos &&
                         (number != 1251 || cyrillicLetters.find(c) == std::string::npos);
      EXPECT_EQ(IsStripByte(c, page), inSet) << number << " byte " << b;
      stripped += IsStripByte(c, page);
      if (c == '*' || c == '~' || c == ' ' || uint8_t(c) == kPlaceholderByte) continue;
      const std::string text = std::string("a") + c + "b";
      EXPECT_EQ(NormaliseText(text, false, page), inSet ? "ab" : text) << number << " byte " << b;
    }
    EXPECT_EQ(stripped, number == 1251 ? 56 : 65) << number;
  }
}

// A Russian verse keeps its words whole, through every normaliser.
TEST(NormaliseText, KeepsCyrillicLettersUnderCodePage1251) {
  const CodePage page(1251);
  const std::string verse = page.FromUtf8("\u00ABЧто ж, ёлка\u00BB \u2014 Ёж и Ґ, ЎІ.");
  EXPECT_EQ(page.ToUtf8(NormaliseText(verse, true, page)), "Что ж ёлка Ёж и Ґ ЎІ");
  std::string out;
  SearchNormaliser(page).NormaliseForSearch(out, verse);
  EXPECT_EQ(page.ToUtf8(out), " что ж ёлка ёж и ґ ўі ");
}

TEST(NormaliseText, SeparatorSetDecidesAboutStars) {
  for (int b = 0; b < 256; ++b) {
    const bool expected = b == ' ' || b == '*' || b == '~' || b == 0xA4;
    EXPECT_EQ(IsSeparatorByte(uint8_t(b)), expected) << "byte " << b;
  }
}

TEST(NormaliseText, WithoutCollapseEachRemovedByteShortensByOne) {
  const std::string text = "And [God] said, \x93Let there be light:\x94 and there was light.";
  const std::string kept = NormaliseText(text, false, Western());
  EXPECT_EQ(kept.size(), text.size() - 7);
  EXPECT_EQ(kept, "And God said Let there be light and there was light");
}

}  // namespace
}  // namespace vbl

namespace vbl {
namespace {

// The search loop's one pass must give exactly the separate steps' bytes:
// normalise with collapse, pad with blanks, lower-case. Texts drawn from the
// bytes that matter (letters of both cases, blanks, tabs, punctuation, 0xA4,
// "*", "~", bytes above 127), long enough to cross the 16-byte blocks; a
// third of them without "*" and "~" and a third plain ASCII, as most verses
// are, since those take other ways through the one pass.
TEST(SearchNormaliser, GivesTheBytesOfTheSeparateSteps) {
  const std::string alphabets[] = {
      std::string("aZ  \t,.;[]*~'-09") + "\xA4\xC9\xE9\x93\xA0" + std::string(1, '\0'),
      std::string("aZ  \t,.;[]'-09") + "\xA4\xC9\xE9\x93\xA0" + std::string(1, '\0'),
      std::string("aZ   \t,.;:[]!?()'-09\r\n") + std::string(1, '\0'),
  };
  for (const auto& [page, useVectors] : {std::pair{1252, true}, {1251, true}, {1252, false}, {1251, false}}) {
    const CodePage codePage(page);
    const SearchNormaliser normaliser(codePage, useVectors);
    uint32_t seed = 12345;
    std::string out;
    for (int n = 0; n < 30000; ++n) {
      seed = seed * 1103515245 + 12345;
      const std::string& alphabet = alphabets[n % 3];
      std::string text(size_t(seed >> 25), ' ');
      for (char& c : text) {
        seed = seed * 1103515245 + 12345;
        c = alphabet[(seed >> 16) % alphabet.size()];
        if ((seed >> 8) % 3 == 0) c = "In the beginning God created"[(seed >> 12) % 28];
      }
      const std::string expected = codePage.LowerString(" " + NormaliseText(text, true, codePage) + " ");
      normaliser.NormaliseForSearch(out, text);
      ASSERT_EQ(out, expected) << page << (useVectors ? "" : " bytewise") << " \"" << text << "\"";
    }
  }
}

}  // namespace
}  // namespace vbl
