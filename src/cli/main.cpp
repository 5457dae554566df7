// vbl COMMAND [options]: one subcommand per file of this folder.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Command {
  const char* name;
  const char* summary;
  int (*run)(const std::vector<std::string>& args);
};

// Subcommands register here.
const Command kCommands[] = {
    {nullptr, nullptr, nullptr},
};

int Usage() {
  std::fprintf(stderr, "usage: vbl COMMAND [options]\ncommands:\n");
  for (const Command& c : kCommands) {
    if (c.name) std::fprintf(stderr, "  %-10s %s\n", c.name, c.summary);
  }
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::vector<std::string> args(argv + 2, argv + argc);
  for (const Command& c : kCommands) {
    if (c.name && std::strcmp(c.name, argv[1]) == 0) return c.run(args);
  }
  return Usage();
}
