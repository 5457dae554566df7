// VerseStudy is what a study module carries for one verse beyond its text:
// the tagged words (Strong's numbers, morphology codes), footnotes, cross-
// references, the headings above the verse and the spans spoken by Jesus.
// Positions are byte offsets into the verse text as the module stores it;
// the texts (headings, notes, numbers, codes, lemmas) are UTF-8 whatever the
// verse texts' encoding, so that a footnote quoting Hebrew keeps it in a
// code-page version too.
//
// The stored form (SerializeStudyLayer, read by StudyLayer) is described in
// docs/formats/module.md, "Study layer".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vbl {

struct StudyWord {
  uint16_t start = 0, end = 0;  // the word's bytes in the verse text
  std::string strongs;          // numbers as written, blank-separated ("G3588 G26")
  std::string morph;            // codes as written, blank-separated ("N-NSF")
  std::string lemma = {};       // the dictionary form, where the source gives one ("ἀγάπη")
  bool operator==(const StudyWord&) const = default;
};

// A footnote or a cross-reference: a marker after byte `at` of the verse text.
struct StudyNote {
  uint16_t at = 0;
  std::string text;  // a footnote's text; a cross-reference's targets, "; "-separated
  bool operator==(const StudyNote&) const = default;
};

struct StudySpan {
  uint16_t start = 0, end = 0;
  bool operator==(const StudySpan&) const = default;
};

struct VerseStudy {
  std::vector<std::string> headings;  // above the verse, in order
  std::vector<StudyWord> words;
  std::vector<StudyNote> footnotes;
  std::vector<StudyNote> crossReferences;
  std::vector<StudySpan> wordsOfChrist;
  bool empty() const {
    return headings.empty() && words.empty() && footnotes.empty() && crossReferences.empty() &&
           wordsOfChrist.empty();
  }
  bool operator==(const VerseStudy&) const = default;
};

}  // namespace vbl
