// PresentModules are the modules an import would join: those of the data
// directory and of the user's module folders, by header. The import asks
// them whether a module it made is one of them already (the same bytes past
// the header), and which abbreviations and titles are taken.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/base/codepage.h"
#include "core/base/textcodec.h"
#include "core/import/swordmodule.h"
#include "core/modules/moduleheader.h"

namespace vbl {

struct PresentModule {
  std::filesystem::path path;
  ModuleHeader head;  // names in code-page bytes
  uint64_t fileSize = 0;
};

class PresentModules final {
 public:
  // Reads the header of every *.dat in `folders` (missing folders and
  // unreadable files are passed over), leaving out `replaced`: the file an
  // import writes anew does not stand in its own way.
  PresentModules(const std::vector<std::filesystem::path>& folders, const std::filesystem::path& replaced);

  const std::vector<PresentModule>& All() const { return m_modules; }

  // The module of kind `kindTag` whose bytes after the header are `body`.
  const PresentModule* WithBody(const std::string& kindTag, std::string_view body) const;
  // The Bible over map `mapNumber` whose verse texts are `texts` (by verse
  // number, stored bytes in `encoding`) when blanks are not counted and both
  // are read as Unicode: the same version stored in another encoding, or
  // whose spacing was mended on one side. `page`: the code page of 8-bit texts.
  const PresentModule* WithVerseTexts(int mapNumber, const std::map<int, std::string>& texts,
                                      TextEncoding encoding, const CodePage& page) const;
  // The module whose abbreviation is `abbreviation` (code-page bytes,
  // compared as the catalogue compares names).
  const PresentModule* WithAbbreviation(const std::string& abbreviation, const CodePage& page) const;
  // The module of the same list as kind `kindTag` (versions, or the library)
  // whose title is `title`: one of the two would hide the other.
  const PresentModule* WithTitle(const std::string& kindTag, const std::string& title, const CodePage& page) const;
  // A guess, made without reading the SWORD module, at the module it was
  // imported as or bundled as: the file its import writes (`importedFile`),
  // else a module whose title is its description (letters and digits alone
  // compared, case ignored), or starts it or is started by it while their
  // abbreviations agree. The import itself tells for sure, by the bytes.
  const PresentModule* LikelyHolding(const SwordModuleInfo& info, const std::filesystem::path& importedFile,
                                     const CodePage& page) const;

 private:
  std::vector<PresentModule> m_modules;
};

}  // namespace vbl
