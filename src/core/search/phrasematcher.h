// PhraseMatcher finds a phrase (its words, each of which may carry stars) in
// the words of a verse. SplitWords cuts a text into such words.
#pragma once

#include <string_view>
#include <vector>

#include "core/search/excludedwords.h"
#include "core/search/makepattern.h"

namespace vbl {

// The words of `s`, cut at every blank: two blanks in a row give an empty
// word. A word equal to an entry of `excluded` becomes the empty word. The
// views point into `s` and live as long as it does.
std::vector<std::string_view> SplitWords(std::string_view s, const ExcludedWords& excluded);

class PhraseMatcher final {
 public:
  explicit PhraseMatcher(const std::vector<std::string_view>& phraseWords);

  // The verse word positions where an occurrence starts, ascending. The last
  // word of one occurrence can start the next: "a a" occurs twice in "a a a".
  std::vector<size_t> Occurrences(const std::vector<std::string_view>& verseWords) const;
  // CountPhrase: the number of occurrences.
  int Count(const std::vector<std::string_view>& verseWords) const {
    return int(Occurrences(verseWords).size());
  }
  size_t WordCount() const { return m_words.size(); }

 private:
  struct Word {
    bool empty;  // an excluded phrase word: matches only an empty verse word
    Pattern pattern;
  };
  bool Matches(const Word& w, std::string_view verseWord) const {
    return w.empty ? verseWord.empty() : w.pattern.MatchesWord(verseWord);
  }
  std::vector<Word> m_words;
};

}  // namespace vbl
