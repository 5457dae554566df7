/*
 * Collects the requested parts of a verse's study layer as bracketed pieces, each with an offset
 * into the stored text, then sorts them and writes the text out with the pieces in between.
 * Offsets count stored bytes, so the text is cut first and each stretch goes through the codec on
 * its own. The pieces themselves are appended without conversion.
 */
#include "core/study/inlinestudy.h"

#include <algorithm>

#include "core/study/strongsnumber.h"

namespace vbl {
namespace {

struct Insertion {
  size_t at;
  int order;  // at one place: a word's tags before a note's marker
  std::string text;
};

// Doubled blanks leave no gap in the result, and a number CanonicalStrongsNumber gives nothing for
// is kept as written.
std::string CanonicalNumbers(std::string_view numbers) {
  std::string out;
  for (size_t start = 0; start < numbers.size();) {
    size_t end = numbers.find(' ', start);
    if (end == std::string_view::npos) end = numbers.size();
    const std::string_view number = numbers.substr(start, end - start);
    start = end + 1;
    if (number.empty()) continue;
    if (!out.empty()) out += ' ';
    out += CanonicalStrongsNumber(number).value_or(std::string(number));
  }
  return out;
}

}  // namespace

std::string InlineStudyText(std::string_view storedText, const VerseStudy& study, const StudyShown& shown,
                            const TextCodec& codec) {
  std::vector<Insertion> insertions;
  if (shown.strongs || shown.morphology) {
    for (const StudyWord& word : study.words) {
      std::string tags;
      if (shown.strongs) tags = CanonicalNumbers(word.strongs);
      if (shown.morphology && !word.morph.empty()) tags += (tags.empty() ? "" : " ") + word.morph;
      if (!tags.empty()) insertions.push_back({word.end, 0, "[" + tags + "]"});
    }
  }
  if (shown.footnotes) {
    for (const StudyNote& note : study.footnotes) insertions.push_back({note.at, 1, "[note: " + note.text + "]"});
  }
  if (shown.crossReferences) {
    for (const StudyNote& note : study.crossReferences) {
      insertions.push_back({note.at, 2, "[see: " + note.text + "]"});
    }
  }
  // The copying below only moves forward, so places must ascend; stability keeps pieces of equal
  // place and order in the study's own sequence.
  std::stable_sort(insertions.begin(), insertions.end(), [](const Insertion& a, const Insertion& b) {
    return a.at != b.at ? a.at < b.at : a.order < b.order;
  });
  std::string out;
  size_t done = 0;
  for (const Insertion& insertion : insertions) {
    const size_t at = std::min(insertion.at, storedText.size());
    // Clamping keeps both substr calls within the text.
    if (at > done) {
      out += codec.ToUtf8(storedText.substr(done, at - done));
      done = at;
    }
    out += insertion.text;
  }
  out += codec.ToUtf8(storedText.substr(done));
  return out;
}

std::vector<std::string> StudyHeadings(const VerseStudy& study, const StudyShown& shown) {
  return shown.headings ? study.headings : std::vector<std::string>();
}

}  // namespace vbl
