// SwordLibrary is the SwordReader on libsword: an installed SWORD library
// read through it. It is the only class that includes a libsword header, and
// lives in libvbl_sword.so (OpenSwordLibrary loads it); tests and benchmarks
// of the reader link it directly.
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
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sword/swordreader.h"

namespace sword {
class SWMgr;
}

namespace vbl {

class SwordLibrary final : public SwordReader {
 public:
  // `path`: a SWORD library folder (holding mods.d/); without one, the
  // places SWORD itself searches (SWORD_PATH, ~/.sword, /usr/share/sword).
  explicit SwordLibrary(const std::optional<std::filesystem::path>& path = std::nullopt);
  ~SwordLibrary() override;
  SwordLibrary(const SwordLibrary&) = delete;
  SwordLibrary& operator=(const SwordLibrary&) = delete;

  std::vector<SwordModuleInfo> Modules() const override;
  std::optional<SwordModuleContent> Read(const std::string& name, const ReadProgress& progress = {}) const override;

 private:
  std::unique_ptr<sword::SWMgr> m_manager;
};

}  // namespace vbl
