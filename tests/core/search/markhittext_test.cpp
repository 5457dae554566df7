#include "core/search/markhittext.h"

#include <gtest/gtest.h>

#include <random>

#include "core/search/normalisetext.h"
#include "core/search/runsearch.h"
#include "searchfixture.h"

namespace vbl {
namespace {

// Searches a one-verse version and returns the hit's paragraph body: the
// text between the verse-start byte and " \par ".
std::string Marked(const std::string& verse, const std::string& input, SearchMode mode) {
  const test::SearchFixture f({verse});
  const std::string query = NormaliseText(input, true, f.Page());
  SearchState state;
  state.ResetForSearch(0, mode, query, f.Page());
  SearchRequest request;
  request.input = query;
  request.mode = mode;
  request.range = {0, 0};
  if (!RunSearch(state, f.Version(), f.Page(), request).counts.found) return "(no hit)";
  const std::string paragraph = HitParagraph("Ref 1:1", MarkHitText(verse, state, f.Page()));
  const std::string head = "{\\b Ref 1:1} \xA0";
  const std::string tail = " \\par ";
  EXPECT_EQ(paragraph.substr(0, head.size()), head);
  EXPECT_EQ(paragraph.substr(paragraph.size() - tail.size()), tail);
  return paragraph.substr(head.size(), paragraph.size() - head.size() - tail.size());
}

TEST(MarkHitText, Cases) {
  struct Case {
    std::string verse, query;
    SearchMode mode;
    std::string marked;
  };
  const SearchMode any = SearchMode::kAnyWord, phrase = SearchMode::kPhrase;
  const Case cases[] = {
      {"[And] he said", "said", any, "{\\i And} he {\\cf1\\b said}"},
      // Inside brackets the italics close around the highlight.
      {"[the word of] God", "word", any, "{\\i the }{\\cf1\\b {\\i word}}{\\i  of} God"},
      // A comma after a match stays outside; a bracket before goes inside,
      // other punctuation before stays outside.
      {"(love), [joy]", "love joy", any, "({\\cf1\\b love}), {\\cf1\\b {\\i joy}}"},
      // The longer term is marked first and the shorter does not split it.
      {"lovely love", "lov* lovely", any, "{\\cf1\\b lovely} {\\cf1\\b lov}e"},
      {"He loveth", "*eth", any, "He lov{\\cf1\\b eth}"},
      {"Bananas", "*an*", any, "B{\\cf1\\b anan}as"},  // two stretches side by side
      // Excluded words are never marked, even where the prefix would match.
      {"love and loved", "lov* ~ love", any, "love and {\\cf1\\b lov}ed"},
      // A phrase is one stretch, punctuation and blanks included.
      {"In the beginning God", "in the beginning", phrase, "{\\cf1\\b In the beginning} God"},
      {"Light: and there", "light and", phrase, "{\\cf1\\b Light: and} there"},
      {"Light ; and there", "light and", phrase, "{\\cf1\\b Light ; and} there"},
      {"a a a", "a a", phrase, "{\\cf1\\b a a} a"},
      {"[love the] Lord", "the lord", phrase, "{\\i love }{\\cf1\\b {\\i the} Lord}"},
      // Text that looks like marks or rich text stays text.
      {"a @ home # b", "home", any, "a @ {\\cf1\\b home} # b"},
      {"x {y} \\ z", "y", any, "x \\{{\\cf1\\b y}\\} \\\\ z"},
      {"no\xA0" "break love", "love", any, "no break {\\cf1\\b love}"},
      // An unpaired bracket still gives nested groups.
      {"[open love", "love", any, "{\\i open }{\\cf1\\b {\\i love}}"},
      {"love] closed", "love", any, "{\\cf1\\b love} closed"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Marked(c.verse, c.query, c.mode), c.marked) << c.verse << " / " << c.query;
  }
}

TEST(MarkHitText, PiecesAndPlainText) {
  const test::SearchFixture f({"We love him, [because]"});
  SearchState state;
  state.terms = {"love", "because"};
  const MarkedText marked = MarkHitText(" We love him, [because] ", state, f.Page());
  const MarkedText expected = {
      {"We ", false, false}, {"love", true, false}, {" him, ", false, false}, {"because", true, true}};
  EXPECT_EQ(marked, expected);
  EXPECT_EQ(PlainText(marked), "We love him, because");
}

// Whatever the text and the marks, the shown text is the verse text without
// its brackets (breaks and 0xA0 shown as blanks), trimmed, and the rich text
// has balanced groups.
TEST(MarkHitText, KeepsEveryByteOfAnyText) {
  const CodePage cp(1252);
  const std::string alphabet = "aab  *~[]{}\\@#,.;:!?\xA0\xA4\x92\t\n";
  std::mt19937 random(11);
  SearchState word;
  word.terms = {"ab", "a*", "*b", "*a*", "b"};
  word.excluded = ExcludedWords(std::vector<std::string>{"aa"});
  SearchState phrase;
  phrase.phrase = true;
  phrase.highlightQuery = "a b";
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const size_t length = random() % 24;
    for (size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    std::string expected;
    for (char c : text) {
      if (c == '[' || c == ']') continue;
      expected += uint8_t(c) == 0xA0 || uint8_t(c) < 32 ? ' ' : c;
    }
    const size_t first = expected.find_first_not_of(' ');
    expected = first == std::string::npos ? "" : expected.substr(first, expected.find_last_not_of(' ') - first + 1);
    for (const SearchState* state : {&word, &phrase}) {
      const MarkedText marked = MarkHitText(text, *state, cp);
      ASSERT_EQ(PlainText(marked), expected) << "text: " << text;
      int depth = 0;
      bool escaped = false;
      for (char c : HitParagraph("r", marked)) {
        if (escaped) {
          escaped = false;
        } else if (c == '\\') {
          escaped = true;
        } else {
          depth += c == '{' ? 1 : c == '}' ? -1 : 0;
          ASSERT_GE(depth, 0) << "text: " << text;
        }
      }
      ASSERT_EQ(depth, 0) << "text: " << text;
    }
  }
}

TEST(HitParagraph, EscapesTheReference) {
  EXPECT_EQ(HitParagraph("A{b}\\", {{"t", false, false}}), "{\\b A\\{b\\}\\\\} \xA0t \\par ");
}

}  // namespace
}  // namespace vbl
