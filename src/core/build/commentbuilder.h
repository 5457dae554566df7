// BuildComment writes a commentary module (*.dat, kind "comment") with the
// note-set body over a map: after the 364-byte header,
//   s1  int32 per verse of the map: start of its note relative to s2
//   s2  the notes in verse order, each its text and one 0 byte
// A verse without a note stores the 0 byte alone. Sections 3 to 5 are empty
// and start at the end of the file; map number and first verse number are 0.
//
// Source: one line per commented verse, tab-separated:
//   book <TAB> chapter <TAB> verse <TAB> text
// the text's line breaks written "\n"; they are stored as CR LF.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/build/builtmodule.h"
#include "core/build/modulenames.h"
#include "core/build/sourcelines.h"
#include "core/build/textencoder.h"
#include "core/maps/versemap.h"

namespace vbl {

// `verseCount` of the result is the number of notes written. Refuses, naming
// the line: a malformed line, a verse the map does not have, a verse given
// twice, an unknown escape, and whatever `encoder` refuses.
BuiltModule BuildComment(const SourceLines& source, const VerseMap& map, const ModuleNames& names,
                         TextEncoder& encoder);

// The verses each note of `source` covers, read from its headings: a line
// "Verses A-B" (or "Verse A") is a heading, and the last heading's B, when it
// lies past the note's verse in its chapter, ends the note's range (short of
// the next note). For the ranges file beside the module
// (core/notes/noteranges.h). REQUIRES: BuildComment accepted `source`.
std::vector<std::pair<int, int>> RangesOfHeadings(const SourceLines& source, const VerseMap& map);

// Whether `line` is such a heading; `last` gets its last verse.
bool IsVersesHeading(std::string_view line, int* last = nullptr);

// The writing half of BuildComment: the module of `notes` (code-page text by
// verse number of a map of `verseCount` verses) under `head` (its kind and
// names set). Throws VblError naming `fileName` for a module too large.
BuiltModule WriteComment(const std::map<int, std::string>& notes, int verseCount, ModuleHeader head,
                         const std::string& fileName);

}  // namespace vbl
