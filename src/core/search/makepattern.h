// A search term made into a pattern: the term "love" matches the word love,
// "lov*" every word that begins with lov, "*eth" every word that ends with
// eth and "*ove*" every word that contains ove. A word w matches when the
// pattern occurs in blank + w + blank.
#pragma once

#include <string>
#include <string_view>

namespace vbl {

enum class PatternKind {
  kExact = 0,   // blank + term + blank
  kSuffix = 1,  // "*" + stem: stem + blank
  kPrefix = 2,  // stem + "*": blank + stem
  kInfix = 3,   // "*" + stem + "*": stem
  kNone = 4,    // stars inside the term, or nothing but stars: matches no word
};

struct Pattern {
  PatternKind kind = PatternKind::kNone;
  std::string stem;     // the term without its stars
  std::string pattern;  // what is looked for in blank + word + blank

  // Where the stem starts inside an occurrence of the pattern: after the
  // leading blank of exact and prefix patterns.
  size_t StemOffset() const {
    return kind == PatternKind::kExact || kind == PatternKind::kPrefix ? 1 : 0;
  }
  // True when the pattern can be looked for in a text at all.
  bool CanMatch() const { return kind != PatternKind::kNone; }

  // True when the word (which holds no blank, as every word of a word list)
  // matches: byte for byte, case-sensitive.
  bool MatchesWord(std::string_view word) const;

  // The first position at or after `from` where the pattern occurs in
  // `text`, or npos: the answer of text.find(pattern, from), found faster in
  // short texts.
  size_t FindIn(std::string_view text, size_t from = 0) const;
};

Pattern MakePattern(std::string_view term);

}  // namespace vbl
