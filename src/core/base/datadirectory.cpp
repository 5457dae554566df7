#include "core/base/datadirectory.h"

#include <cstdlib>

namespace vbl {

std::filesystem::path ResolveDataDirectory(
    const std::optional<std::filesystem::path>& explicitDirectory) {
  if (explicitDirectory) return *explicitDirectory;
  if (const char* env = std::getenv("VERBALUMEN_DATA"); env && *env) return env;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return exe.parent_path();
  return std::filesystem::current_path();
}

std::filesystem::path UserModuleFolder() {
  if (const char* env = std::getenv("XDG_DATA_HOME"); env && *env == '/') return std::filesystem::path(env) / "verbalumen";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "verbalumen";
}

}  // namespace vbl
