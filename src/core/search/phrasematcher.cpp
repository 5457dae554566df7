/*
 * Splits text into a list of words and slides a phrase's word patterns along such a list,
 * reporting the word index, not the byte offset, where a match begins.
 */
#include "core/search/phrasematcher.h"

namespace vbl {

std::vector<std::string_view> SplitWords(std::string_view s, const ExcludedWords& excluded) {
  std::vector<std::string_view> words;
  size_t start = 0;
  for (size_t i = 0; i <= s.size(); ++i) {
    if (i < s.size() && s[i] != ' ') continue;
    std::string_view word = s.substr(start, i - start);
    // An excluded word stays as an empty view, so the words after it keep their positions; doubled
    // blanks give one too.
    if (!word.empty() && excluded.IsExcluded(word)) word = s.substr(start, 0);
    words.push_back(word);
    start = i + 1;
  }
  return words;
}

PhraseMatcher::PhraseMatcher(const std::vector<std::string_view>& phraseWords) {
  for (std::string_view w : phraseWords) m_words.push_back({w.empty(), MakePattern(w)});
}

std::vector<size_t> PhraseMatcher::Occurrences(const std::vector<std::string_view>& verseWords) const {
  std::vector<size_t> found;
  const size_t m = m_words.size();
  const size_t n = verseWords.size();
  // Returning when n < m also keeps the unsigned n - m below from wrapping.
  if (m == 0 || n < m) return found;
  size_t pos = 0;
  while (pos <= n - m) {
    size_t i = 0;
    while (i < m && Matches(m_words[i], verseWords[pos + i])) ++i;
    if (i == m) {
      found.push_back(pos);
      // The last word of a match may start the next; a one-word phrase moves on.
      pos += m > 1 ? m - 1 : 1;
    } else {
      ++pos;
    }
  }
  return found;
}

}  // namespace vbl
