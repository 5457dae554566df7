// CollectVerses finds the candidate verses of each positive term in the
// version's word index: every word of the word list that matches the term
// (and is not excluded) marks the verses of its posting list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/search/excludedwords.h"
#include "core/search/searchrange.h"

namespace vbl {

class BibleVersion;

// One slot per verse index of a version: 1 marked, 0 empty.
using VerseMarks = std::vector<uint8_t>;

// The marks of every term of `terms`, in the same order, limited to `range`.
// An exact term takes the postings of its first non-excluded matching word
// only. Throws VblError when the module's posting offsets cannot be read.
std::vector<VerseMarks> CollectVerses(const std::vector<std::string>& terms, const BibleVersion& version,
                                      const ExcludedWords& excluded, VerseRange range);

}  // namespace vbl
