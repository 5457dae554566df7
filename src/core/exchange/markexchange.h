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

// Merges `incoming` into `marks` as MarkSet::Merge does, its unmappable rows
// counted in.
MergeReport MergeMarks(MarkSet& marks, const ReadMarks& incoming, const VerseMaps& maps);

}  // namespace vbl
