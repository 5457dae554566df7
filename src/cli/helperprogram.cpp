/*
 * Tries to turn the running process into the helper program at each of two places in order, and
 * throws with every path and its system error when neither starts.
 */
#include "cli/helperprogram.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/base/error.h"

namespace vbl::cli {

void RunHelperInPlace(const char* helper, const std::vector<std::string>& args, const std::string& what) {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
  // One slot for the program path and one for the closing null execv needs: two arguments make
  // four slots.
  std::vector<char*> argv(args.size() + 2, nullptr);
  for (size_t i = 0; i < args.size(); ++i) argv[i + 1] = const_cast<char*>(args[i].c_str());
  std::string tried;
  for (const std::filesystem::path& candidate :
       {folder / helper, folder.parent_path() / "lib" / "verbalumen" / helper}) {
    const std::string path = candidate.string();
    argv[0] = const_cast<char*>(path.c_str());
    ::execv(path.c_str(), argv.data());
    // execv returns only on failure, so reaching this means the candidate did not start.
    if (!tried.empty()) tried += "; ";
    tried += path + ": " + std::strerror(errno);
  }
  throw VblError::NotFound(helper, "cannot " + what + " without it (" + tried + ")");
}

}  // namespace vbl::cli
