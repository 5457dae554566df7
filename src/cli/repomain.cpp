// vbl-repo: `vbl repo` as a program of its own, which vbl runs in its place,
// so that the download library costs the other commands nothing.
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/commands.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return vbl::cli::RunReportingErrors("repo", vbl::cli::Repo, args);
}
