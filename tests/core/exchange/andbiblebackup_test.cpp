/*
 * Builds AndBible backups from scratch, an SQLite database packed into a zip archive, and checks
 * what ReadAndBibleBackup makes of them. WriteDatabase fills the same bookmarks, labels and notes
 * into either of two schemas and WriteBackup packs the files, so one set of expectations serves
 * both. The second test hands over files that are no usable backup.
 */
#include "core/exchange/andbiblebackup.h"

#include <sqlite3.h>
#include <zip.h>

#include <gtest/gtest.h>

#include "core/base/error.h"
#include "core/exchange/kjvordinal.h"
#include "support/bundledreferences.h"
#include "support/tempdir.h"

namespace vbl {
namespace {

using test::BundledReferences;

// ASSERT_EQ may only stand in a function returning void, and it leaves just this function: the
// caller goes on after a failed statement. The helpers below return a path and so use EXPECT.
void Execute(sqlite3* db, const std::string& sql) {
  char* error = nullptr;
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "") << "\n" << sql;
}

// A database as AndBible's newer versions keep bookmarks: notes in a table
// of their own, ids as blobs. With `olderSchema`, as the older ones: tables
// Bookmark and BookmarkToLabel, notes a column, integer ids.
std::filesystem::path WriteDatabase(const test::TempDir& dir, bool olderSchema) {
  const BundledReferences& r = BundledReferences::Get();
  const auto path = dir / "andbible.sqlite3";
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  const std::string bookmark = olderSchema ? "Bookmark" : "BibleBookmark";
  const std::string link = olderSchema ? "BookmarkToLabel" : "BibleBookmarkToLabel";
  const std::string id = olderSchema ? "INTEGER" : "BLOB";
  Execute(db, "CREATE TABLE " + bookmark + " (id " + id +
                  " NOT NULL, kjvOrdinalStart INTEGER NOT NULL, kjvOrdinalEnd INTEGER NOT NULL, v11n TEXT" +
                  (olderSchema ? ", notes TEXT" : "") + ")");
  Execute(db, "CREATE TABLE Label (id " + id + " NOT NULL, name TEXT NOT NULL, color INTEGER NOT NULL)");
  Execute(db, "CREATE TABLE " + link + " (bookmarkId " + id + " NOT NULL, labelId " + id + " NOT NULL)");
  if (!olderSchema) Execute(db, "CREATE TABLE BibleBookmarkNotes (bookmarkId BLOB NOT NULL, notes TEXT NOT NULL)");
  // Writes an id as an SQL literal: 7 becomes 7 in the older schema and the one-byte blob x'07' in
  // the newer. A blob literal needs an even number of hex digits, so this works for n from 0 to 9
  // only.
  auto key = [&](int n) { return olderSchema ? std::to_string(n) : "x'0" + std::to_string(n) + "'"; };
  // Stores a verse by its JSword number, which also counts introductions and so differs from the
  // verse number in map 0.
  auto ordinal = [&](int book, int chapter, int verse) {
    return std::to_string(JSwordOrdinal(r.Map0(), r.Verse(book, chapter, verse)));
  };
  // John 3:16-17 labelled Love (red) and a label of AndBible's own; Gen 1:1
  // unlabelled with a note; Matt 1:1 labelled Love; one past every verse.
  Execute(db, "INSERT INTO " + bookmark + " VALUES (" + key(1) + ", " + ordinal(43, 3, 16) + ", " + ordinal(43, 3, 17) +
                  ", 'KJV'" + (olderSchema ? ", NULL" : "") + ")");
  Execute(db, "INSERT INTO " + bookmark + " VALUES (" + key(2) + ", " + ordinal(1, 1, 1) + ", " + ordinal(1, 1, 1) +
                  ", 'KJV'" + (olderSchema ? ", 'In the beginning'" : "") + ")");
  Execute(db, "INSERT INTO " + bookmark + " VALUES (" + key(3) + ", " + ordinal(40, 1, 1) + ", " + ordinal(40, 1, 1) +
                  ", 'KJV'" + (olderSchema ? ", NULL" : "") + ")");
  Execute(db, "INSERT INTO " + bookmark + " VALUES (" + key(4) + ", 99999, 99999, 'KJV'" + (olderSchema ? ", NULL" : "") + ")");
  // The colour is a signed 32-bit number with alpha in its top byte. The import drops the alpha,
  // leaving #ff0000.
  Execute(db, "INSERT INTO Label VALUES (" + key(7) + ", 'Love', -65536)");  // 0xFFFF0000
  Execute(db, "INSERT INTO Label VALUES (" + key(8) + ", '__SPEAK_LABEL__', -1)");
  Execute(db, "INSERT INTO " + link + " VALUES (" + key(1) + ", " + key(7) + "), (" + key(1) + ", " + key(8) + "), (" +
                  key(3) + ", " + key(7) + ")");
  if (!olderSchema) Execute(db, "INSERT INTO BibleBookmarkNotes VALUES (" + key(2) + ", 'In the beginning')");
  sqlite3_close(db);
  return path;
}

std::filesystem::path WriteBackup(const test::TempDir& dir, const std::vector<std::filesystem::path>& files) {
  const auto path = dir / "backup.abbak";
  int error = 0;
  // ZIP_TRUNCATE ignores an archive already at this path. The refusal test relies on it, as it
  // writes several backups under the same name in one directory.
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  EXPECT_NE(archive, nullptr);
  for (const auto& file : files) {
    // A length of -1 means up to the end of the file. libzip reads the source only in zip_close,
    // so the files must still exist then.
    zip_source_t* source = zip_source_file(archive, file.c_str(), 0, -1);
    EXPECT_GE(zip_file_add(archive, ("db/" + file.filename().string()).c_str(), source, ZIP_FL_OVERWRITE), 0);
  }
  EXPECT_EQ(zip_close(archive), 0);
  return path;
}

TEST(AndBibleBackup, BookmarksLabelsAndNotesOfEitherSchemaComeIn) {
  const BundledReferences& r = BundledReferences::Get();
  for (const bool olderSchema : {false, true}) {
    SCOPED_TRACE(olderSchema ? "older schema" : "newer schema");
    test::TempDir dir;
    const auto readme = dir.Write("readme.txt", "not a database");
    // The text file goes in first, so the reader has to pass over an entry that is no database to
    // find the one that is.
    const auto backup = WriteBackup(dir, {readme, WriteDatabase(dir, olderSchema)});
    const AndBibleBackup read = ReadAndBibleBackup(backup, r.Map0());

    // This is the bookmark at ordinal 99999: it is counted, and the others still come in.
    EXPECT_EQ(read.marks.unmappable, 1);
    const MarkSet& marks = read.marks.marks;
    ASSERT_NE(marks.FindLabel("Love"), nullptr);
    EXPECT_EQ(marks.FindLabel("Love")->colour, "#ff0000");
    EXPECT_EQ(marks.FindLabel("__SPEAK_LABEL__"), nullptr);
    std::vector<std::pair<VerseRef, std::vector<std::string>>> placed;
    for (const PlacedMark& p : marks.MarksIn(r.maps, 0)) placed.emplace_back(p.mark->verse, p.mark->labels);
    // The range John 3:16-17 becomes one mark for each verse. AndBible's own label leaves no trace
    // on them, while Genesis 1:1, which had no label, receives kAndBibleLabel so that its mark has
    // one.
    const std::vector<std::pair<VerseRef, std::vector<std::string>>> expected = {
        {{1, 1, 1}, {std::string(kAndBibleLabel)}},
        {{40, 1, 1}, {"Love"}},
        {{43, 3, 16}, {"Love"}},
        {{43, 3, 17}, {"Love"}},
    };
    EXPECT_EQ(placed, expected);
    EXPECT_EQ(read.notes.notes, (std::vector<ExchangedNote>{{r.Verse(1, 1, 1), "In the beginning"}}));
  }
}

TEST(AndBibleBackup, RefusesWhatIsNoBackup) {
  const BundledReferences& r = BundledReferences::Get();
  test::TempDir dir;
  // Has to be tested before the first WriteBackup call, which replaces this very file.
  const auto notZip = dir.Write("backup.abbak", "PK but not really");
  EXPECT_THROW(ReadAndBibleBackup(notZip, r.Map0()), VblError);
  const auto withoutDatabase = WriteBackup(dir, {dir.Write("readme.txt", "nothing")});
  EXPECT_THROW(ReadAndBibleBackup(withoutDatabase, r.Map0()), VblError);
  EXPECT_THROW(ReadAndBibleBackup(dir / "missing.abbak", r.Map0()), VblError);
  // A database file that is damaged past its magic bytes.
  std::string damaged(4096, '\x5a');
  // The magic is 15 characters and a NUL, hence the explicit length of 16. It gets the file
  // recognised as a database, so the refusal has to come from reading the rest.
  damaged.replace(0, 16, std::string("SQLite format 3\0", 16));
  const auto backup = WriteBackup(dir, {dir.Write("broken.sqlite3", damaged)});
  EXPECT_THROW(ReadAndBibleBackup(backup, r.Map0()), VblError);
}

}  // namespace
}  // namespace vbl
