/*
 * Holds the excluded words in one sorted vector, which every lookup searches by halves, so
 * insertions all go through Add to keep the order. The vector is filled either from a version's
 * word list, by expanding the terms and then pruning by the positive stems, or from verse texts,
 * where both tests are made on each word at once.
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
      // Leaves the word loop only; the next term is still expanded.
      if (p.kind == PatternKind::kExact) break;
    }
  }
}

void ExcludedWords::PruneExcluded(const std::vector<std::string>& positiveTerms) {
  std::vector<std::string> stems;
  for (const std::string& term : positiveTerms) stems.push_back(MakePattern(term).stem);
  // Erasing keeps the order of the remaining entries, so the list stays sorted.
  std::erase_if(m_words, [&stems](const std::string& word) {
    return std::none_of(stems.begin(), stems.end(), [&word](const std::string& stem) {
      return word.find(stem) != std::string::npos;
    });
  });
}

bool ExcludedWords::IsExcluded(std::string_view word) const {
  return std::binary_search(m_words.begin(), m_words.end(), word, std::less<>());
}

void ExcludedWords::ExcludeInText(char* text, size_t size, const std::vector<Pattern>& excludedTerms,
                                  const std::vector<std::string>& positiveStems, bool mask) {
  for (size_t i = 0; i < size;) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < size && text[end] != ' ') ++end;
    const std::string_view word(text + i, end - i);
    // A word added from an earlier text is found here, without trying the patterns again.
    bool excluded = IsExcluded(word);
    if (!excluded) {
      const auto matches = [word](const Pattern& p) { return p.CanMatch() && p.MatchesWord(word); };
      const auto holds = [word](const std::string& stem) { return word.find(stem) != std::string_view::npos; };
      // With "lov*" excluded and the positive stem "love", "loved" is excluded but "loving" is
      // not, as it lacks the stem.
      excluded = std::any_of(excludedTerms.begin(), excludedTerms.end(), matches) &&
                 std::any_of(positiveStems.begin(), positiveStems.end(), holds);
      // Copied before masking, since `word` views the bytes that the stars overwrite.
      if (excluded) Add(std::string(word));
    }
    if (excluded && mask) std::fill(text + i, text + end, '*');
    i = end;
  }
}

}  // namespace vbl
