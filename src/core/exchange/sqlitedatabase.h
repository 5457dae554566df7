// SqliteDatabase reads an SQLite database held in memory (a file taken out
// of a backup), read-only, through libsqlite3: the one place the core
// speaks SQL. Statements are fixed strings of the caller; values from the
// file only ever come back as results or go in as bound parameters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace vbl {

// One result cell: NULL, an integer, or text (blobs as their bytes).
struct SqliteValue {
  bool null = true;
  int64_t integer = 0;
  std::string text;
};
using SqliteRow = std::vector<SqliteValue>;

class SqliteDatabase final {
 public:
  // Opens the database image `bytes`. Throws VblError (kCorruption) naming
  // `name` when it is not an SQLite database.
  SqliteDatabase(std::string_view bytes, const std::string& name);
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  bool HasTable(std::string_view table) const;
  // The column names of `table`. REQUIRES: `table` is one of the caller's
  // fixed names (it goes into the statement).
  std::vector<std::string> Columns(std::string_view table) const;
  // Every row `sql` gives. Throws VblError (kCorruption) naming the database
  // when the statement fails on it.
  std::vector<SqliteRow> Rows(const std::string& sql) const;

 private:
  sqlite3* m_db = nullptr;
  std::string m_name;
};

}  // namespace vbl
