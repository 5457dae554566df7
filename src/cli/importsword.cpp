// vbl import sword --list [--sword-path DIR]
// vbl import sword [--sword-path DIR] [--data DIR] [--out DIR] [--abbr ABBR] MODULE...
// Lists the installed SWORD modules, or imports the named ones into modules
// of ours in the active code page of the data directory (its maps are
// reused), written into --out (default: the user's module folder, or the
// data directory given by --data, which keeps the user's modules itself).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "core/base/datadirectory.h"
#include "core/base/error.h"
#include "core/import/swordimport.h"
#include "core/settings/settings.h"
#include "sword/swordreader.h"

namespace vbl::cli {
namespace {

constexpr const char* kUsage =
    "import sword --list [--sword-path DIR] | import sword [--sword-path DIR] [--data DIR] "
    "[--out DIR] [--abbr ABBR] MODULE...";

int List(const SwordReader& library, const std::optional<std::string>& swordPath) {
  const std::vector<SwordModuleInfo> modules = library.Modules();
  if (modules.empty()) {
    // Say where SWORD looked, so that the user knows where modules would go.
    const char* env = std::getenv("SWORD_PATH");
    const std::string where =
        swordPath ? *swordPath
                  : std::string(env && *env ? "$SWORD_PATH (" + std::string(env) + "), " : "$SWORD_PATH (not set), ") +
                        "~/.sword and the folders /etc/sword.conf names (Debian's modules: /usr/share/sword)";
    std::printf("No SWORD modules in %s. Install some (apt install sword-text-kjv) or give "
                "--sword-path DIR.\n", where.c_str());
    return 0;
  }
  std::printf("SWORD modules (%zu):\n", modules.size());
  std::printf("  %-16s  %-10s  %-12s  %-5s  %-8s  %s\n", "name", "type", "versification", "lang",
              "encoding", "import");
  for (const SwordModuleInfo& m : modules) {
    const std::string import = m.notImportable.empty() ? "yes" : "no: " + m.notImportable;
    const std::string kind(SwordKindName(m.kind));
    std::printf("  %-16s  %-10s  %-12s  %-5s  %-8s  %s\n", m.name.c_str(), kind.c_str(),
                m.versification.empty() ? "-" : m.versification.c_str(), m.language.c_str(),
                m.encoding.c_str(), import.c_str());
  }
  return 0;
}

// "\rNAME: reading 42%" on a terminal; nothing otherwise.
ReadProgress TerminalProgress(const std::string& name) {
  if (!isatty(STDERR_FILENO)) return {};
  return [name](long done, long total) {
    const long percent = total > 0 ? std::min(100L, done * 100 / total) : 0;
    std::fprintf(stderr, "\r%s: reading %3ld%%", name.c_str(), percent);
    if (done >= total) std::fprintf(stderr, "\n");
    return true;
  };
}

void Report(const SwordModuleInfo& info, const ImportReport& report) {
  if (report.newMap) {
    std::printf("%s: new map %d for the %s versification\n", report.newMap->string().c_str(),
                report.mapNumber, info.versification.c_str());
  }
  const BuiltModule& built = report.built;
  const std::string file = report.moduleFile.string();
  if (report.kind == "bible") {
    std::printf("%s: %s from %s, %d verses from verse number %d of map %d, %d words, %zu postings, "
                "%zu characters replaced\n",
                file.c_str(), report.kind.c_str(), info.name.c_str(), built.verseCount,
                built.firstVerseNumber, report.mapNumber, built.wordCount, built.postingCount,
                built.replacedCount);
  } else {
    std::printf("%s: %s from %s, %d %s, %zu characters replaced\n", file.c_str(), report.kind.c_str(),
                info.name.c_str(), built.verseCount, report.kind == "dict" ? "entries" : "notes",
                built.replacedCount);
  }
}

}  // namespace

int ImportSword(const std::vector<std::string>& args) {
  const Arguments arguments(args, {"sword-path", "data", "out", "abbr"}, {"list"});
  const auto swordPath = arguments.Value("sword-path");
  const std::unique_ptr<SwordReader> library =
      OpenSwordLibrary(swordPath ? std::optional<std::filesystem::path>(*swordPath) : std::nullopt);
  if (arguments.Flag("list")) {
    arguments.Positional(0, kUsage);
    return List(*library, swordPath);
  }
  const auto& modules = arguments.PositionalAtLeast(1, kUsage);
  if (arguments.Value("abbr") && modules.size() > 1) {
    throw UsageError("--abbr names one module: give one MODULE with it");
  }
  const auto data = arguments.Value("data");
  // As the program finds them: a given data directory keeps the user's
  // modules itself; otherwise they go to the user's module folder.
  const DataLocations locations =
      ResolveDataLocations(data ? std::optional<std::filesystem::path>(*data) : std::nullopt);
  ImportPlace place;
  place.dataDir = locations.dataDir;
  place.outDir = arguments.Value("out") ? std::filesystem::path(*arguments.Value("out")) : locations.userModuleDir;
  const CodePage codePage(Settings(locations.configDir / Settings::kFileName).CodePageNumber());
  ImportOptions options;
  options.abbreviation = arguments.Value("abbr").value_or("");

  int failures = 0;
  for (const std::string& name : modules) {
    try {
      const std::optional<SwordModuleContent> content = library->Read(name, TerminalProgress(name));
      if (!content) continue;
      Report(content->info, ImportSwordModule(*content, place, codePage, options));
    } catch (const VblError& e) {
      std::fprintf(stderr, "vbl import sword: %s\n", e.what());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace vbl::cli
