// SwordReader is an installed SWORD library as the program and vbl see it:
// the modules it lists and, one at a time, a module's whole content as the
// importer's plain data (core/import/swordmodule.h). SwordLibrary reads it
// through libsword inside the module libvbl_sword.so, which OpenSwordLibrary
// loads on first use: libsword brings some twenty libraries of its own
// (CLucene, curl, TLS), which no other command and no start of the program
// should pay for, in time or in memory.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/import/swordmodule.h"

namespace vbl {

// Told how far a read has come; returns false to stop it.
using ReadProgress = std::function<bool(long done, long total)>;

class SwordReader {
 public:
  virtual ~SwordReader() = default;

  // Every module of the library, sorted by name.
  virtual std::vector<SwordModuleInfo> Modules() const = 0;

  // The whole content of module `name` (case ignored), or nothing when
  // `progress` stopped the read. Throws VblError naming the module when the
  // library has no such module or it is not importable.
  virtual std::optional<SwordModuleContent> Read(const std::string& name,
                                                 const ReadProgress& progress = {}) const = 0;
};

// The SWORD library in `path` (a folder holding mods.d/), or without one the
// places SWORD itself searches (SWORD_PATH, ~/.sword, /usr/share/sword),
// read through libvbl_sword.so: the one next to the executable (a build
// tree), else ../lib/verbalumen/ beside it (an installed program), else the
// one the dynamic loader finds by name. The module stays loaded. Throws
// VblError (kNotFound, naming the module) when there is none.
std::unique_ptr<SwordReader> OpenSwordLibrary(const std::optional<std::filesystem::path>& path = std::nullopt);

// The module's entry point: a new reader of the library in `path` (null:
// SWORD's own places), owned by the caller.
using VblOpenSwordLibraryFunction = SwordReader* (*)(const std::filesystem::path* path);
constexpr const char* kSwordReaderFileName = "libvbl_sword.so";
constexpr const char* kVblOpenSwordLibrarySymbol = "vbl_open_sword_library";

}  // namespace vbl
