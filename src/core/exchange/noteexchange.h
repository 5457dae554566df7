// Notes out of a note set and into one, in open forms: CSV (a header row
// "reference,text", one note a record), Markdown (a "## reference" heading
// above each note) and OSIS (a <note osisRef="..."> per verse). References
// name verses of map 0, the map of note sets, as ReferenceNaming writes them.
// Exported text is UTF-8, whatever the set stores.
//
// An import merges and never overwrites: a note already there stays, an
// incoming note it already holds is skipped, another one is added after it
// with a blank line between. It is saved as one change, and the NoteUndo it
// returns takes it back as one.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/codepage.h"
#include "core/base/filesink.h"
#include "core/exchange/referencenaming.h"
#include "core/marks/markset.h"
#include "core/notes/notestore.h"

namespace vbl {

enum class ExchangeFormat { kCsv, kMarkdown, kOsis };

// The format a name gives ("csv", "md" or "markdown", "osis"), or the one a
// file's extension gives (".csv", ".md", ".xml", ".osis"); nothing for others.
std::optional<ExchangeFormat> ExchangeFormatNamed(std::string_view name);
std::optional<ExchangeFormat> ExchangeFormatOfFile(const std::string& fileName);

// A note as an exported file gives it: the verse of map 0 and UTF-8 text,
// lines ended by LF.
struct ExchangedNote {
  int verse = 0;
  std::string text;
  friend bool operator==(const ExchangedNote&, const ExchangedNote&) = default;
};

struct ReadNotes {
  std::vector<ExchangedNote> notes;  // in the file's order
  int unmappable = 0;                // entries whose reference names no verse of map 0
};

// Every note of `store` (the set's own encoding read with `codePage`) in
// `format`, in verse order; `title` names the set in Markdown and OSIS.
std::string ExportNotes(const NoteStore& store, ExchangeFormat format, const VerseMap& map0,
                        const ReferenceNaming& naming, const CodePage& codePage, const std::string& title);

// The notes of an exported file's `text`. Throws VblError (kCorruption)
// naming `fileName` when it is not of the format (a CSV without the header
// row, an OSIS file without notes, text that is not UTF-8).
ReadNotes ReadExportedNotes(std::string_view text, ExchangeFormat format, const VerseMap& map0,
                            const ReferenceNaming& naming, const std::string& fileName);

// What an import changed, to take it back: every note it touched as it was.
struct NoteUndo {
  std::map<int, std::string> previous;  // stored text before the import
};

struct NoteImportReport {
  MergeReport counts;
  NoteUndo undo;
};

// Merges `incoming` into `store` (see above) and saves the set once, when
// anything changed; `unmappable` is counted in. Throws VblError as
// NoteStore::SaveNotes does; then the set is as it was.
NoteImportReport MergeNotes(NoteStore& store, const ReadNotes& incoming, const CodePage& codePage,
                            FileSink& sink = FileSink::System());
// Gives every note `undo` names its text from before the import, in one save.
void UndoNoteImport(NoteStore& store, const NoteUndo& undo, FileSink& sink = FileSink::System());

}  // namespace vbl
