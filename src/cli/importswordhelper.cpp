// vbl import sword: runs vbl-import-sword in vbl's place with the same
// arguments, standard streams and exit status.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "core/base/error.h"

namespace vbl::cli {
namespace {

constexpr const char* kHelperName = "vbl-import-sword";

}  // namespace

int ImportSwordInHelper(const std::vector<std::string>& args) {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
  std::vector<char*> argv(args.size() + 2, nullptr);
  for (size_t i = 0; i < args.size(); ++i) argv[i + 1] = const_cast<char*>(args[i].c_str());
  std::string tried;
  // Beside vbl in a build tree, in ../lib/verbalumen/ when installed.
  for (const std::filesystem::path& candidate :
       {folder / kHelperName, folder.parent_path() / "lib" / "verbalumen" / kHelperName}) {
    const std::string path = candidate.string();
    argv[0] = const_cast<char*>(path.c_str());
    ::execv(path.c_str(), argv.data());
    if (!tried.empty()) tried += "; ";
    tried += path + ": " + std::strerror(errno);
  }
  throw VblError::NotFound(kHelperName, "cannot import from SWORD without it (" + tried + ")");
}

}  // namespace vbl::cli
