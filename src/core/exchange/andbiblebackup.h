// What an AndBible backup holds of the user's own, read for an import. The
// backup is a zip archive of SQLite databases; the one with the bookmarks
// has, in one schema or the other of AndBible's versions:
//   BibleBookmark or Bookmark (id, kjvOrdinalStart, kjvOrdinalEnd, notes)
//   Label (id, name, color: a 32-bit ARGB integer)
//   BibleBookmarkToLabel or BookmarkToLabel (bookmarkId, labelId)
//   BibleBookmarkNotes (bookmarkId, notes), where notes are not a column
// Ordinals are JSword's (kjvordinal.h). Every verse of a bookmark becomes a
// mark (map 0) with its labels ("AndBible" when it has none; AndBible's own
// labels, named "__...__", are left out), and its notes a note on its first
// verse.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/exchange/markexchange.h"
#include "core/exchange/noteexchange.h"

namespace vbl {

constexpr std::string_view kAndBibleLabel = "AndBible";

struct AndBibleBackup {
  ReadMarks marks;
  ReadNotes notes;
};

// Whether `fileName` is named as AndBible names its backups (.abbak) or as
// a zip archive.
bool IsAndBibleBackupName(std::string_view fileName);

// Reads the backup `path`. Throws VblError (kNotFound; kCorruption when it
// is no zip archive or none of its databases has bookmarks).
AndBibleBackup ReadAndBibleBackup(const std::filesystem::path& path, const VerseMap& map0);

}  // namespace vbl
