/*
 * Pins the normalised form of UTF-8 text in several ways: against literal expected strings,
 * against the 8-bit path for code page 1252, and against the byte origins of each output byte. The
 * last test then uses NormaliseUnicodeText itself as the reference for NormaliseUnicodeInto, which
 * writes into a buffer the caller provides. A change to the folding rules therefore shows first in
 * the literal table, while a change to only one of the two forms shows in the last test.
 */
#include "core/search/unicodenormalise.h"

#include <gtest/gtest.h>

#include "core/base/codepage.h"
#include "core/search/normalisetext.h"

namespace vbl {
namespace {

TEST(NormaliseUnicodeText, FoldsCaseAndDropsMarksByDefault) {
  struct Case {
    const char* what;
    std::string text;
    std::string normal;
    std::string exact;  // with exactMarks: folded, marks kept in NFD
  };
  const Case cases[] = {
      {"John 1:1", "Ἐν ἀρχῇ ἦν ὁ λόγος, καὶ ὁ λόγος ἦν πρὸς τὸν θεόν,",
       "εν αρχη ην ο λογοσ και ο λογοσ ην προσ τον θεον",
       "ε\u0313ν α\u0313ρχη\u0342\u0345 η\u0313\u0342ν ο\u0314 λο\u0301γοσ και\u0300 ο\u0314 λο\u0301γοσ "
       "η\u0313\u0342ν προ\u0300σ το\u0300ν θεο\u0301ν"},
      {"final sigma and capitals", "ΛΌΓΟΣ Λόγος λόγος", "λογοσ λογοσ λογοσ",
       "λο\u0301γοσ λο\u0301γοσ λο\u0301γοσ"},
      {"Genesis 1:1, points, cantillation and sof pasuq",
       "בְּרֵאשִׁ֖ית בָּרָ֣א אֱלֹהִ֑ים אֵ֥ת הַשָּׁמַ֖יִם וְאֵ֥ת הָאָֽרֶץ׃",
       "בראשית ברא אלהים את השמים ואת הארץ", ""},
      {"maqaf separates words", "עַל־פְּנֵי", "על פני", ""},
      {"ano teleia and Greek question mark", "ἐγώ· τίς;", "εγω τισ", ""},
      {"marks in another order read alike", "α\u0345\u0313", "α", "α\u0313\u0345"},
      {"stars at word edges only", "λογ* *γος λ*γ * ~ἀρχή", "λογ* *γοσ λ γ ~ αρχη", ""},
      {"invisible format characters go", "λό\u200Dγος\u200F", "λογοσ", ""},
      {"ideographic space", "神\u3000爱", "神 爱", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NormaliseUnicodeText(c.text, true, false), c.normal) << c.what;
    // An empty exact column means the row states no expectation for kept marks, so such rows, the
    // Hebrew ones among them, check the default form only.
    if (!c.exact.empty()) {
      EXPECT_EQ(NormaliseUnicodeText(c.text, true, true), c.exact) << c.what;
    }
  }
}

// An English text means the same in either form: every character of code
// page 1252 that has no accent normalises as the 8-bit path does.
TEST(NormaliseUnicodeText, CodePage1252TextNormalisesAsTheEightBitPath) {
  const CodePage page(1252);
  std::vector<std::string> texts = {
      "In the beginning was the Word, and the Word was with God, and the Word was God.",
      "\x93Let there be light:\x94 and there was light. \xB6 And God saw the light, that [it was] good.",
      "  O LORD,  our Lord, how excellent [is] thy name in all the earth!  ",
      "lov* *eth *ove* l*ve ** * ~ love ~ hate ~ x",
      "word\xA0next \xA4sign\x85 wait\x97" "dash (paren) 'quote' \"twice\" 1,000 $5 a/b a-b",
  };
  for (int b = 1; b < 256; ++b) {
    const char32_t c = page.ToUnicode(uint8_t(b));
    // From U+00C0 on, only the characters named here are compared, because they have no accent to
    // lose: ß (U+00DF) and Ø (U+00D8) stay whole in both paths. An é (U+00E9) would become e in
    // the UTF-8 form and differ.
    if (c >= 0xC0 && c != 0xD7 && c != 0xF7 && c != 0xDF && c != 0xD0 && c != 0xF0 && c != 0xDE && c != 0xFE &&
        c != 0xC6 && c != 0xE6 && c != 0xD8 && c != 0xF8) {
      continue;  // a letter with an accent: the UTF-8 default drops the accent
    }
    if (c == 0x8A || c == 0x9A || c == 0x8E || c == 0x9E || c == 0x9F || c == 0x83) continue;
    // Puts the character in four places, since its treatment can depend on its neighbours: inside
    // a word, after a star, before a star and alone. For x the text is "axb *x x* x".
    texts.push_back(std::string("a") + char(b) + "b *" + char(b) + " " + char(b) + "* " + char(b));
  }
  for (const std::string& text : texts) {
    for (const bool collapse : {true, false}) {
      // The 8-bit result still has to be lower-cased and converted, because the UTF-8 form folds
      // case itself and the two can only be compared as UTF-8 bytes.
      const std::string eightBit = page.ToUtf8(page.LowerString(NormaliseText(text, collapse, page)));
      EXPECT_EQ(NormaliseUnicodeText(page.ToUtf8(text), collapse, false), eightBit) << page.ToUtf8(text);
    }
  }
}

TEST(NormaliseUnicodeText, OriginsPointAtTheCharacterEachByteComesFrom) {
  std::vector<int> origins;
  // "Ὁ λόγος": Ὁ is 3 bytes, a blank, then λ ό γ ο ς (2 bytes each).
  EXPECT_EQ(NormaliseUnicodeText("Ὁ λόγος.", true, false, &origins), "ο λογοσ");
  // One entry per output byte, holding the input offset where its character starts. The three-byte
  // Ὁ at 0 becomes a two-byte ο, hence 0 twice; the blank is at 3 and λ at 4. The final full stop
  // leaves no entry, so 13 output bytes give 13 entries.
  const std::vector<int> expected = {0, 0, 3, 4, 4, 6, 6, 8, 8, 10, 10, 12, 12};
  EXPECT_EQ(origins, expected);
}

// The search loop's table-driven form gives the bytes of the full steps,
// whatever the text holds.
TEST(NormaliseUnicodeText, TheSearchLoopsFormIsTheSame) {
  std::vector<std::string> texts = {
      "Ἐν ἀρχῇ ἦν ὁ λόγος, καὶ ὁ λόγος ἦν πρὸς τὸν θεόν,",
      "בְּרֵאשִׁ֖ית בָּרָ֣א אֱלֹהִ֑ים אֵ֥ת הַשָּׁמַ֖יִם וְאֵ֥ת הָאָֽרֶץ׃ עַל־פְּנֵי",
      "\t In the beginning \t", "", "   ", "λογ* *γος ~ ἀρχή", "a\xCE", "\xF0\x9F\x98\x80 x",
  };
  // Random texts from characters of every class.
  const std::vector<std::string> pieces = {"α", "Ά", "ᾷ", "\u0345", "\u0313", "\u0301", "\u05B0", "\u05BD",
                                           "א", "־", "׃", "·", ";", ",", " ", "  ", "\t", "\u3000", "\u200D",
                                           "É", "ß", "Σ", "ς", "A", "z", "\u2019", "\u00A0", "\u00A4", "1"};
  // The fixed seed makes every run test the same 400 texts, so a failure can be repeated. The
  // unsigned arithmetic wraps by definition.
  uint32_t seed = 12345;
  for (int n = 0; n < 400; ++n) {
    std::string text;
    for (int k = 0; k < 12; ++k) {
      seed = seed * 1103515245 + 12345;
      text += pieces[(seed >> 16) % pieces.size()];
    }
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    for (const bool exact : {false, true}) {
      // Normalising can lengthen a text: with exact marks the three-byte ᾷ becomes α and two
      // marks, six bytes. The extra four bytes leave room for the blanks at both ends even when
      // the text is empty.
      std::string buffer(4 * text.size() + 4, '\0');
      const char* end = NormaliseUnicodeInto(buffer.data(), text, exact);
      // The length comes from the returned end pointer, as the rest of the buffer is only filler.
      // This form puts a blank before and after the text, so the reference gets both added here.
      EXPECT_EQ(std::string(buffer.data(), size_t(end - buffer.data())), " " + NormaliseUnicodeText(text, true, exact) + " ")
          << text << (exact ? " (exact marks)" : "");
    }
  }
}

}  // namespace
}  // namespace vbl
