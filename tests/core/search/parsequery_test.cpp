#include "core/search/parsequery.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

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

TEST(MakePattern, FindInAgreesWithPlainFind) {
  const std::string texts[] = {" the other the ", "  the", " thethe the ", "the ", " a a a ", ""};
  for (const char* term : {"the", "*he", "th*", "*h*", "a"}) {
    const Pattern p = MakePattern(term);
    for (const std::string& t : texts) {
      for (size_t from = 0; from <= t.size(); ++from) {
        EXPECT_EQ(p.FindIn(t, from), t.find(p.pattern, from)) << term << " in '" << t << "' from " << from;
      }
    }
  }
}

// CountIn against the loop it stands for, one call per occurrence, on random
// texts of few letters (so that occurrences overlap and touch) long enough to
// cross the 16-byte blocks. Patterns that overlap themselves ("aa", "aba")
// show whether a starred stem stops the occurrences that would share it.
TEST(MakePattern, CountInCountsWhatTheFindLoopCounts) {
  std::vector<Pattern> patterns;
  for (const char* term : {"a", "aa", "the", "*a*", "*aa*", "*aba*", "*ab", "ab*", "aba", "b*", "*a",
                           "abab", "*abab*", "aaaaaaaaaaaaaaaaaa*", "*babababababababa*"}) {
    patterns.push_back(MakePattern(term));
  }
  // As excluded words are starred, and two that MakePattern never makes.
  patterns.push_back(Pattern{PatternKind::kExact, "ab", " ab "});
  patterns.push_back(Pattern{PatternKind::kExact, "", "  "});
  patterns.push_back(Pattern{PatternKind::kInfix, "*a", "*a"});
  const auto loop = [](std::string& t, const Pattern& p) {
    int count = 0;
    for (size_t at = p.FindIn(t); at != std::string::npos; at = p.FindIn(t, at + 1)) {
      ++count;
      t.replace(at + p.StemOffset(), p.stem.size(), p.stem.size(), '*');
    }
    return count;
  };
  const std::string alphabet = "aab  *the";
  uint32_t seed = 7;
  for (int n = 0; n < 3000; ++n) {
    seed = seed * 1103515245 + 12345;
    std::string text(size_t(seed >> 25), ' ');
    for (char& c : text) {
      seed = seed * 1103515245 + 12345;
      c = alphabet[(seed >> 16) % alphabet.size()];
    }
    for (const Pattern& p : patterns) {
      std::string expected = text;
      const int count = loop(expected, p);
      std::string masked = text;
      EXPECT_EQ(p.CountIn(masked.data(), masked.size(), true), count) << p.pattern << " in '" << text << "'";
      EXPECT_EQ(masked, expected) << p.pattern << " in '" << text << "'";
      std::string kept = text;
      EXPECT_EQ(p.CountIn(kept.data(), kept.size(), false), count) << p.pattern << " in '" << text << "'";
      EXPECT_EQ(kept, text) << p.pattern;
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
    const std::string input = cp.FromUtf8(c.input);
    const ParsedQuery q = ParseQuery(NormaliseText(input, true), c.phrase, cp);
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
  EXPECT_EQ(q.excluded, (Terms{"abcd", "ef"}));

  const ParsedQuery longTerm = ParseQuery(std::string(300, 'x') + " y", false, cp);
  ASSERT_EQ(longTerm.positive.size(), 2u);
  EXPECT_EQ(longTerm.positive[0], std::string(kMaxTermLength, 'x'));
}

TEST(MakeHighlightQuery, LowerCasedAndCutBeforeTheTilde) {
  const CodePage cp(1252);
  EXPECT_EQ(MakeHighlightQuery("In the  Beginning,", cp), "in the beginning");
  EXPECT_EQ(MakeHighlightQuery("lov* ~ love", cp), "lov*");
  EXPECT_EQ(MakeHighlightQuery("lov*~love", cp), "lov*");
  EXPECT_EQ(MakeHighlightQuery("~ love", cp), "");
}

}  // namespace
}  // namespace vbl
