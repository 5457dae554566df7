/*
 * Offers, installs, updates and removes SWORD modules from remote repositories. Refresh downloads
 * each repository's index into the cache, and everything that asks what is on offer reads those
 * cached files, so Refresh has to run before Install can find a module. Install gathers the files
 * in a staging folder, imports them from there, and only then moves them into the SWORD folder.
 * What is installed is not recorded separately but read from the conf files in mods.d. Import and
 * move, like removal, run under a lock file shared between processes.
 */
#include "repository/moduleinstaller.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <random>

#include "core/base/error.h"
#include "core/base/files.h"
#include "core/import/swordimport.h"
#include "core/notes/noteranges.h"
#include "repository/tararchive.h"

namespace vbl {
namespace {

// RemoveStaleStaging deletes by this prefix. The lock file's name has a dot where this ends in a
// hyphen, so it is never taken for a staging folder.
constexpr const char* kStagingPrefix = ".vbl-install-";

std::string Lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Turns a repository's name into one path component: "My Repo/2" becomes "My_Repo_2", with no
// slash left to lead out of the cache folder.
std::string SafeFileName(const std::string& name) {
  std::string safe;
  for (char c : name) safe.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
  return safe;
}

// Serves Refresh as a check of fresh bytes and Offered as the reader of cached ones. Names are
// lowered for the test only, and "mods.d/" may stand anywhere in them, so "./mods.d/kjv.conf"
// counts too.
std::vector<RepositoryModule> ModulesOfIndex(const std::string& bytes, const std::string& file) {
  std::vector<RepositoryModule> modules;
  for (const TarEntry& entry : ReadTarGz(bytes, file)) {
    const std::string name = Lower(entry.name);
    if (!name.ends_with(".conf") || name.find("mods.d/") == std::string::npos) continue;
    modules.push_back(ParseModuleConf(entry.content, entry.name));
  }
  return modules;
}

// Writes beside the target and renames over it, so a reader finds the old content or the new,
// never a half-written file. The temporary has to be in the same folder because a rename cannot
// cross file systems.
void WriteFileReplacing(const std::filesystem::path& file, const std::string& bytes) {
  const std::filesystem::path temporary = file.string() + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Flushed before the check: an error that came up only in the stream's destructor would go
    // unnoticed.
    out.flush();
    if (!out) {
      std::error_code ec;
      std::filesystem::remove(temporary, ec);
      throw VblError::Io(file.string(), "cannot write (disk full?)");
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, file, ec);
  if (ec) throw VblError::Io(file.string(), "cannot write: " + ec.message());
}

// Removes the staging folder whatever way the install ends.
struct StagingFolder {
  std::filesystem::path path;
  ~StagingFolder() {
    // Errors are dropped, since a destructor must not throw; RemoveStaleStaging can clear
    // leftovers in a later install.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

// An exclusive lock on the SWORD folder's lock file while it lives.
class SwordFolderLock final {
 public:
  // Waits until any other holder is done. The SWORD folder must exist already, for only the file
  // is created here.
  explicit SwordFolderLock(const std::filesystem::path& swordDir) {
    const std::string file = (swordDir / ".vbl-install.lock").string();
    m_fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0 || ::flock(m_fd, LOCK_EX) != 0) throw VblError::Io(file, "cannot lock the SWORD folder");
  }
  // Closing the descriptor releases the lock. The file itself stays for the next user.
  ~SwordFolderLock() { ::close(m_fd); }
  SwordFolderLock(const SwordFolderLock&) = delete;
  SwordFolderLock& operator=(const SwordFolderLock&) = delete;

 private:
  int m_fd = -1;
};

// Staging folders of installs whose process is gone (killed, power lost).
void RemoveStaleStaging(const std::filesystem::path& swordDir) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(swordDir, ec)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(kStagingPrefix)) continue;
    // The process id follows the prefix and atol stops at the hyphen after it:
    // ".vbl-install-4711-99" gives 4711.
    const long pid = std::atol(name.c_str() + std::string_view(kStagingPrefix).size());
    // Signal 0 sends nothing and only asks whether the process exists. EPERM means that it does
    // but belongs to another user, so its folder is left alone.
    if (pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM)) continue;
    std::filesystem::remove_all(entry.path(), ec);
  }
}

}  // namespace

// The list is loaded through `m_places`, because `places` has been moved from by then.
ModuleInstaller::ModuleInstaller(InstallPlaces places, DownloadPolicy policy)
    : m_places(std::move(places)), m_policy(policy), m_list(RepositoryList::Load(m_places.listFile)) {}

std::filesystem::path ModuleInstaller::IndexFile(const std::string& repository) const {
  return m_places.cacheDir / (SafeFileName(repository) + ".mods.d.tar.gz");
}

// A failing master list or repository becomes a line in the returned problems and does not stop
// the others. Cancelling ends the run early without adding a problem; repositories not reached
// keep their last index.
std::vector<std::string> ModuleInstaller::Refresh(const InstallProgress& progress) {
  std::vector<std::string> problems;
  auto told = [&](const std::string& what) {
    // `what` is captured by value because the returned callback outlives this call of `told`.
    return [&, what](uint64_t done, uint64_t total) { return !progress || progress(what, "refreshing", done, total); };
  };
  // An empty URL or "none" turns the master list off, and the repositories already known are
  // refreshed all the same.
  if (m_list.MasterListUrl() != "none" && !m_list.MasterListUrl().empty()) {
    std::string text;
    try {
      if (DownloadBytes(m_list.MasterListUrl(), text, m_policy, told("master list")) == DownloadOutcome::kCancelled) {
        return problems;
      }
      m_list.SetMasterListed(ParseMasterList(text));
      m_list.Save();
    } catch (const VblError& e) {
      problems.push_back("master list: " + std::string(e.what()));
    }
  }
  std::error_code ec;
  std::filesystem::create_directories(m_places.cacheDir, ec);
  for (const Repository& repository : m_list.Repositories()) {
    std::string bytes;
    const std::string url = repository.url + "/mods.d.tar.gz";
    try {
      if (DownloadBytes(url, bytes, m_policy, told(repository.name)) == DownloadOutcome::kCancelled) break;
      ModulesOfIndex(bytes, url);  // refuse a damaged index before it replaces the last one
      WriteFileReplacing(IndexFile(repository.name), bytes);
    } catch (const VblError& e) {
      problems.push_back(repository.name + ": " + e.what());
    }
  }
  return problems;
}

// Works from the cache alone, without the network. A module held by several repositories appears
// once for each.
std::vector<OfferedModule> ModuleInstaller::Offered() const {
  std::vector<OfferedModule> offered;
  for (const Repository& repository : m_list.Repositories()) {
    const std::filesystem::path file = IndexFile(repository.name);
    std::error_code ec;
    // A repository not refreshed yet has no index, which is no error.
    if (!std::filesystem::exists(file, ec)) continue;
    try {
      for (RepositoryModule& m : ModulesOfIndex(ReadWholeFile(file), file.string())) {
        offered.push_back({repository.name, std::move(m)});
      }
    } catch (const VblError&) {
      // A cache file that went bad is read again by the next refresh.
    }
  }
  return offered;
}

// Maps module names to versions. A conf that cannot be read or parsed is passed over, so one bad
// file does not hide the rest.
std::map<std::string, std::string> ModuleInstaller::Installed() const {
  std::map<std::string, std::string> installed;
  for (const std::string& name : ListFilesWithExtension(m_places.swordDir / "mods.d", ".conf")) {
    const std::filesystem::path file = m_places.swordDir / "mods.d" / name;
    try {
      const RepositoryModule m = ParseModuleConf(ReadWholeFile(file, 1 << 20, "module conf"), file.string());
      installed[m.name] = m.version;
    } catch (const VblError&) {
    }
  }
  return installed;
}

// One entry per installed module, ordered by name. When several repositories offer something
// newer, the newest wins, and the first one found wins a tie.
std::vector<OfferedModule> ModuleInstaller::Updates() const {
  const auto installed = Installed();
  std::map<std::string, OfferedModule> newest;
  for (OfferedModule& o : Offered()) {
    const auto it = installed.find(o.module.name);
    if (it == installed.end() || CompareModuleVersions(o.module.version, it->second) <= 0) continue;
    auto [at, added] = newest.try_emplace(o.module.name, o);
    if (!added && CompareModuleVersions(o.module.version, at->second.module.version) > 0) at->second = o;
  }
  std::vector<OfferedModule> updates;
  for (auto& [name, o] : newest) updates.push_back(std::move(o));
  return updates;
}

// Everything up to the import happens in the staging folder, so a failed, cancelled or refused
// install leaves the module already in the SWORD folder as it was. Network errors are rethrown
// with their kind kept and the repository and module named.
InstallOutcome ModuleInstaller::Install(const std::string& name, const InstallProgress& progress) {
  std::vector<OfferedModule> offered = Offered();
  // The newest version any repository offers.
  const OfferedModule* chosen = nullptr;
  for (const OfferedModule& o : offered) {
    if (Lower(o.module.name) != Lower(name)) continue;
    if (!chosen || CompareModuleVersions(o.module.version, chosen->module.version) > 0) chosen = &o;
  }
  if (!chosen) {
    throw VblError::NotFound(name, "no repository offers this module (vbl repo refresh reads their lists again)");
  }
  const RepositoryModule& module = chosen->module;
  const Repository* repository = m_list.Find(chosen->repository);
  const std::string who = chosen->repository + ": " + module.name;
  std::string folder;
  try {
    // DataFolder throws for a path it does not accept; this is settled before anything is created
    // or downloaded.
    folder = module.DataFolder();
  } catch (const VblError& e) {
    throw VblError::Corruption(who, e.Reason());
  }

  std::error_code ec;
  std::filesystem::create_directories(m_places.swordDir / "mods.d", ec);
  if (ec) throw VblError::Io(m_places.swordDir.string(), "cannot make the SWORD folder: " + ec.message());
  RemoveStaleStaging(m_places.swordDir);
  std::random_device random;
  // Staged inside the SWORD folder so that the final moves are renames within one file system. The
  // process id lets RemoveStaleStaging recognise an abandoned folder, and the random number keeps
  // two installs of one process apart.
  StagingFolder staging{m_places.swordDir /
                        (kStagingPrefix + std::to_string(::getpid()) + "-" + std::to_string(random()))};
  std::filesystem::create_directories(staging.path / folder, ec);
  std::filesystem::create_directories(staging.path / "mods.d", ec);
  if (ec) throw VblError::Io(staging.path.string(), "cannot make a folder for the download: " + ec.message());

  const std::string folderUrl = repository->url + "/" + folder + "/";
  const std::vector<std::string> files = [&] {
    try {
      return ListRemoteFolder(folderUrl, m_policy, [&](uint64_t, uint64_t) {
        return !progress || progress(module.name, "listing", 0, 0);
      });
    } catch (const VblError& e) {
      throw VblError(e.Kind(), who, "cannot list its files: " + std::string(e.what()));
    }
  }();
  // A cancelled listing comes back empty, just like an empty folder. Asking the callback again
  // tells them apart, provided that it goes on returning false once cancelled.
  if (progress && !progress(module.name, "listing", 0, 0)) return InstallOutcome::kCancelled;
  if (files.empty()) throw VblError::NotFound(who, "the repository holds no files for it at " + folderUrl);
  uint64_t total = 0;
  for (const std::string& file : files) {
    // A file gets its real name only once it is complete.
    const std::filesystem::path part = staging.path / folder / (file + ".part");
    DownloadOutcome outcome;
    try {
      outcome = DownloadFile(folderUrl + file, part, m_policy, [&](uint64_t done, uint64_t size) {
        return !progress || progress(module.name, "downloading " + file, done, size);
      });
    } catch (const VblError& e) {
      throw VblError(e.Kind(), who, "download failed: " + std::string(e.what()));
    }
    if (outcome == DownloadOutcome::kCancelled) return InstallOutcome::kCancelled;
    total += std::filesystem::file_size(part, ec);
    std::filesystem::rename(part, staging.path / folder / file, ec);
    if (ec) throw VblError::Io(who, "cannot keep " + file + ": " + ec.message());
  }
  // InstallSize is written when a module is published and often not kept up
  // with its files (Debian's KJV has 3 % fewer bytes than its conf says), so
  // only a shortfall that a missing file or a cut listing leaves is refused;
  // damaged bytes are the import's to find.
  if (module.installSize && total < *module.installSize - *module.installSize / 10) {
    throw VblError::Corruption(who, "received " + std::to_string(total) + " bytes where the repository gives " +
                                        std::to_string(*module.installSize) + ": refused, nothing installed");
  }
  const std::string confName = Lower(module.name) + ".conf";
  // With its conf, the staging folder has the layout of a small SWORD folder, which the import can
  // read by itself.
  WriteFileReplacing(staging.path / "mods.d" / confName, module.confText);

  // The import and the move, one install at a time.
  SwordFolderLock lock(m_places.swordDir);
  // A copy of the configured request, pointed at the staged module instead of the installed ones.
  SwordImportRequest request = m_places.import;
  request.swordPath = staging.path;
  bool cancelled = false;
  const std::vector<ModuleImportResult> results =
      ImportSwordModules(request, {module.name}, [&](const std::string&, long done, long all) {
        // Negative counts are told as 0, because the callback takes unsigned numbers. The answer
        // is kept in `cancelled` so that it is honoured below whatever outcome the import reports.
        cancelled = progress && !progress(module.name, "importing", uint64_t(std::max(0L, done)), uint64_t(std::max(0L, all)));
        return !cancelled;
      });
  const ModuleImportResult& result = results.front();
  if (result.outcome == ImportOutcome::kCancelled || cancelled) return InstallOutcome::kCancelled;
  if (result.outcome == ImportOutcome::kRefused) {
    throw VblError::Corruption(who, "refused by the import, nothing installed: " + result.refusal);
  }

  // The old module goes aside into the staging folder (removed with it),
  // the new one in its place.
  const std::filesystem::path target = m_places.swordDir / folder;
  std::filesystem::create_directories(target.parent_path(), ec);
  if (std::filesystem::exists(target, ec)) {
    std::filesystem::rename(target, staging.path / "replaced", ec);
    if (ec) throw VblError::Io(who, "cannot move the installed version aside: " + ec.message());
  }
  std::filesystem::rename(staging.path / folder, target, ec);
  if (ec) {
    // A separate error code, so that putting the old module back does not overwrite the reason in
    // `ec`. If there was no old module, this rename fails without effect.
    std::error_code back;
    std::filesystem::rename(staging.path / "replaced", target, back);
    throw VblError::Io(who, "cannot move the module into " + target.string() + ": " + ec.message());
  }
  // The conf comes last: Installed goes by it, so a new version is not listed before its data is
  // in place.
  WriteFileReplacing(m_places.swordDir / "mods.d" / confName, module.confText);
  return InstallOutcome::kInstalled;
}

// Gives the path where an import of this module would be, whether or not it exists.
std::filesystem::path ModuleInstaller::ImportFileOf(const std::string& module) const {
  SwordModuleInfo info;
  info.name = module;
  return m_places.import.place.outDir / ImportedFileName(info);
}

// Finds the module by the name inside its conf, in any letter case, rather than by the conf's file
// name. Returns the path of its import even when `removeImport` is false and the file stays.
std::filesystem::path ModuleInstaller::Remove(const std::string& name, bool removeImport) {
  for (const std::string& confName : ListFilesWithExtension(m_places.swordDir / "mods.d", ".conf")) {
    const std::filesystem::path file = m_places.swordDir / "mods.d" / confName;
    RepositoryModule module;
    try {
      module = ParseModuleConf(ReadWholeFile(file, 1 << 20, "module conf"), file.string());
    } catch (const VblError&) {
      continue;
    }
    if (Lower(module.name) != Lower(name)) continue;
    SwordFolderLock lock(m_places.swordDir);
    std::error_code ec;
    // The conf goes first: once it is gone the module no longer counts as installed, even if some
    // of its data cannot be deleted.
    std::filesystem::remove(file, ec);
    if (ec) throw VblError::Io(file.string(), "cannot remove: " + ec.message());
    try {
      std::filesystem::remove_all(m_places.swordDir / module.DataFolder(), ec);
    } catch (const VblError&) {
      // A conf with a wild DataPath: only the conf is ours to remove.
    }
    const std::filesystem::path imported = ImportFileOf(module.name);
    if (removeImport) {
      // The note ranges that belong to the import go with it. Errors are not reported for either,
      // so an import that does not exist is fine.
      std::filesystem::remove(NoteRanges::FileOf(imported), ec);
      std::filesystem::remove(imported, ec);
    }
    return imported;
  }
  throw VblError::NotFound(name, "not installed in " + m_places.swordDir.string());
}

}  // namespace vbl
