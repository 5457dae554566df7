// Highlights and labels in CSV: a header row
// "reference,text,label,colour,map,words,version" and one row per label of a
// mark (the label's colour beside it) and one for its highlight (label
// empty, the highlight's colour). The reference names the verse in the
// mark's own map (`map`, 0 when the column is missing), as ReferenceNaming
// writes it; `words` is "FIRST-LAST" or empty, `version` the short name a
// run of words was marked in. `text` is the verse's text, for people; an
// import does not read it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/exchange/referencenaming.h"
#include "core/maps/versemaps.h"
#include "core/marks/markset.h"

namespace vbl {

// The text of the verse a mark is on, for the text column; may be empty.
using MarkedVerseText = std::function<std::string(const VerseMark&)>;

std::string ExportMarksCsv(const MarkSet& marks, const VerseMaps& maps, const ReferenceNaming& naming,
                           const MarkedVerseText& verseText = {});

struct ReadMarks {
  MarkSet marks;
  int unmappable = 0;  // rows whose reference or map the data does not have
};

// The marks of an exported CSV `text`. Throws VblError (kCorruption) naming
// `fileName` without the header row, for text that is not UTF-8, or a row
// whose colour or words do not read.
ReadMarks ReadMarksCsv(std::string_view text, const VerseMaps& maps, const ReferenceNaming& naming,
                       const std::string& fileName);

// Highlights and labels in Markdown, for people first:
//   # Highlights and labels
//
//   - label #3366ff Faith          every label, its colour and name
//
//   ## John 3:16                   a mark, the reference in the mark's map
//
//   - highlight #ffee00            its highlight, if any
//   - label Faith                  each of its labels
//   - words 2-5 WEB                a run of words and the version it is in
//   - map 1                        the map, when not 0
//
//   > For God so loved ...         the verse's text; an import passes it by
// In a label's name a backslash and a line end are written as a backslash
// before a backslash and as a backslash and n.
std::string ExportMarksMarkdown(const MarkSet& marks, const VerseMaps& maps, const ReferenceNaming& naming,
                                const MarkedVerseText& verseText = {}, const std::string& title = "Highlights and labels");
// The marks of an exported Markdown `text`; a label a mark names that the
// list above lacks gets NewLabelColour. Throws VblError (kCorruption) naming
// `fileName` and the line for text that is not UTF-8 or an item whose
// colour, words or map do not read.
ReadMarks ReadMarksMarkdown(std::string_view text, const VerseMaps& maps, const ReferenceNaming& naming,
                            const std::string& fileName);

// Merges `incoming` into `marks` as MarkSet::Merge does, its unmappable rows
// counted in.
MergeReport MergeMarks(MarkSet& marks, const ReadMarks& incoming, const VerseMaps& maps);

}  // namespace vbl
