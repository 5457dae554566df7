// vbl-import-sword: `vbl import sword` as a program of its own, which vbl
// runs in its place. vbl links its C++ runtime in, for a fast start; the
// SWORD reader (libsword, through libvbl_sword.so) uses the system's, and
// the two must not meet in one process, where objects and exceptions cross
// between the reader and the command. "--worker ..." makes it the child that
// the import runs for each read of a SWORD library.
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/commands.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args.front() == "--worker") return vbl::cli::RunImportWorker(args);
  return vbl::cli::RunReportingErrors("import sword", vbl::cli::ImportSword, args);
}
