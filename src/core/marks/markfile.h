// MarkFile reads and writes the user's highlights and labels (a MarkSet) in
// their own file, UTF-8 text, one record a line, fields parted by a tab
// (prose in docs/formats/marks.md):
//   verbalumen marks 1
//   label  NAME  #rrggbb
//   mark   MAP  BOOK  CHAPTER  VERSE  WORDS  VERSION  COLOUR  LABEL...
// WORDS is "" (the whole verse) or "FIRST-LAST"; VERSION and COLOUR may be
// empty. A backslash, tab, CR or LF inside a field is written \\, \t, \r, \n.
//
// Saving writes the whole file to a temporary beside it, flushes it and
// renames it over the name, so the name always holds a whole file, the old or
// the new one; a folder-syncing program never sees a part.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/base/datadirectory.h"
#include "core/base/filesink.h"
#include "core/marks/markset.h"

namespace vbl {

constexpr std::string_view kMarksFileName = "marks.txt";
constexpr std::string_view kMarksFileHeader = "verbalumen marks 1";

// The file of the user's marks: in the user's module folder (the data
// directory when portable).
std::filesystem::path MarksFileOf(const DataLocations& locations);

// The text of `marks` in the file's format.
std::string SerializeMarks(const MarkSet& marks);
// Reads the text of a marks file. Throws VblError (kCorruption) naming
// `fileName` and the line for a text that is not one.
MarkSet ParseMarks(std::string_view text, const std::string& fileName);

// The marks in `path`; an empty set when there is no such file. Removes the
// temporaries that killed saves left beside it. Throws VblError as
// ParseMarks does, or kIo when it cannot be read.
MarkSet LoadMarks(const std::filesystem::path& path);
// Makes `marks` the content of `path` atomically (see above). Throws VblError
// (kIo) naming the path; the file then holds what it held.
void SaveMarks(const std::filesystem::path& path, const MarkSet& marks, FileSink& sink = FileSink::System());

}  // namespace vbl
