/*
 * Turns a query word into a study term and finds the verses whose tagged words carry it.
 * ParseStudyTerm brings the term to its compared form once, and CarriesStudyTerm tests a single
 * word against it, for one study in WordsCarrying and for a whole range in FindStudyHits. That
 * search lets the number index narrow the verses where it can, then reads the word records to
 * learn which words match.
 */
#include "core/study/studysearch.h"

#include <algorithm>
#include <iterator>

#include "core/modules/bibleversion.h"
#include "core/search/unicodenormalise.h"
#include "core/study/strongsnumber.h"

namespace vbl {
namespace {

constexpr std::string_view kLemmaPrefix = "lemma:";

std::string FoldedLemma(std::string_view lemma) { return NormaliseUnicodeText(lemma, true, false); }

// Only `text` is lowered, so `prefix` must be given in lower case.
bool StartsWithCaseless(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (char(std::tolower(static_cast<unsigned char>(text[i]))) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<StudyTerm> ParseStudyTerm(std::string_view word) {
  if (StartsWithCaseless(word, kLemmaPrefix)) {
    std::string lemma = FoldedLemma(word.substr(kLemmaPrefix.size()));
    // A bare "lemma:" with nothing after it is no term.
    if (lemma.empty()) return std::nullopt;
    return StudyTerm{StudyTerm::Kind::kLemma, std::move(lemma)};
  }
  if (std::optional<std::string> number = CanonicalStrongsNumber(word)) {
    return StudyTerm{StudyTerm::Kind::kStrongs, std::move(*number)};
  }
  return std::nullopt;
}

bool CarriesStudyTerm(const StudyWordView& word, const StudyTerm& term) {
  if (term.kind == StudyTerm::Kind::kStrongs) return HoldsStrongsNumber(word.strongs, term.value);
  if (word.lemma.empty()) return false;
  // Most lemmas differ in their first bytes already; folding is for the rest.
  return word.lemma == term.value || FoldedLemma(word.lemma) == term.value;
}

std::vector<StudySpan> WordsCarrying(const VerseStudy& study, const StudyTerm& term) {
  std::vector<StudySpan> spans;
  for (const StudyWord& word : study.words) {
    if (CarriesStudyTerm({word.start, word.end, word.strongs, word.morph, word.lemma}, term)) {
      spans.push_back({word.start, word.end});
    }
  }
  return spans;
}

namespace {

// The verses the layer's number index gives for `terms` (every one or any
// one of them), or nothing when it cannot say: no index, or a lemma term.
std::optional<std::vector<int>> IndexedVerses(const StudyLayer& layer, const std::vector<StudyTerm>& terms,
                                              bool everyTerm) {
  if (!layer.HasNumberIndex()) return std::nullopt;
  // Unset until the first number term, which keeps "no number seen yet" apart from "no verse
  // left". With `everyTerm` and lemma terms alone it stays unset, and the caller scans the range.
  std::optional<std::vector<int>> verses;
  for (const StudyTerm& term : terms) {
    if (term.kind != StudyTerm::Kind::kStrongs) {
      if (everyTerm) continue;  // the numbers still bound the verses
      return std::nullopt;
    }
    // The key is dereferenced unchecked, so a kStrongs term must hold a canonical number, as
    // ParseStudyTerm gives it.
    const std::vector<int> own = layer.VersesWithNumber(*StrongsNumberKey(term.value));
    if (!verses) {
      verses = own;
      continue;
    }
    std::vector<int> joined;
    if (everyTerm) {
      // Both merges need ascending verse lists and give one back, which also keeps the hits in
      // verse order.
      std::set_intersection(verses->begin(), verses->end(), own.begin(), own.end(), std::back_inserter(joined));
    } else {
      std::set_union(verses->begin(), verses->end(), own.begin(), own.end(), std::back_inserter(joined));
    }
    *verses = std::move(joined);
  }
  return verses;
}

}  // namespace

std::vector<StudyHit> FindStudyHits(const BibleVersion& version, const std::vector<StudyTerm>& terms,
                                    VerseRange range, bool everyTerm) {
  std::vector<StudyHit> hits;
  if (!version.HasStudyLayer() || terms.empty()) return hits;
  const StudyLayer& layer = version.OpenedStudyLayer();
  // An open or oversized range is cut to the version's verses.
  const int low = std::max(range.low, 0);
  const int high = std::min(range.high, version.VerseCount() - 1);
  // These buffers are shared by all calls of `search`, which therefore clears them first.
  std::vector<bool> found(terms.size());
  std::vector<StudySpan> words;
  std::string why;
  const auto search = [&](int k) {
    words.clear();
    std::fill(found.begin(), found.end(), false);
    const bool sound = layer.VisitWords(k, [&](const StudyWordView& word) {
      bool carries = false;
      // No early exit here: one word may carry several terms, and each has to be marked in `found`
      // for the `everyTerm` test.
      for (size_t t = 0; t < terms.size(); ++t) {
        if (CarriesStudyTerm(word, terms[t])) found[t] = carries = true;
      }
      if (carries) words.push_back({word.start, word.end});
    }, why);
    if (!sound) version.ThrowStudyRecordError(why);
    if (!words.empty() && (!everyTerm || std::all_of(found.begin(), found.end(), [](bool f) { return f; }))) {
      hits.push_back({k, words});
    }
  };
  // The index names the candidate verses; the records say which words.
  if (const std::optional<std::vector<int>> candidates = IndexedVerses(layer, terms, everyTerm)) {
    for (const int k : *candidates) {
      if (k >= low && k <= high) search(k);
    }
    return hits;
  }
  for (int k = low; k <= high; ++k) search(k);
  return hits;
}

}  // namespace vbl
