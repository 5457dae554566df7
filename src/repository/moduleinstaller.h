// Installs, updates and removes SWORD modules from repositories. A module
// is downloaded into a staging folder beside the user's SWORD folder, its
// sizes checked, imported into the user's module folder by the bounded
// import (which refuses damaged modules), and only then moved into the
// SWORD folder in place of the old one; until that last rename nothing the
// user had is touched, and a failure or Cancel removes the staging folder.
// Installs in two processes at once take turns for the import and the move
// (a lock file in the SWORD folder).
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "repository/downloader.h"
#include "repository/repositorylist.h"
#include "repository/repositorymodule.h"
#include "sword/swordimportprocess.h"

namespace vbl {

struct InstallPlaces {
  std::filesystem::path listFile;   // the repository list (RepositoryList)
  std::filesystem::path cacheDir;   // each repository's mods.d.tar.gz, from the last refresh
  std::filesystem::path swordDir;   // the user's SWORD folder (~/.sword)
  SwordImportRequest import;        // where and how an installed module is imported
};

struct OfferedModule {
  std::string repository;
  RepositoryModule module;
};

// Told what is being done ("downloading ot.bzs", "importing") for which
// module, and how far; returns false to cancel.
using InstallProgress =
    std::function<bool(const std::string& module, const std::string& step, uint64_t done, uint64_t total)>;

enum class InstallOutcome { kInstalled, kCancelled };

class ModuleInstaller final {
 public:
  ModuleInstaller(InstallPlaces places, DownloadPolicy policy);
  ModuleInstaller(const ModuleInstaller&) = delete;
  ModuleInstaller& operator=(const ModuleInstaller&) = delete;

  RepositoryList& List() { return m_list; }

  // Fetches the master list (unless it is "none") and every repository's
  // index. Returns one line per repository that could not be reached (its
  // earlier index is kept); throws VblError only when the list cannot be
  // saved.
  std::vector<std::string> Refresh(const InstallProgress& progress = {});

  // The modules of every repository, as the last refresh found them.
  std::vector<OfferedModule> Offered() const;
  // The modules in the user's SWORD folder: name -> version.
  std::map<std::string, std::string> Installed() const;

  // Installs (or replaces) the module named so. Throws VblError naming the
  // repository and the module when it is offered nowhere, a download fails,
  // a size is wrong or the import refuses it; the earlier state is then
  // unchanged.
  InstallOutcome Install(const std::string& module, const InstallProgress& progress = {});
  // The installed modules of which a repository has a newer version.
  std::vector<OfferedModule> Updates() const;
  // Removes the module from the SWORD folder and, with `removeImport`,
  // its import (and the note ranges beside a commentary's) from the user's
  // module folder. Returns the import's file, for a caller that reads it
  // still and removes it later. Throws VblError (kNotFound) when not
  // installed.
  std::filesystem::path Remove(const std::string& module, bool removeImport = true);
  // The file the import of `module` goes to.
  std::filesystem::path ImportFileOf(const std::string& module) const;

 private:
  std::filesystem::path IndexFile(const std::string& repository) const;

  InstallPlaces m_places;
  DownloadPolicy m_policy;
  RepositoryList m_list;
};

}  // namespace vbl
