// vbl COMMAND [options]: one subcommand per file of this folder. A command
// name may be two words ("build map").
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/commands.h"

namespace {

// One row of the command table. main compares `name` with the first one or two words after the
// program name, with a single blank between two words, and hands `run` whatever follows them. A
// row with a null name is skipped wherever the table is walked.
struct Command {
  const char* name;
  const char* summary;
  int (*run)(const std::vector<std::string>& args);
};

// Subcommands register here.
const Command kCommands[] = {
    {"build map", "versification table to verses<N>.map", vbl::cli::BuildMap},
    {"build sync", "where a map numbers verses differently, to verses<N>.sync", vbl::cli::BuildSync},
    {"build bible", "verse table to a Bible version module", vbl::cli::BuildBible},
    {"ref", "how a reference in a text is read (verse number and reference)", vbl::cli::Ref},
    {"build dict", "topic table to a dictionary module", vbl::cli::BuildDict},
    {"build comment", "per-verse table to a commentary module", vbl::cli::BuildComment},
    {"build lang", "language source to a language file (.lng)", vbl::cli::BuildLang},
    {"build rcg", "list of book names to a recognition file (.rcg)", vbl::cli::BuildRcg},
    {"copy", "a range of a version as the Copier copies it", vbl::cli::Copy},
    {"notes", "the notes of a note set, or a new empty set", vbl::cli::Notes},
    {"export notes", "a note set as CSV, Markdown or OSIS", vbl::cli::ExportNoteSet},
    {"import notes", "CSV, Markdown or OSIS notes merged into a note set", vbl::cli::ImportIntoNoteSet},
    {"export marks", "highlights and labels as CSV", vbl::cli::ExportMarkList},
    {"import marks", "CSV highlights and labels merged into yours", vbl::cli::ImportMarkList},
    {"modules", "versions and library books of a data directory", vbl::cli::Modules},
    {"show", "verses of a version from a reference on", vbl::cli::Show},
    {"lookup", "a library book's entry (a Strong's number in a lexicon)", vbl::cli::Lookup},
    {"export study", "a version's Strong's numbers, morphology, notes and headings as a table", vbl::cli::ExportStudy},
    {"search", "search a version (any word, all words or phrase)", vbl::cli::Search},
    {"import sword", "installed SWORD modules: list them, or import them", vbl::cli::ImportSwordInHelper},
    {"repo", "SWORD repositories: list, add, refresh, modules, install, update, remove", vbl::cli::RepoInHelper},
    {nullptr, nullptr, nullptr},
};

// Asked-for help goes to standard output and a usage mistake to standard error, so the caller
// picks the stream.
void PrintUsage(FILE* out) {
  std::fprintf(out, "usage: vbl COMMAND [options]   (vbl COMMAND --help: its options)\ncommands:\n");
  for (const Command& c : kCommands) {
    if (c.name) std::fprintf(out, "  %-14s %s\n", c.name, c.summary);
  }
}

// Returns the exit status for a usage mistake, so that main can write `return Usage()`.
int Usage() {
  PrintUsage(stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    PrintUsage(stdout);
    return 0;
  }
  for (const Command& c : kCommands) {
    // Must come before the next line, as a std::string cannot be made from a null pointer.
    if (!c.name) continue;
    const std::string name = c.name;
    const size_t blank = name.find(' ');
    int used = 1;
    if (blank == std::string::npos) {
      if (name != argv[1]) continue;
    } else {
      // The argc test comes first because argv[2] is null when only one word was given. Both words
      // must match in full: for `vbl build map x`, blank is 5, "build" is compared with argv[1]
      // and "map" with argv[2].
      if (argc < 3 || name.compare(0, blank, argv[1]) != 0 || name.substr(blank + 1) != argv[2]) {
        continue;
      }
      used = 2;
    }
    // Skips the program name and the command's own words: `vbl build map x` has used = 2, so args
    // starts at argv[3] and holds just "x".
    const std::vector<std::string> args(argv + 1 + used, argv + argc);
    return vbl::cli::RunReportingErrors(c.name, c.run, args);
  }
  // The first word of two-word commands ("vbl import", "vbl build --help"):
  // the commands it starts.
  const std::string group = std::string(argv[1]) + " ";
  // Reached only when no command matched, so `vbl ref --help` goes to the command itself and `vbl
  // build --help` comes here.
  const bool helpAsked = argc > 2 && (std::strcmp(argv[2], "--help") == 0 || std::strcmp(argv[2], "-h") == 0);
  if (argc == 2 || helpAsked) {
    std::vector<const Command*> listed;
    for (const Command& c : kCommands) {
      // The blank at the end of group makes only whole first words count: "import" lists "import
      // notes", while "imp" lists nothing and falls through to the unknown command message.
      if (c.name && std::string(c.name).starts_with(group)) listed.push_back(&c);
    }
    if (!listed.empty()) {
      // Help that was asked for is a success on standard output; a bare `vbl import` is an
      // incomplete command, with status 2.
      FILE* out = helpAsked ? stdout : stderr;
      std::fprintf(out, "usage: vbl %sKIND [options]   (vbl %sKIND --help: its options)\ncommands:\n",
                   group.c_str(), group.c_str());
      for (const Command* c : listed) std::fprintf(out, "  %-14s %s\n", c->name, c->summary);
      return helpAsked ? 0 : 2;
    }
  }
  std::string given = argv[1];
  // `vbl build foo` is reported as "build foo"; for other first words only that word is quoted.
  if (given == "build" && argc > 2) given += std::string(" ") + argv[2];
  std::fprintf(stderr, "vbl: unknown command \"%s\"\n", given.c_str());
  return Usage();
}
