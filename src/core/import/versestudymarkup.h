// ReadVerseStudy finds in the raw OSIS entry of one verse what a study
// module carries beyond the text ConvertVerseMarkup makes of it: the words
// tagged with Strong's numbers and morphology (<w lemma= morph=>), footnotes
// (<note>), cross-references (<note type="crossReference"> and the osisRef
// of its <reference>s), headings (<title>s that are not a Psalm's canonical
// title) and the words of Christ (<q who="Jesus">, also as milestones that
// run over several verses).
//
// Positions are placed in the converted verse text by counting its letters:
// every character but blanks and the brackets, which the conversion moves,
// adds or drops, while it keeps every other character of the text in order.
// Everything is UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "core/import/versemarkup.h"
#include "core/study/versestudy.h"

namespace vbl {

// What stays open from one verse to the next: a quotation of Jesus begun
// with a milestone.
struct StudyCarry {
  bool inWordsOfChrist = false;
};

// The study of `raw` whose converted text is `text`, with `lettersBefore`
// letters of converted text before the entry's own (a chapter's opening text
// put in front of verse 1). Markups other than OSIS give an empty study.
VerseStudy ReadVerseStudy(std::string_view raw, SourceMarkup markup, const std::string& text,
                          StudyCarry& carry, size_t lettersBefore = 0);

// The letters of `text` (as counted above).
size_t CountLetters(std::string_view text);

}  // namespace vbl
