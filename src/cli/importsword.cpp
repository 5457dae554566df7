// vbl import sword --list [--sword-path DIR]
// vbl import sword [--sword-path DIR] [--data DIR] [--out DIR] [--abbr ABBR]
//                  [--allow-empty-verses] [--even-if-present] [--to-code-page]
//                  [--time-limit S] [--memory-limit MB] MODULE...
// Lists the installed SWORD modules, or imports the named ones into modules
// of ours, their texts in UTF-8 (any script; --to-code-page: in the active
// code page of the data directory instead) over its maps (they are reused), written into --out (default: the user's module folder, or the
// data directory given by --data, which keeps the user's modules itself).
// Each module is read by a worker of its own within the limits: one that is
// damaged is refused by name, and the others go on. Exit status: 0 when
// every module was imported or is present already, 1 when one was refused.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "core/base/datadirectory.h"
#include "core/base/error.h"
#include "core/settings/settings.h"
#include "sword/swordimportprocess.h"

namespace vbl::cli {
namespace {

constexpr const char* kUsage =
    "import sword --list [--sword-path DIR] | import sword [--sword-path DIR] [--data DIR] "
    "[--out DIR] [--abbr ABBR] [--allow-empty-verses] [--even-if-present] [--to-code-page] "
    "[--time-limit SECONDS] [--memory-limit MB] MODULE...";

int List(const std::vector<SwordModuleInfo>& modules, const std::optional<std::string>& swordPath) {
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
ImportProgress TerminalProgress() {
  if (!isatty(STDERR_FILENO)) return {};
  return [shown = -1L, module = std::string()](const std::string& name, long done, long total) mutable {
    const long percent = total > 0 ? std::min(100L, done * 100 / total) : 0;
    if (percent == shown && name == module) return true;
    shown = percent;
    module = name;
    std::fprintf(stderr, "\r%s: reading %3ld%%", name.c_str(), percent);
    if (percent >= 100) std::fprintf(stderr, "\n");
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
  for (const std::string& remark : report.remarks) std::printf("%s: %s\n", info.name.c_str(), remark.c_str());
  if (report.emptyVerses > 0) {
    std::printf("%s: imported although damaged: %ld entries are empty where its index gives text\n",
                info.name.c_str(), report.emptyVerses);
  }
}

}  // namespace

int ImportSword(const std::vector<std::string>& args) {
  const Arguments arguments(args, {"sword-path", "data", "out", "abbr", "time-limit", "memory-limit"},
                            {"list", "allow-empty-verses", "even-if-present", "to-code-page"});
  const auto swordPath = arguments.Value("sword-path");
  SwordImportRequest request;
  if (swordPath) request.swordPath = std::filesystem::path(*swordPath);
  request.limits.seconds = unsigned(std::max(1, arguments.Integer("time-limit", int(request.limits.seconds))));
  request.limits.memoryBytes =
      uint64_t(std::max(16, arguments.Integer("memory-limit", int(request.limits.memoryBytes >> 20)))) << 20;
  if (arguments.Flag("list")) {
    arguments.Positional(0, kUsage);
    return List(ListSwordModules(request.swordPath, request.limits), swordPath);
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
  request.place.dataDir = locations.dataDir;
  request.place.outDir =
      arguments.Value("out") ? std::filesystem::path(*arguments.Value("out")) : locations.userModuleDir;
  if (!locations.userModuleDir.empty() && locations.userModuleDir != request.place.outDir) {
    request.place.presentDirs.push_back(locations.userModuleDir);
  }
  request.codePage = Settings(locations.configDir / Settings::kFileName).CodePageNumber();
  request.options.abbreviation = arguments.Value("abbr").value_or("");
  request.options.allowEmptyVerses = arguments.Flag("allow-empty-verses");
  request.options.evenIfPresent = arguments.Flag("even-if-present");
  request.options.toCodePage = arguments.Flag("to-code-page");

  int refused = 0, written = 0;
  for (const ModuleImportResult& result : ImportSwordModules(request, modules, TerminalProgress())) {
    switch (result.outcome) {
      case ImportOutcome::kImported:
        Report(result.info, result.report);
        ++written;
        break;
      case ImportOutcome::kAlreadyPresent:
        std::printf("%s: already present as %s (%s): nothing written; --even-if-present writes it\n",
                    result.info.name.c_str(), result.report.alreadyPresentAs.c_str(),
                    result.report.alreadyPresentFile.filename().c_str());
        break;
      case ImportOutcome::kRefused:
        std::fprintf(stderr, "vbl import sword: %s\n", result.refusal.c_str());
        ++refused;
        break;
      case ImportOutcome::kCancelled: break;
    }
  }
  if (modules.size() > 1) {
    std::printf("%d of %zu modules imported into %s\n", written, modules.size(), request.place.outDir.c_str());
  }
  return refused == 0 ? 0 : 1;
}

}  // namespace vbl::cli
