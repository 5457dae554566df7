// vbl repo: runs vbl-repo in vbl's place with the same arguments, standard
// streams and exit status; only vbl-repo links the download library.
#include "cli/commands.h"
#include "cli/helperprogram.h"

namespace vbl::cli {

int RepoInHelper(const std::vector<std::string>& args) {
  RunHelperInPlace("vbl-repo", args, "reach SWORD repositories");
}

}  // namespace vbl::cli
