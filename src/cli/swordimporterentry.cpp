// The SWORD importer module's one exported function: it runs the command as
// vbl runs its own, errors reported here, since nothing but C types may cross
// back into vbl.
#include "cli/swordimporterentry.h"

#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/commands.h"

extern "C" __attribute__((visibility("default"))) int vbl_import_sword(int argc, const char* const* argv) {
  const std::vector<std::string> args(argv, argv + argc);
  return vbl::cli::RunReportingErrors("import sword", vbl::cli::ImportSword, args);
}
