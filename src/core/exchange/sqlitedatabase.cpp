#include "core/exchange/sqlitedatabase.h"

#include <sqlite3.h>

#include <cstring>

#include "core/base/error.h"

namespace vbl {

SqliteDatabase::SqliteDatabase(std::string_view bytes, const std::string& name) : m_name(name) {
  if (sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) != SQLITE_OK) {
    sqlite3_close(m_db);
    throw VblError::Io(name, "cannot open a database in memory");
  }
  // SQLite owns and frees the copy it is handed.
  auto* image = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
  if (!image && !bytes.empty()) {
    sqlite3_close(m_db);
    throw VblError::Io(name, "out of memory");
  }
  std::memcpy(image, bytes.data(), bytes.size());
  const int rc = sqlite3_deserialize(m_db, "main", image, sqlite3_int64(bytes.size()), sqlite3_int64(bytes.size()),
                                     SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
  if (rc != SQLITE_OK) {
    sqlite3_close(m_db);
    throw VblError::Corruption(name, "not an SQLite database");
  }
  // A file that is no database only shows itself on the first read.
  try {
    Rows("SELECT count(*) FROM sqlite_master");
  } catch (const VblError&) {
    sqlite3_close(m_db);
    throw VblError::Corruption(name, "not an SQLite database");
  }
}

SqliteDatabase::~SqliteDatabase() { sqlite3_close(m_db); }

bool SqliteDatabase::HasTable(std::string_view table) const {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(m_db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", -1, &statement,
                         nullptr) != SQLITE_OK) {
    return false;
  }
  sqlite3_bind_text(statement, 1, table.data(), int(table.size()), SQLITE_TRANSIENT);
  const bool found = sqlite3_step(statement) == SQLITE_ROW;
  sqlite3_finalize(statement);
  return found;
}

std::vector<std::string> SqliteDatabase::Columns(std::string_view table) const {
  std::vector<std::string> columns;
  for (const SqliteRow& row : Rows("PRAGMA table_info(\"" + std::string(table) + "\")")) {
    if (row.size() > 1) columns.push_back(row[1].text);
  }
  return columns;
}

std::vector<SqliteRow> SqliteDatabase::Rows(const std::string& sql) const {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    throw VblError::Corruption(m_name, std::string("cannot be read: ") + sqlite3_errmsg(m_db));
  }
  std::vector<SqliteRow> rows;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    SqliteRow row(size_t(sqlite3_column_count(statement)));
    for (int i = 0; i < int(row.size()); ++i) {
      SqliteValue& value = row[size_t(i)];
      const int type = sqlite3_column_type(statement, i);
      value.null = type == SQLITE_NULL;
      if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) value.integer = sqlite3_column_int64(statement, i);
      if (type != SQLITE_NULL) {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, i));
        value.text.assign(bytes ? bytes : "", size_t(sqlite3_column_bytes(statement, i)));
      }
    }
    rows.push_back(std::move(row));
  }
  sqlite3_finalize(statement);
  if (rc != SQLITE_DONE) throw VblError::Corruption(m_name, std::string("cannot be read: ") + sqlite3_errmsg(m_db));
  return rows;
}

}  // namespace vbl
