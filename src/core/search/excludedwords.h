// ExcludedWords is a results window's excluded-word list: the words of the
// searched version that match an excluded term ("~ love") and contain the
// stem of a positive term, so that a positive term never picks them up.
// Entries are kept sorted by byte value and without duplicates.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/search/makepattern.h"

namespace vbl {

class BibleVersion;

class ExcludedWords final {
 public:
  ExcludedWords() = default;
  explicit ExcludedWords(std::vector<std::string> words);

  // Adds every word of the version's word list that matches an excluded
  // term; an exact term adds only its first matching word.
  void ExpandExcluded(const std::vector<std::string>& excludedTerms, const BibleVersion& version);
  // Keeps only the entries that contain the stem of at least one positive
  // term; with no positive terms the list ends empty.
  void PruneExcluded(const std::vector<std::string>& positiveTerms);
  // True when `word` equals an entry byte for byte.
  bool IsExcluded(std::string_view word) const;

  // The word list of a version searched with exact marks holds its words
  // without marks, so it cannot tell an excluded word from one that differs
  // only in its marks: the excluded words are then found in the verse texts.
  // Adds every word of `text` (a normalised text, words between blanks) that
  // matches one of `excludedTerms` and contains one of `positiveStems`
  // (the stems of the positive terms); with `mask` every excluded word of `text` is then
  // overwritten with "*"s, as the search loop masks them.
  void ExcludeInText(char* text, size_t size, const std::vector<Pattern>& excludedTerms,
                     const std::vector<std::string>& positiveStems, bool mask);

  // Sorted insert; a duplicate is ignored.
  void Add(std::string word);
  void Clear() { m_words.clear(); }
  bool Empty() const { return m_words.empty(); }
  const std::vector<std::string>& Words() const { return m_words; }

  friend bool operator==(const ExcludedWords&, const ExcludedWords&) = default;

 private:
  std::vector<std::string> m_words;
};

}  // namespace vbl
