/*
 * Keeps a sorted, duplicate-free word list that Add alone extends, so IsExcluded can use a binary
 * search. ExpandExcluded fills it from the version's words, and PruneExcluded then narrows it to
 * entries related to the positive terms; pruning has to come after expanding to affect the new
 * entries.
 */
#include "core/search/excludedwords.h"

#include <algorithm>

#include "core/modules/bibleversion.h"
#include "core/search/makepattern.h"

namespace vbl {

ExcludedWords::ExcludedWords(std::vector<std::string> words) {
  for (std::string& w : words) Add(std::move(w));
}

void ExcludedWords::Add(std::string word) {
  const auto at = std::lower_bound(m_words.begin(), m_words.end(), word);
  if (at != m_words.end() && *at == word) return;
  m_words.insert(at, std::move(word));
}

void ExcludedWords::ExpandExcluded(const std::vector<std::string>& excludedTerms,
                                   const BibleVersion& version) {
  for (const std::string& term : excludedTerms) {
    const Pattern p = MakePattern(term);
    if (!p.CanMatch()) continue;
    for (const std::string_view word : version.Words()) {
      if (!p.MatchesWord(word)) continue;
      Add(std::string(word));
      if (p.kind == PatternKind::kExact) break;
    }
  }
}

void ExcludedWords::PruneExcluded(const std::vector<std::string>& positiveTerms) {
  std::vector<std::string> stems;
  for (const std::string& term : positiveTerms) stems.push_back(MakePattern(term).stem);
  // Containing the stem is enough, whatever the term's stars: for the positive term "love" the
  // entry "glove" stays, although the exact pattern would not match it.
  std::erase_if(m_words, [&stems](const std::string& word) {
    return std::none_of(stems.begin(), stems.end(), [&word](const std::string& stem) {
      return word.find(stem) != std::string::npos;
    });
  });
}

bool ExcludedWords::IsExcluded(std::string_view word) const {
  return std::binary_search(m_words.begin(), m_words.end(), word, std::less<>());
}

}  // namespace vbl
