/*
 * Collects the user's bookmarks from the SQLite databases inside a zip backup and turns them into
 * verse marks, labels and notes. ReadAndBibleBackup unpacks the archive's members one after
 * another and hands those that begin with the SQLite signature to ReadDatabase, which adds to one
 * shared AndBibleBackup. Within a database the labels, their links and the separate notes are read
 * into maps first, because the closing loop over the bookmarks looks them up by id.
 */
#include "core/exchange/andbiblebackup.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "core/base/error.h"
#include "core/base/textcodec.h"
#include "core/exchange/kjvordinal.h"
#include "core/exchange/sqlitedatabase.h"
#include "core/exchange/ziparchive.h"

namespace vbl {
namespace {

// The length is given because the signature's 16th byte is a zero; measured as a C string it would
// end after 15.
constexpr std::string_view kSqliteMagic{"SQLite format 3\0", 16};
constexpr uint64_t kMaxDatabaseSize = uint64_t(512) << 20;
// A bookmark over more verses than this is taken for a damaged one.
constexpr int kMaxVersesPerBookmark = 1000;

bool Has(const std::vector<std::string>& columns, std::string_view name) {
  return std::find(columns.begin(), columns.end(), name) != columns.end();
}

// The mask drops the alpha byte: 0xFF3366CC gives "#3366cc", and a negative integer such as -1
// gives "#ffffff". Eight chars hold the '#', six digits and the closing zero.
std::string ColourOf(int64_t argb) {
  char colour[8];
  std::snprintf(colour, sizeof colour, "#%06x", unsigned(uint32_t(argb) & 0xFFFFFFu));
  return colour;
}

// Reads the bookmarks of `db` into `backup`; false when it has none.
bool ReadDatabase(const SqliteDatabase& db, const VerseMap& map0, AndBibleBackup& backup) {
  const char* bookmarkTable = db.HasTable("BibleBookmark") ? "BibleBookmark" : db.HasTable("Bookmark") ? "Bookmark" : nullptr;
  if (!bookmarkTable) return false;
  const std::vector<std::string> columns = db.Columns(bookmarkTable);
  // Only these two columns are indispensable; the query below has substitutes for the end and the
  // notes.
  if (!Has(columns, "id") || !Has(columns, "kjvOrdinalStart")) return false;
  const std::string table = bookmarkTable;

  std::map<std::string, std::string> labelNames;  // label id to name
  if (db.HasTable("Label")) {
    const std::vector<std::string> labelColumns = db.Columns("Label");
    const bool coloured = Has(labelColumns, "color");
    for (const SqliteRow& row : db.Rows(coloured ? "SELECT id, name, color FROM Label" : "SELECT id, name FROM Label")) {
      const std::string& name = row[1].text;
      // A label skipped here never enters labelNames, so links to it are dropped below, and a
      // bookmark with no other label falls back to kAndBibleLabel.
      if (name.empty() || name.starts_with("__") || !IsValidUtf8(name)) continue;
      labelNames[row[0].text] = name;
      // The first colour met for a name stays, also across the databases of one backup.
      if (!backup.marks.marks.FindLabel(name)) {
        backup.marks.marks.SetLabel(name, coloured && !row[2].null ? ColourOf(row[2].integer) : "#f0c040");
      }
    }
  }
  std::multimap<std::string, std::string> labelsOf;  // bookmark id to label name
  const char* linkTable = db.HasTable("BibleBookmarkToLabel") ? "BibleBookmarkToLabel"
                          : db.HasTable("BookmarkToLabel")    ? "BookmarkToLabel"
                                                               : nullptr;
  if (linkTable) {
    for (const SqliteRow& row : db.Rows(std::string("SELECT bookmarkId, labelId FROM ") + linkTable)) {
      if (const auto it = labelNames.find(row[1].text); it != labelNames.end()) labelsOf.emplace(row[0].text, it->second);
    }
  }
  std::map<std::string, std::string> notesOf;
  if (db.HasTable("BibleBookmarkNotes")) {
    for (const SqliteRow& row : db.Rows("SELECT bookmarkId, notes FROM BibleBookmarkNotes")) notesOf[row[0].text] = row[1].text;
  }
  const bool hasEnd = Has(columns, "kjvOrdinalEnd");
  const bool hasNotes = Has(columns, "notes");
  // The query yields four columns in fixed places whatever the schema. Without an end column the
  // start is selected twice, making a bookmark of one verse.
  const std::string sql = "SELECT id, kjvOrdinalStart, " + std::string(hasEnd ? "kjvOrdinalEnd" : "kjvOrdinalStart") +
                          ", " + (hasNotes ? "notes" : "NULL") + " FROM " + table + " ORDER BY kjvOrdinalStart";
  for (const SqliteRow& row : db.Rows(sql)) {
    const std::string& id = row[0].text;
    // Clamped before the cast, since a 64-bit value outside int would otherwise turn into some
    // unrelated ordinal.
    const auto first = VerseAtJSwordOrdinal(map0, int(std::clamp<int64_t>(row[1].integer, 0, INT32_MAX)));
    const int64_t span = row[2].integer - row[1].integer;
    // The span is one less than the number of ordinals: 100 to 102 has span 2 and covers three. A
    // span of 999 still passes, 1000 is counted as unmappable.
    if (!first || span < 0 || span >= kMaxVersesPerBookmark) {
      ++backup.marks.unmappable;
      continue;
    }
    std::vector<std::string> labels;
    for (auto [it, end] = labelsOf.equal_range(id); it != end; ++it) labels.push_back(it->second);
    if (labels.empty()) {
      labels.emplace_back(kAndBibleLabel);
      if (!backup.marks.marks.FindLabel(kAndBibleLabel)) backup.marks.marks.SetLabel(std::string(kAndBibleLabel), "#f0c040");
    }
    for (int64_t ordinal = row[1].integer; ordinal <= row[2].integer; ++ordinal) {
      const auto verse = VerseAtJSwordOrdinal(map0, int(ordinal));
      if (!verse) continue;  // an introduction inside the range
      VerseMark mark;
      mark.verse = map0.VerseRefAt(*verse);
      for (const std::string& label : labels) backup.marks.marks.AddLabelTo(mark, label);
    }
    std::string note = row[3].null ? std::string() : row[3].text;
    // A row in the notes table replaces the text of the notes column, even when the row's text is
    // empty.
    if (const auto it = notesOf.find(id); it != notesOf.end()) note = it->second;
    if (!note.empty()) backup.notes.notes.push_back({*first, IsValidUtf8(note) ? note : RepairUtf8(note)});
  }
  // A bookmark table without rows also counts as found, so an empty backup is not reported as
  // corrupt.
  return true;
}

}  // namespace

bool IsAndBibleBackupName(std::string_view fileName) {
  return fileName.ends_with(".abbak") || fileName.ends_with(".zip");
}

AndBibleBackup ReadAndBibleBackup(const std::filesystem::path& path, const VerseMap& map0) {
  const ZipArchive archive(path);
  const std::vector<std::string> names = archive.Names();
  AndBibleBackup backup;
  bool found = false;
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string bytes = archive.Read(i, kMaxDatabaseSize);
    if (!bytes.starts_with(kSqliteMagic)) continue;
    const SqliteDatabase db(bytes, path.string() + ": " + names[i]);
    // ReadDatabase stands left of the || so that it runs for every database; the other way round,
    // the first success would skip the rest.
    found = ReadDatabase(db, map0, backup) || found;
  }
  if (!found) throw VblError::Corruption(path.string(), "not an AndBible backup (no database in it has bookmarks)");
  return backup;
}

}  // namespace vbl
