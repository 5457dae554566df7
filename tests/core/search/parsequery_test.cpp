/*
 * Checks how a typed query becomes search terms and how a term becomes a byte pattern. Normalised
 * input goes through ParseQuery, which splits it into positive and excluded terms; MakePattern
 * then turns a term into a kind, a stem and the bytes to look for. MakeHighlightQuery takes the
 * typed text directly and keeps it as one string.
 */
#include "core/search/parsequery.h"

#include <gtest/gtest.h>

#include "core/search/makepattern.h"
#include "core/search/normalisetext.h"

namespace vbl {
namespace {

using Terms = std::vector<std::string>;

TEST(MakePattern, KindsAndWhatTheyMatch) {
  struct Case {
    std::string term;
    PatternKind kind;
    std::string stem;
    std::string pattern;
    Terms matches;
    Terms misses;
  };
  // Blanks in a pattern stand for word edges: "eth " needs the word to end after the stem, so
  // "loveth" matches and "ethan" doesn't. A kNone term matches nothing, not even its own spelling.
  const Case cases[] = {
      {"love", PatternKind::kExact, "love", " love ", {"love"}, {"loved", "glove"}},
      {"*eth", PatternKind::kSuffix, "eth", "eth ", {"loveth", "eth"}, {"ethan", "lovethe"}},
      {"lov*", PatternKind::kPrefix, "lov", " lov", {"love", "lovely", "lov"}, {"glove"}},
      {"*ove*", PatternKind::kInfix, "ove", "ove", {"love", "gloves", "ove"}, {"ov"}},
      {"lo**ve", PatternKind::kNone, "love", "lo**ve", {}, {"love", "lo**ve"}},
      {"*", PatternKind::kNone, "", "*", {}, {"a", ""}},
      {"**", PatternKind::kNone, "", "**", {}, {"a"}},
  };
  for (const Case& c : cases) {
    const Pattern p = MakePattern(c.term);
    EXPECT_EQ(p.kind, c.kind) << c.term;
    EXPECT_EQ(p.stem, c.stem) << c.term;
    EXPECT_EQ(p.pattern, c.pattern) << c.term;
    for (const std::string& w : c.matches) EXPECT_TRUE(p.MatchesWord(w)) << c.term << " / " << w;
    for (const std::string& w : c.misses) EXPECT_FALSE(p.MatchesWord(w)) << c.term << " / " << w;
  }
}

// Overlapping finds matter, since neighbouring words share a blank: in " a a a " the pattern " a "
// occurs at 0, 2 and 4, so a search from 1 must give 2.
TEST(MakePattern, FindInAgreesWithPlainFind) {
  const std::string texts[] = {" the other the ", "  the", " thethe the ", "the ", " a a a ", ""};
  for (const char* term : {"the", "*he", "th*", "*h*", "a"}) {
    const Pattern p = MakePattern(term);
    for (const std::string& t : texts) {
      // The end position is included, so the empty text is searched once as well.
      for (size_t from = 0; from <= t.size(); ++from) {
        EXPECT_EQ(p.FindIn(t, from), t.find(p.pattern, from)) << term << " in '" << t << "' from " << from;
      }
    }
  }
}

TEST(ParseQuery, TermsFromNormalisedInput) {
  struct Case {
    std::string input;  // as typed; normalised first, as the Finder does
    bool phrase;
    Terms positive;
    Terms excluded;
  };
  const Case cases[] = {
      {"Love, joy!", false, {"love", "joy"}, {}},
      {"lo*ve", false, {"lo", "ve"}, {}},
      {"**lov", false, {"*lov"}, {}},
      {"lov**", false, {"lov*"}, {}},
      {"a * b", false, {"a", "b"}, {}},
      {"a ~ b ~ c", false, {"a"}, {"b", "c"}},
      {"a~b", false, {"a"}, {"b"}},
      {"~ b", false, {}, {"b"}},
      {"LOVE Élan", false, {"love", "\xE9lan"}, {}},
      // Longest first, equal lengths in query order; phrases keep query order.
      {"in the beginning was", false, {"beginning", "the", "was", "in"}, {}},
      {"in the beginning was", true, {"in", "the", "beginning", "was"}, {}},
  };
  const CodePage cp(1252);
  for (const Case& c : cases) {
    // The literals are UTF-8 but terms are code page bytes: "É" becomes 0xC9 here and is
    // lower-cased to 0xE9, as the expected term spells it.
    const std::string input = cp.FromUtf8(c.input);
    const ParsedQuery q = ParseQuery(NormaliseText(input, true, cp), c.phrase, cp);
    Terms positive;
    for (const std::string& t : c.positive) positive.push_back(t);
    EXPECT_EQ(q.positive, positive) << c.input;
    EXPECT_EQ(q.excluded, c.excluded) << c.input;
  }
}

TEST(ParseQuery, OpenWordCarriesIntoTheExcludedPartAndLongTermsAreCut) {
  const CodePage cp(1252);
  // Unnormalised input: the "~" inside a word moves the rest of it over.
  const ParsedQuery q = ParseQuery("ab~cd ef", false, cp);
  EXPECT_TRUE(q.positive.empty());
  // The word still open at the "~" isn't closed there, so "ab" joins "cd" as one excluded term and
  // no positive term is left.
  EXPECT_EQ(q.excluded, (Terms{"abcd", "ef"}));

  const ParsedQuery longTerm = ParseQuery(std::string(300, 'x') + " y", false, cp);
  // The surplus letters are dropped, not turned into a further term, so "y" is the second.
  // Stopping here on a wrong count keeps the index below valid.
  ASSERT_EQ(longTerm.positive.size(), 2u);
  EXPECT_EQ(longTerm.positive[0], std::string(kMaxTermLength, 'x'));
}

// The blank before the "~" goes as well, so the spaced and unspaced forms give the same "lov*"; a
// query with only excluded words gives an empty string.
TEST(MakeHighlightQuery, LowerCasedAndCutBeforeTheTilde) {
  const CodePage cp(1252);
  EXPECT_EQ(MakeHighlightQuery("In the  Beginning,", cp), "in the beginning");
  EXPECT_EQ(MakeHighlightQuery("lov* ~ love", cp), "lov*");
  EXPECT_EQ(MakeHighlightQuery("lov*~love", cp), "lov*");
  EXPECT_EQ(MakeHighlightQuery("~ love", cp), "");
}

}  // namespace
}  // namespace vbl
