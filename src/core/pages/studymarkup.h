// StudyMarkup says where a verse's study layer shows in a text window's page:
// the text the page adds after words and at note markers, the runs that take
// a colour or answer a hover, and the headings above the verse, each place
// counted in UTF-16 units of the verse text as the page shows it (after the
// verse-start marker: "[" and "]" of added words are not shown). A window
// inserts the additions after the page is loaded, so the verse texts, the
// page's rich text and the marks painted on it stay as they are.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/base/codepage.h"
#include "core/base/textcodec.h"
#include "core/settings/studyoptions.h"
#include "core/study/versestudy.h"

namespace vbl {

struct StudyMarkup {
  enum class Kind { kStrongsNumbers, kMorphology, kFootnote, kCrossReference };
  // Text shown at `at`: the word's numbers or codes after it, or a note's
  // marker. `item` is the index of the word in VerseStudy::words, or of the
  // note in footnotes or crossReferences.
  struct Addition {
    int at = 0;
    Kind kind = Kind::kFootnote;
    std::string text;  // UTF-8
    int item = 0;
    bool operator==(const Addition&) const = default;
  };
  struct Run {
    int start = 0, end = 0;
    int item = -1;  // the word's index in VerseStudy::words; -1 for words of Christ
    bool operator==(const Run&) const = default;
  };

  std::vector<std::string> headings;  // UTF-8, in order
  std::vector<Addition> additions;    // by `at`, in the order they show there
  std::vector<Run> taggedWords;       // when word study is on
  std::vector<Run> wordsOfChrist;
  bool empty() const { return headings.empty() && additions.empty() && taggedWords.empty() && wordsOfChrist.empty(); }
};

// The place on the page of every byte offset 0 .. text.size() of a verse text
// stored as `encoding`: UTF-16 units before it, "[" and "]" not counted.
std::vector<int> ShownColumns(std::string_view text, TextEncoding encoding);

// The markup of `study` over `text` (as stored, in `encoding`; the study's
// strings converted from `codePage` when the text is code page bytes) for
// what `options` shows. Positions past the text are put at its end; a run
// that ends before it starts is left out.
StudyMarkup MarkUpStudy(std::string_view text, TextEncoding encoding, const CodePage& codePage, const VerseStudy& study,
                        const StudyOptions& options);

// How a footnote's marker reads: "a" for the first of a verse, "b" ..., "z",
// then "aa", "ab", ...
std::string FootnoteMarker(int index);
// How a cross-reference's marker reads.
constexpr std::string_view kCrossReferenceMarker = "\xE2\x80\xA0";  // U+2020 dagger

// The Strong's numbers of a word as shown: each in its short form ("G26"),
// blank-separated; a number that is not one is shown as written.
std::string ShownStrongsNumbers(std::string_view numbers);

}  // namespace vbl
