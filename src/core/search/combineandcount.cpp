#include "core/search/combineandcount.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#include "core/modules/bibleversion.h"
#include "core/search/makepattern.h"
#include "core/search/normalisetext.h"
#include "core/search/patterncounter.h"
#include "core/search/phrasematcher.h"

namespace vbl {
namespace {

// A run of candidates read in one go: gaps of up to kRunGap verses are read
// along, and a run spans at most kRunLength verses (some 20 KB of text).
constexpr size_t kRunGap = 4;
constexpr size_t kRunLength = 128;

// Two blanks in a row: what only the seam between two padded verse texts
// holds, so that a needle without them finds in verses laid end to end
// exactly what it finds in each verse alone.
bool SpansSeams(std::string_view needle) { return needle.find("  ") != std::string_view::npos; }

// Overwrites every blank-delimited occurrence of each excluded word with
// stars, then counts the occurrences of the patterns one after the other,
// each starring the stems it found so that a later (shorter) term does not
// count them again.
int MaskAndCount(char* text, size_t size, const std::vector<PatternCounter>& excluded,
                 const std::vector<PatternCounter>& patterns) {
  for (const PatternCounter& e : excluded) e.Count(text, size, true);
  int count = 0;
  for (size_t i = 0; i < patterns.size(); ++i) {
    // The last pattern's stars would be read by nothing.
    count += patterns[i].Count(text, size, i + 1 < patterns.size());
  }
  return count;
}

// MaskAndCount for a verse whose candidacy came from words without marks:
// the count, or -1 when the verse is no hit (no term occurs, or in All
// words mode one of them does not).
int MaskCountAndMatch(char* text, size_t size, const std::vector<PatternCounter>& excluded,
                      const std::vector<PatternCounter>& patterns, bool all) {
  for (const PatternCounter& e : excluded) e.Count(text, size, true);
  int count = 0;
  bool each = true;
  for (size_t i = 0; i < patterns.size(); ++i) {
    const int c = patterns[i].Count(text, size, i + 1 < patterns.size());
    count += c;
    each &= c > 0;
  }
  return count > 0 && (each || !all) ? count : -1;
}

}  // namespace

SearchCounts CombineAndCount(SearchMode mode, std::vector<VerseMarks> marks,
                             const std::vector<std::string>& terms,
                             const std::vector<uint16_t>* withinHits, const BibleVersion& version,
                             const SearchTextForm& form, SearchState& state,
                             const std::vector<std::string>& excludedTerms) {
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
  std::vector<PatternCounter> excluded;
  std::vector<PatternCounter> patterns;
  // Without a phrase every candidate is a hit and only the sum of the counts
  // matters: the verses of a run are normalised end to end into one buffer
  // and each needle goes over it once, unless a needle could match across
  // the seam between two verses.
  bool joined = !phrase && !form.CandidatesNeedMatching();
  // Excluded words found in the texts (exact marks), or masked by the loop.
  std::vector<Pattern> excludedPatterns;
  std::vector<std::string> positiveStems;
  if (form.CandidatesNeedMatching()) {
    for (const std::string& e : excludedTerms) excludedPatterns.push_back(MakePattern(e));
    for (const std::string& term : terms) positiveStems.push_back(MakePattern(term).stem);
  }
  const bool excludeInText = form.CandidatesNeedMatching() && (!excludedPatterns.empty() || !state.excluded.Empty());
  if (!phrase) {
    for (const std::string& e : state.excluded.Words()) {
      if (excludeInText) break;
      excluded.emplace_back(Pattern{PatternKind::kExact, e, " " + e + " "});
      joined &= !SpansSeams(excluded.back().Of().pattern);
    }
    for (const std::string& term : terms) {
      Pattern p = MakePattern(term);
      if (!p.CanMatch()) continue;
      joined &= !SpansSeams(p.pattern);
      patterns.emplace_back(std::move(p));
    }
  }

  // 8-bit texts take the fast path of their code page.
  std::optional<SearchNormaliser> eightBit;
  if (!form.IsUtf8()) eightBit.emplace(form.Codec().Page());
  std::vector<uint16_t> hits;
  // Grown as needed, never cleared: the bytes are written before they are read.
  std::unique_ptr<char[]> buffer;
  size_t capacity = 0;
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
    size_t needed = 0;
    for (std::string_view text : texts) needed += form.RoomFor(text.size());
    if (needed > capacity) {
      capacity = std::max(needed, 2 * capacity);
      buffer = std::make_unique_for_overwrite<char[]>(capacity);
    }
    char* end = buffer.get();
    for (size_t k = v; k <= last; ++k) {
      if (!result[k]) continue;
      ++counts.versesRead;
      char* const start = joined ? end : buffer.get();
      end = eightBit ? eightBit->NormaliseInto(start, texts[k - v]) : form.NormaliseUtf8Into(start, texts[k - v]);
      if (excludeInText) {
        state.excluded.ExcludeInText(start, size_t(end - start), excludedPatterns, positiveStems, !phrase);
      }
      if (phrase) {
        const std::string_view words(start + 1, size_t(end - start) - 2);
        const int c = matcher.Count(SplitWords(words, state.excluded));
        if (c == 0) continue;
        counts.wordCount += c;
      } else if (form.CandidatesNeedMatching()) {
        const int c = MaskCountAndMatch(start, size_t(end - start), excluded, patterns,
                                        mode == SearchMode::kAllWords);
        if (c < 0) continue;
        counts.wordCount += c;
      } else if (!joined) {
        counts.wordCount += MaskAndCount(start, size_t(end - start), excluded, patterns);
      }
      hits.push_back(uint16_t(k));
    }
    if (joined) counts.wordCount += MaskAndCount(buffer.get(), size_t(end - buffer.get()), excluded, patterns);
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
