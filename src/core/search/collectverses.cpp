/*
 * Turns each term into a byte map over verse indices: the term's pattern is tried on the word
 * list, and the postings of each matching, non-excluded word set their slots.
 */
#include "core/search/collectverses.h"

#include "core/modules/bibleversion.h"
#include "core/search/makepattern.h"

namespace vbl {

std::vector<VerseMarks> CollectVerses(const std::vector<std::string>& terms, const BibleVersion& version,
                                      const ExcludedWords& excluded, VerseRange range) {
  const std::vector<std::string_view>& words = version.Words();
  const PostingArray postings = version.Postings();
  std::vector<VerseMarks> marks;
  marks.reserve(terms.size());
  for (const std::string& term : terms) {
    // Added before the CanMatch test, so a term that matches nothing still has its all-zero slot
    // list and marks stay parallel to terms.
    VerseMarks& m = marks.emplace_back(size_t(version.VerseCount()), 0);
    const Pattern p = MakePattern(term);
    if (!p.CanMatch()) continue;
    for (size_t j = 0; j < words.size(); ++j) {
      if (!p.MatchesWord(words[j]) || excluded.IsExcluded(words[j])) continue;
      const PostingRange r = version.PostingRangeOf(int(j));
      for (uint32_t k = r.begin; k < r.end && k < postings.size(); ++k) {
        const int v = postings[k];
        // Set rather than counted: CombineAndCount searches for the byte 1, also when several
        // words mark one verse.
        if (range.Contains(v) && v < int(m.size())) m[size_t(v)] = 1;
      }
      if (p.kind == PatternKind::kExact) break;
    }
  }
  version.CheckUnchanged();  // the word list and postings were read in place
  return marks;
}

}  // namespace vbl
