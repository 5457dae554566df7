// SwordLibrary is an installed SWORD library read through libsword: the
// modules it lists and, one at a time, a module's whole content as the
// importer's plain data (core/import/swordmodule.h). It is the only class
// that includes a libsword header.
//
// A module is listed as not importable, with the reason, when it is locked
// (a CipherKey entry without its key), is of a kind we have no module for
// (generic books), uses an encoding other than UTF-8 or Latin-1, or is
// damaged: its data files are missing or an index does not have the size its
// versification needs. One known fault of Debian's packages is mended on the
// way: a commentary whose .conf says zCom4 while its index is zCom's is read
// as zCom.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/import/swordmodule.h"

namespace sword {
class SWMgr;
}

namespace vbl {

// Told how far a read has come; returns false to stop it.
using ReadProgress = std::function<bool(long done, long total)>;

class SwordLibrary final {
 public:
  // `path`: a SWORD library folder (holding mods.d/); without one, the
  // places SWORD itself searches (SWORD_PATH, ~/.sword, /usr/share/sword).
  explicit SwordLibrary(const std::optional<std::filesystem::path>& path = std::nullopt);
  ~SwordLibrary();
  SwordLibrary(const SwordLibrary&) = delete;
  SwordLibrary& operator=(const SwordLibrary&) = delete;

  // Every module of the library, sorted by name.
  std::vector<SwordModuleInfo> Modules() const;

  // The whole content of module `name` (case ignored), or nothing when
  // `progress` stopped the read. Throws VblError naming the module when the
  // library has no such module or it is not importable.
  std::optional<SwordModuleContent> Read(const std::string& name, const ReadProgress& progress = {}) const;

 private:
  std::unique_ptr<sword::SWMgr> m_manager;
};

}  // namespace vbl
