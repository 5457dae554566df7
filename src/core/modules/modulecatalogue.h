// ModuleCatalogue lists the module files (*.dat) of the data directory: the
// version list (Bible versions) and the library list (everything else), each
// sorted by title with the case-insensitive, locale-aware comparison of the
// code page. It decides which versions load and creates their BibleVersion slots.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/codepage.h"
#include "core/base/error.h"
#include "core/modules/moduleheader.h"
#include "core/modules/bibleversion.h"

namespace vbl {

class ModuleCatalogue final {
 public:
  // Looks at every *.dat of `dataDir`. `loadFlagOf(abbreviation)` gives a
  // version's load flag (section Load of the settings, default true). A module
  // with a title equal to a listed one replaces it, and the one it replaces is
  // appended to `dropped`. A file that cannot be read or is shorter than its
  // header is left out and appended to `dropped` too.
  void ScanModules(const std::filesystem::path& dataDir, const CodePage& codePage,
                   const std::function<bool(const std::string&)>& loadFlagOf,
                   std::vector<VblError>& dropped);
  // The same over several folders, in order (the data directory first, then
  // the user's module folder), so that a later folder's module replaces an
  // earlier one of equal title without a word (two of one folder are
  // reported as above). A module of the first folder keeps its bare
  // file name; one of a later folder gets its full path as fileName, so that
  // `dataDir / fileName` finds either.
  void ScanModules(const std::vector<std::filesystem::path>& folders, const CodePage& codePage,
                   const std::function<bool(const std::string&)>& loadFlagOf,
                   std::vector<VblError>& dropped);

  const std::vector<ModuleHeader>& Versions() const { return m_versions; }
  const std::vector<ModuleHeader>& Library() const { return m_library; }
  // Used by the Load versions dialog before CreateLoadedVersions.
  void SetLoadFlag(int versionIndex, bool load) { m_versions[size_t(versionIndex)].loadFlag = load; }
  // A module that came while the program runs, after those listed (so that
  // no index given out before changes): appended to the version list or the
  // library list by its kind; returns its index there.
  int Append(ModuleHeader head);
  // Puts `head` in place of entry `index` of the version list (`bible`) or
  // the library list. REQUIRES: the index is inside that list.
  void Replace(bool bible, int index, ModuleHeader head);
  // n: versions whose load flag is set.
  int LoadCount() const;

  // One BibleVersion per version with the load flag set, in title order (the slots).
  // Their tables are not loaded yet.
  std::vector<std::unique_ptr<BibleVersion>> CreateLoadedVersions() const;

 private:
  void ScanFolder(const std::filesystem::path& folder, bool fullPaths, const CodePage& codePage,
                  const std::function<bool(const std::string&)>& loadFlagOf, std::vector<VblError>& dropped);
  // Adds `head` under its title; returns the entry it replaced, if any.
  static std::optional<ModuleHeader> AddSorted(std::vector<ModuleHeader>& list, ModuleHeader head,
                                               const CodePage& codePage);

  std::vector<ModuleHeader> m_versions;
  std::vector<ModuleHeader> m_library;
};

}  // namespace vbl
