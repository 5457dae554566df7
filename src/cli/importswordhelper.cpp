// vbl import sword: runs vbl-import-sword in vbl's place with the same
// arguments, standard streams and exit status.
#include "cli/commands.h"
#include "cli/helperprogram.h"

namespace vbl::cli {

int ImportSwordInHelper(const std::vector<std::string>& args) {
  RunHelperInPlace("vbl-import-sword", args, "import from SWORD");
}

}  // namespace vbl::cli
