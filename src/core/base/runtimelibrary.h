// RuntimeLibrary opens a shared library of the system when a caller first
// needs it, so that a program linking the core pays nothing at start for
// libraries that only a few commands use: SQLite, libzip and the crypto
// library behind it cost more symbol lookups at every start of `vbl` than
// the rest of a command like `vbl ref` does. The library stays loaded for
// the life of the process.
#pragma once

#include <string>

namespace vbl {

class RuntimeLibrary final {
 public:
  // Loads `soname` ("libsqlite3.so.0") as the dynamic loader finds it.
  // Throws VblError (kNotFound) naming it when it cannot be loaded.
  explicit RuntimeLibrary(std::string soname);
  RuntimeLibrary(const RuntimeLibrary&) = delete;
  RuntimeLibrary& operator=(const RuntimeLibrary&) = delete;

  // The function `name` of the library, as a pointer of the type of the
  // declaration in the library's own header (`decltype(&sqlite3_open_v2)`),
  // so that every call is checked against it. Throws VblError (kNotFound)
  // naming the library when it has no such function.
  template <typename FunctionPointer>
  FunctionPointer Function(const char* name) const {
    return reinterpret_cast<FunctionPointer>(Symbol(name));
  }

 private:
  void* Symbol(const char* name) const;

  std::string m_soname;
  void* m_handle = nullptr;
};

}  // namespace vbl
