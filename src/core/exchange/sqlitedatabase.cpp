/*
 * Opens a database image in memory and returns query results as plain cells. The constructor
 * copies the bytes into SQLite's own memory, attaches them as the main database and runs a first
 * query to prove them readable. Rows does the stepping and copying for that check and for Columns,
 * while HasTable runs its own statement with a bound name. Calls into SQLite go through the
 * function table that Api loads on first use.
 */
#include "core/exchange/sqlitedatabase.h"

#include <sqlite3.h>

#include <cstring>

#include "core/base/error.h"
#include "core/base/runtimelibrary.h"

namespace vbl {
namespace {

// The functions of libsqlite3 this file calls, loaded when the first
// database is opened (VBL_SQLITE_LIBRARY is the library's soname).
struct Sqlite final {
  // Must stay the first member: members are initialized in order, and the pointers below are
  // looked up in it.
  RuntimeLibrary library{VBL_SQLITE_LIBRARY};
// The "::" picks the global function from sqlite3.h, since the member has the same name; decltype
// takes its type without calling or linking it.
#define VBL_SQLITE_FUNCTION(name) const decltype(&::name) name = library.Function<decltype(&::name)>(#name)
  VBL_SQLITE_FUNCTION(sqlite3_open_v2);
  VBL_SQLITE_FUNCTION(sqlite3_close);
  VBL_SQLITE_FUNCTION(sqlite3_malloc64);
  VBL_SQLITE_FUNCTION(sqlite3_deserialize);
  VBL_SQLITE_FUNCTION(sqlite3_prepare_v2);
  VBL_SQLITE_FUNCTION(sqlite3_bind_text);
  VBL_SQLITE_FUNCTION(sqlite3_step);
  VBL_SQLITE_FUNCTION(sqlite3_finalize);
  VBL_SQLITE_FUNCTION(sqlite3_errmsg);
  VBL_SQLITE_FUNCTION(sqlite3_column_count);
  VBL_SQLITE_FUNCTION(sqlite3_column_type);
  VBL_SQLITE_FUNCTION(sqlite3_column_int64);
  VBL_SQLITE_FUNCTION(sqlite3_column_blob);
  VBL_SQLITE_FUNCTION(sqlite3_column_bytes);
#undef VBL_SQLITE_FUNCTION
};

// Loaded once; a library that failed to load is tried again by the next caller.
const Sqlite& Api() {
  static const Sqlite api;
  return api;
}

}  // namespace

SqliteDatabase::SqliteDatabase(std::string_view bytes, const std::string& name) : m_name(name) {
  const Sqlite& api = Api();
  if (api.sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) != SQLITE_OK) {
    // A failed open can still leave a handle that has to be closed; closing a null one does
    // nothing.
    api.sqlite3_close(m_db);
    throw VblError::Io(name, "cannot open a database in memory");
  }
  // SQLite owns and frees the copy it is handed.
  auto* image = static_cast<unsigned char*>(api.sqlite3_malloc64(bytes.size()));
  if (!image && !bytes.empty()) {
    api.sqlite3_close(m_db);
    throw VblError::Io(name, "out of memory");
  }
  std::memcpy(image, bytes.data(), bytes.size());
  // With FREEONCLOSE SQLite frees the image even when this call fails, so the error branch closes
  // the handle and leaves the image alone.
  const int rc = api.sqlite3_deserialize(m_db, "main", image, sqlite3_int64(bytes.size()), sqlite3_int64(bytes.size()),
                                     SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
  if (rc != SQLITE_OK) {
    api.sqlite3_close(m_db);
    throw VblError::Corruption(name, "not an SQLite database");
  }
  // A file that is no database only shows itself on the first read.
  try {
    // The destructor does not run when a constructor throws, so the handle is closed by hand here.
    // The error from Rows is replaced by one that says what is wrong with the file.
    Rows("SELECT count(*) FROM sqlite_master");
  } catch (const VblError&) {
    api.sqlite3_close(m_db);
    throw VblError::Corruption(name, "not an SQLite database");
  }
}

SqliteDatabase::~SqliteDatabase() { Api().sqlite3_close(m_db); }

bool SqliteDatabase::HasTable(std::string_view table) const {
  const Sqlite& api = Api();
  sqlite3_stmt* statement = nullptr;
  // The type test leaves out views, and the comparison of names is case-sensitive.
  if (api.sqlite3_prepare_v2(m_db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", -1, &statement,
                         nullptr) != SQLITE_OK) {
    return false;
  }
  // The length is passed because a string_view need not end in a zero byte; SQLITE_TRANSIENT makes
  // SQLite take its own copy.
  api.sqlite3_bind_text(statement, 1, table.data(), int(table.size()), SQLITE_TRANSIENT);
  const bool found = api.sqlite3_step(statement) == SQLITE_ROW;
  api.sqlite3_finalize(statement);
  return found;
}

std::vector<std::string> SqliteDatabase::Columns(std::string_view table) const {
  std::vector<std::string> columns;
  for (const SqliteRow& row : Rows("PRAGMA table_info(\"" + std::string(table) + "\")")) {
    // table_info gives the column's position in cell 0 and its name in cell 1. An unknown table
    // gives no rows, hence an empty list.
    if (row.size() > 1) columns.push_back(row[1].text);
  }
  return columns;
}

std::vector<SqliteRow> SqliteDatabase::Rows(const std::string& sql) const {
  const Sqlite& api = Api();
  sqlite3_stmt* statement = nullptr;
  if (api.sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    throw VblError::Corruption(m_name, std::string("cannot be read: ") + api.sqlite3_errmsg(m_db));
  }
  std::vector<SqliteRow> rows;
  int rc = SQLITE_ROW;
  while ((rc = api.sqlite3_step(statement)) == SQLITE_ROW) {
    SqliteRow row(size_t(api.sqlite3_column_count(statement)));
    for (int i = 0; i < int(row.size()); ++i) {
      SqliteValue& value = row[size_t(i)];
      // The type is read before the cell's value, because fetching the value may convert it. An
      // integer 42 fills both fields, 42 and "42"; a float 2.7 gives 2 and "2.7"; text leaves the
      // integer at 0.
      const int type = api.sqlite3_column_type(statement, i);
      value.null = type == SQLITE_NULL;
      if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) value.integer = api.sqlite3_column_int64(statement, i);
      if (type != SQLITE_NULL) {
        const auto* bytes = static_cast<const char*>(api.sqlite3_column_blob(statement, i));
        // SQLite returns a null pointer for an empty blob, which becomes an empty text with null
        // still false.
        value.text.assign(bytes ? bytes : "", size_t(api.sqlite3_column_bytes(statement, i)));
      }
    }
    rows.push_back(std::move(row));
  }
  // Finalized before rc is judged, so the throw below leaves no open statement, which would keep
  // sqlite3_close from closing the database.
  api.sqlite3_finalize(statement);
  if (rc != SQLITE_DONE) throw VblError::Corruption(m_name, std::string("cannot be read: ") + api.sqlite3_errmsg(m_db));
  return rows;
}

}  // namespace vbl
