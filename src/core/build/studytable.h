// The study table is the text form of a study layer, what `vbl build bible
// --study` reads and `vbl export study` writes. One line per item,
// tab-separated, the verse first (books numbered as the map numbers them):
//   book  chapter  verse  h  heading
//   book  chapter  verse  w  start  end  strong's numbers  morphology  [lemma]
//   book  chapter  verse  n  at  footnote text
//   book  chapter  verse  x  at  cross-reference targets
//   book  chapter  verse  j  start  end
// Positions are byte offsets into the verse's UTF-8 text (a word is
// [start, end), a note's marker follows byte `at`); numbers and codes are
// blank-separated, as the study layer keeps them (docs/formats/module.md).
// Items of one verse keep their order; verses may come in any order.
#pragma once

#include <string>

#include "core/build/biblebuilder.h"
#include "core/build/sourcelines.h"
#include "core/maps/versemap.h"

namespace vbl {

// Throws VblError naming the file and line for a malformed line, an unknown
// kind, a verse the map lacks and a word that ends before it starts.
VerseStudies ReadStudyTable(const SourceLines& source, const VerseMap& map);

// The table of `studies` (by verse number of `map`, UTF-8 positions and texts).
// Tabs and line breaks inside texts become blanks.
std::string WriteStudyTable(const VerseStudies& studies, const VerseMap& map);

}  // namespace vbl
