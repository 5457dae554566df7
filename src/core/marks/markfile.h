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

#include <cstdint>
#include <filesystem>
#include <optional>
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

// What a marks file was when this program last read or wrote it: a sync
// program that brings another machine's copy renames a new file over the
// name, so the file's identity, time and size tell a change.
struct MarksFileStamp {
  uint64_t device = 0, inode = 0, size = 0;
  int64_t modifiedNanoseconds = 0;
  bool exists = false;
  friend bool operator==(const MarksFileStamp&, const MarksFileStamp&) = default;
};
MarksFileStamp StampOfMarksFile(const std::filesystem::path& path);

// The user's marks as this program holds them, beside the file they live in.
struct MarksInFile {
  std::filesystem::path path;
  MarkSet base;          // the file's marks when last read or written here
  MarksFileStamp stamp;  // ... and the file then

  // Reads `path` (LoadMarks), as base and stamp.
  static MarksInFile Load(const std::filesystem::path& path);
  bool ChangedOnDisk() const { return StampOfMarksFile(path) != stamp; }
  // Saves `marks`; when the file changed since, the other side's changes
  // are merged in first (MergeMarkChanges). Returns what was saved, which
  // becomes the base. Throws as LoadMarks and SaveMarks do; then nothing
  // here changes.
  MarkSet Save(const MarkSet& marks, FileSink& sink = FileSink::System());
  // When the file changed on disk: the marks merged from the base, `marks`
  // (this side's) and the file's, saved back when they differ from the
  // file's; nothing when the file did not change.
  std::optional<MarkSet> TakeInChange(const MarkSet& marks, FileSink& sink = FileSink::System());
  // Takes in `copy`, a sync program's conflict copy of the file
  // (SyncConflictCopiesOf): with no base to tell a removal, every mark and
  // label of either side stays (MergeMarkChanges from an empty base), the
  // result saved as Save does; then the copy is removed. Returns what was
  // saved. Throws as LoadMarks does for the copy (it then stays where it is)
  // and as Save does.
  MarkSet TakeInConflictCopy(const std::filesystem::path& copy, const MarkSet& marks,
                             FileSink& sink = FileSink::System());
};

}  // namespace vbl
