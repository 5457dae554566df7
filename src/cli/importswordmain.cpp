// vbl-import-sword: `vbl import sword` as a program of its own, which vbl
// runs in its place. vbl links its C++ runtime in, for a fast start; the
// SWORD reader (libsword, through libvbl_sword.so) uses the system's, and
// the two must not meet in one process, where objects and exceptions cross
// between the reader and the command.
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/commands.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return vbl::cli::RunReportingErrors("import sword", vbl::cli::ImportSword, args);
}
