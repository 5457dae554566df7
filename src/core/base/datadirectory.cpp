#include "core/base/datadirectory.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace vbl {
namespace {

constexpr const char* kDataEnvironment = "VERBALUMEN_DATA";
constexpr const char* kProgramFolder = "verbalumen";
// Under share/ of an install. Not kProgramFolder: with the prefix ~/.local
// that is the user's own module folder, and the install would mix with the
// user's files (and an uninstall take them along).
constexpr const char* kInstalledDataFolder = "verbalumen-data";

std::filesystem::path HomeFolder() {
  // An empty HOME counts as unset; the password entry of the user comes next, the current
  // directory last.
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) return entry->pw_dir;
  return std::filesystem::current_path();
}

// An XDG base directory: the variable when it holds an absolute path (the
// XDG base directory rules ignore a relative one), else `fallback` under home.
std::filesystem::path XdgFolder(const char* variable, const char* fallback) {
  if (const char* value = std::getenv(variable); value && *value == '/') return value;
  return HomeFolder() / fallback;
}

std::filesystem::path ExecutableFolder() {
  std::error_code ec;
  // On Linux this link names the running program's file, so the result does not depend on the
  // current directory or on how the program was started.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return exe.parent_path();
  return std::filesystem::current_path();
}

bool Exists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

// A build tree writes the data beside its executables; an install puts it
// under share/ of the same prefix.
std::filesystem::path DataDirectoryBeside(const std::filesystem::path& folder) {
  if (Exists(folder / "verses0.map")) return folder;
  const std::filesystem::path installed = folder.parent_path() / "share" / kInstalledDataFolder;
  if (Exists(installed)) return installed;
  return folder;
}

}  // namespace

std::vector<std::filesystem::path> DataLocations::ModuleFolders() const {
  // One folder is returned when both are the same, so that its modules are not scanned twice.
  if (userModuleDir.empty() || userModuleDir == dataDir) return {dataDir};
  return {dataDir, userModuleDir};
}

DataLocations DataLocations::Portable(const std::filesystem::path& dataDir) {
  return DataLocations{dataDir, dataDir, dataDir, true};
}

std::filesystem::path UserModuleFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share") / kProgramFolder; }

std::filesystem::path UserConfigFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config") / kProgramFolder; }

DataLocations ResolveDataLocations(const std::optional<std::filesystem::path>& explicitDirectory) {
  // Taken as given, without checking that it exists; LoadDataDirectory does that.
  if (explicitDirectory) return DataLocations::Portable(*explicitDirectory);
  if (const char* env = std::getenv(kDataEnvironment); env && *env) return DataLocations::Portable(env);
  return LocateDataBeside(ExecutableFolder());
}

DataLocations LocateDataBeside(const std::filesystem::path& executableFolder) {
  const std::filesystem::path dataDir = DataDirectoryBeside(executableFolder);
  // The marker is looked for in the data directory found, which for an install is the one under
  // share/, not the executable's folder.
  if (Exists(dataDir / kPortableMarkerName)) return DataLocations::Portable(dataDir);
  return DataLocations{dataDir, UserConfigFolder(), UserModuleFolder(), false};
}

std::filesystem::path ResolveDataDirectory(const std::optional<std::filesystem::path>& explicitDirectory) {
  return ResolveDataLocations(explicitDirectory).dataDir;
}

}  // namespace vbl
