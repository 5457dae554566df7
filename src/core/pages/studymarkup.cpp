/*
 * Translates a verse's study data, placed by byte offsets in the stored text, into places counted
 * in the text as shown. MarkUpStudy() builds one table with ShownColumns() and looks the positions
 * of words, notes and spans up in it, so that they agree with each other. Additions are collected
 * kind by kind and then sorted by place.
 */
#include "core/pages/studymarkup.h"

#include <algorithm>

#include "core/study/strongsnumber.h"

namespace vbl {
namespace {

// UTF-16 units a UTF-8 byte starts: a lead byte of a 4-byte form stands for
// a surrogate pair, a continuation byte for nothing.
int Utf16UnitsOf(unsigned char byte) {
  // Continuation bytes have the form 10xxxxxx. A 2-byte character thus counts 1 + 0, and a 4-byte
  // one 2 + 0 + 0 + 0.
  if ((byte & 0xC0) == 0x80) return 0;
  return byte >= 0xF0 ? 2 : 1;
}

}  // namespace

std::vector<int> ShownColumns(std::string_view text, TextEncoding encoding) {
  // One entry more than there are bytes, so that the end offset can be looked up too.
  std::vector<int> columns(text.size() + 1);
  int column = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Stored before the bracket test, so a bracket shares the place of what follows it: the
    // offsets of "a[b]" get 0, 1, 1, 2 and the end 2.
    columns[i] = column;
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '[' || byte == ']') continue;
    column += encoding == TextEncoding::kUtf8 ? Utf16UnitsOf(byte) : 1;
  }
  columns[text.size()] = column;
  return columns;
}

std::string FootnoteMarker(int index) {
  std::string marker;
  // The letters are digits from 1 to 26 without a zero, hence the n - 1 in both places. For index
  // 27, n = 28 gives "b" (27 % 26 = 1), then n = 27 / 26 = 1 puts "a" in front: "ab".
  for (int n = index + 1; n > 0; n = (n - 1) / 26) marker.insert(marker.begin(), char('a' + (n - 1) % 26));
  return marker;
}

std::string ShownStrongsNumbers(std::string_view numbers) {
  std::string shown;
  for (size_t start = 0; start < numbers.size();) {
    size_t end = numbers.find(' ', start);
    if (end == std::string_view::npos) end = numbers.size();
    const std::string_view written = numbers.substr(start, end - start);
    // Two blanks in a row give an empty piece, which must not add a blank of its own.
    if (!written.empty()) {
      if (!shown.empty()) shown += ' ';
      shown += CanonicalStrongsNumber(written).value_or(std::string(written));
    }
    start = end + 1;
  }
  return shown;
}

StudyMarkup MarkUpStudy(std::string_view text, TextEncoding encoding, const CodePage& codePage, const VerseStudy& study,
                        const StudyOptions& options) {
  StudyMarkup markup;
  if (study.empty() || !options.AnyShown()) return markup;
  const TextCodec codec(encoding, codePage);
  const std::vector<int> columns = ShownColumns(text, encoding);
  const auto column = [&](uint16_t at) { return columns[std::min<size_t>(at, text.size())]; };
  if (options.headings) {
    // A study's texts are UTF-8 in every version, the verse text's encoding aside.
    markup.headings = study.headings;
  }
  // Additions at one place show in the order of the lists below: a word's
  // numbers, then its codes, then the notes that follow it.
  for (size_t w = 0; w < study.words.size(); ++w) {
    const StudyWord& word = study.words[w];
    if (word.end < word.start) continue;
    const StudyMarkup::Run run{column(word.start), column(word.end), int(w)};
    // Compared in shown places, not bytes: a word that covers nothing but a bracket gets no run,
    // though its numbers are still added below.
    if (options.WordStudy() && run.end > run.start) markup.taggedWords.push_back(run);
    if (options.strongsNumbers && !word.strongs.empty()) {
      markup.additions.push_back({run.end, StudyMarkup::Kind::kStrongsNumbers, ShownStrongsNumbers(word.strongs), int(w)});
    }
    if (options.morphology && !word.morph.empty()) {
      markup.additions.push_back({run.end, StudyMarkup::Kind::kMorphology, codec.ToUtf8(word.morph), int(w)});
    }
  }
  if (options.footnotes) {
    for (size_t n = 0; n < study.footnotes.size(); ++n) {
      markup.additions.push_back(
          {column(study.footnotes[n].at), StudyMarkup::Kind::kFootnote, FootnoteMarker(int(n)), int(n)});
    }
  }
  if (options.crossReferences) {
    for (size_t x = 0; x < study.crossReferences.size(); ++x) {
      markup.additions.push_back({column(study.crossReferences[x].at), StudyMarkup::Kind::kCrossReference,
                                  std::string(kCrossReferenceMarker), int(x)});
    }
  }
  // The sort has to be stable; a plain one could put a note in front of the numbers of the word at
  // the same place.
  std::stable_sort(markup.additions.begin(), markup.additions.end(),
                   [](const StudyMarkup::Addition& a, const StudyMarkup::Addition& b) { return a.at < b.at; });
  if (options.wordsOfChrist) {
    for (const StudySpan& span : study.wordsOfChrist) {
      if (span.end <= span.start) continue;
      markup.wordsOfChrist.push_back({column(span.start), column(span.end), -1});
    }
  }
  return markup;
}

}  // namespace vbl
