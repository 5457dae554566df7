#include "core/search/combineandcount.h"

#include <cstring>

#include "core/modules/bibleversion.h"
#include "core/search/makepattern.h"
#include "core/search/normalisetext.h"
#include "core/search/phrasematcher.h"

namespace vbl {
namespace {

// A run of candidates read in one go: gaps of up to kRunGap verses are read
// along, and a run spans at most kRunLength verses (some 20 KB of text).
constexpr size_t kRunGap = 4;
constexpr size_t kRunLength = 128;

// Overwrites every blank-delimited occurrence of each excluded word in `t`
// with stars, so no term counts it.
void MaskExcluded(std::string& t, const ExcludedWords& excluded) {
  for (const std::string& e : excluded.Words()) {
    const Pattern needle{PatternKind::kExact, e, " " + e + " "};
    for (size_t at = needle.FindIn(t); at != std::string::npos; at = needle.FindIn(t, at + 1)) {
      t.replace(at + 1, e.size(), e.size(), '*');
    }
  }
}

// Counts the occurrences of `p` in `t`, starring each found stem so that a
// later (shorter) term does not count it again.
int CountAndMask(std::string& t, const Pattern& p) {
  int count = 0;
  for (size_t at = p.FindIn(t); at != std::string::npos; at = p.FindIn(t, at + 1)) {
    ++count;
    t.replace(at + p.StemOffset(), p.stem.size(), p.stem.size(), '*');
  }
  return count;
}

}  // namespace

SearchCounts CombineAndCount(SearchMode mode, std::vector<VerseMarks> marks,
                             const std::vector<std::string>& terms,
                             const std::vector<uint16_t>* withinHits, const BibleVersion& version,
                             const CodePage& codePage, SearchState& state) {
  SearchCounts counts;
  if (marks.empty() || terms.empty()) return counts;
  const size_t verseCount = size_t(version.VerseCount());

  // Slot by slot over whole lists (the loops vectorise); a list of another
  // length is first brought to the version's.
  for (VerseMarks& m : marks) m.resize(verseCount, 0);
  VerseMarks result = std::move(marks[0]);
  for (size_t i = 1; i < marks.size(); ++i) {
    const uint8_t* const m = marks[i].data();
    uint8_t* const r = result.data();
    if (mode == SearchMode::kAnyWord) {
      for (size_t v = 0; v < verseCount; ++v) r[v] |= m[v];
    } else {
      for (size_t v = 0; v < verseCount; ++v) r[v] &= m[v];
    }
    VerseMarks().swap(marks[i]);
  }

  if (withinHits) {
    VerseMarks within(verseCount, 0);
    for (uint16_t v : *withinHits) {
      if (v < verseCount) within[v] = 1;
    }
    for (size_t v = 0; v < verseCount; ++v) result[v] &= within[v];
  }

  const bool phrase = mode == SearchMode::kPhrase;
  const PhraseMatcher matcher(phrase ? SplitWords(state.highlightQuery, state.excluded)
                                     : std::vector<std::string_view>());
  std::vector<Pattern> patterns;
  if (!phrase) {
    for (const std::string& term : terms) patterns.push_back(MakePattern(term));
  }

  const SearchNormaliser normaliser(codePage.LowerTable());
  std::vector<uint16_t> hits;
  std::string t;
  std::vector<std::string_view> texts;
  const uint8_t* const marked = result.data();
  for (size_t v = 0; v < verseCount; ++v) {
    // Jump to the next marked slot.
    const void* next = std::memchr(marked + v, 1, verseCount - v);
    if (!next) break;
    v = size_t(static_cast<const uint8_t*>(next) - marked);
    // Candidates close together are read as one run of the file: one read
    // instead of one per verse, which is what common words cost most.
    size_t last = v;
    for (size_t next = v + 1; next < verseCount && next - last <= kRunGap && next - v < kRunLength; ++next) {
      if (result[next]) last = next;
    }
    version.ReadVerseTexts(version.FirstVerseNumber() + int(v), int(last - v + 1), texts);
    for (size_t k = v; k <= last; ++k) {
      if (!result[k]) continue;
      ++counts.versesRead;
      normaliser.NormaliseForSearch(t, texts[k - v]);
      if (phrase) {
        const std::string_view words(t.data() + 1, t.size() - 2);
        const int c = matcher.Count(SplitWords(words, state.excluded));
        if (c == 0) continue;
        counts.wordCount += c;
      } else {
        MaskExcluded(t, state.excluded);
        for (const Pattern& p : patterns) {
          if (p.CanMatch()) counts.wordCount += CountAndMask(t, p);
        }
      }
      hits.push_back(uint16_t(k));
    }
    v = last;
  }

  version.CheckUnchanged();  // the texts were read in place
  if (hits.empty()) return counts;
  counts.found = true;
  counts.verseCount = int(hits.size());
  state.terms = terms;
  state.hits = std::move(hits);
  return counts;
}

std::string CountsText(const SearchCounts& counts, std::string_view words, std::string_view verses) {
  std::string text = std::to_string(counts.wordCount);
  text += ' ';
  text += words;
  text += ", ";
  text += std::to_string(counts.verseCount);
  text += ' ';
  text += verses;
  text += ", ";
  return text;
}

}  // namespace vbl
