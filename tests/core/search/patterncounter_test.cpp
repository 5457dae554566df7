#include "core/search/patterncounter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vbl {
namespace {

// Count against the loop it stands for, one call per occurrence, on random
// texts of few letters (so that occurrences overlap and touch) long enough to
// cross the 16-byte blocks. Patterns that overlap themselves ("aa", "aba")
// show whether a starred stem stops the occurrences that would share it.
TEST(PatternCounter, CountsWhatTheFindLoopCounts) {
  std::vector<PatternCounter> counters;
  for (const char* term : {"a", "aa", "the", "*a*", "*aa*", "*aba*", "*ab", "ab*", "aba", "b*", "*a",
                           "abab", "*abab*", "aaaaaaaaaaaaaaaaaa*", "*babababababababa*"}) {
    counters.emplace_back(MakePattern(term));
  }
  // As excluded words are starred, and two that MakePattern never makes.
  counters.emplace_back(Pattern{PatternKind::kExact, "ab", " ab "});
  counters.emplace_back(Pattern{PatternKind::kExact, "", "  "});
  counters.emplace_back(Pattern{PatternKind::kInfix, "*a", "*a"});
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
    for (const PatternCounter& counter : counters) {
      const Pattern& p = counter.Of();
      std::string expected = text;
      const int count = loop(expected, p);
      std::string masked = text;
      EXPECT_EQ(counter.Count(masked.data(), masked.size(), true), count) << p.pattern << " in '" << text << "'";
      EXPECT_EQ(masked, expected) << p.pattern << " in '" << text << "'";
      std::string kept = text;
      EXPECT_EQ(counter.Count(kept.data(), kept.size(), false), count) << p.pattern << " in '" << text << "'";
      EXPECT_EQ(kept, text) << p.pattern;
    }
  }
}

}  // namespace
}  // namespace vbl
