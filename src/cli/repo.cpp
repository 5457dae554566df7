// vbl repo list | add NAME URL | refresh | modules [--lang L] [--kind K] |
//          install MODULE... | update | remove MODULE...
//          [--yes] [--data DIR] [--out DIR] [--stall-seconds S] [--attempts N]
// Modules from SWORD repositories: the repositories (the master list's and
// the user's), their modules, and installing, updating and removing them.
// An installed module goes into the user's SWORD folder (~/.sword) and is
// imported into the user's module folder (or --out). The first command that
// goes on the network shows the disclaimer and asks; --yes accepts it.
// Exit status: 0 when everything asked was done, 1 when something failed.
#include <strings.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "core/base/datadirectory.h"
#include "core/base/error.h"
#include "core/settings/settings.h"
#include "repository/installplaces.h"
#include "repository/moduleinstaller.h"

namespace vbl::cli {
namespace {

// Used both for the check that a verb is present and for the error on a verb with the wrong words
// after it, which puts "usage: vbl " in front.
constexpr const char* kUsage =
    "repo list | repo add NAME URL | repo refresh | repo modules [--lang L] [--kind K] | "
    "repo install MODULE... | repo update | repo remove MODULE...\n"
    "  [--yes] [--data DIR] [--out DIR] [--stall-seconds S] [--attempts N]";

// Resolves the data locations first, since the settings file that supplies the code page number
// lies in their configuration folder. Without --data or --out an empty optional is passed on.
InstallPlaces PlacesFrom(const Arguments& arguments) {
  const auto data = arguments.Value("data");
  const DataLocations locations =
      ResolveDataLocations(data ? std::optional<std::filesystem::path>(*data) : std::nullopt);
  const auto out = arguments.Value("out");
  return UserInstallPlaces(locations, Settings(locations.configDir / Settings::kFileName).CodePageNumber(),
                           out ? std::optional<std::filesystem::path>(*out) : std::nullopt);
}

// The disclaimer, asked once; true when accepted (now or before).
bool DisclaimerAccepted(ModuleInstaller& installer, bool yes) {
  RepositoryList& list = installer.List();
  // An acceptance saved by an earlier run settles it, with neither a prompt nor --yes.
  if (list.DisclaimerAccepted()) return true;
  if (!yes) {
    // Without a terminal on standard input nobody can answer, so a script is refused at once
    // instead of waiting; Repo turns the false into an error that names --yes.
    if (!isatty(STDIN_FILENO)) return false;
    std::fprintf(stderr, "%s\nAccept and go on? [y/N] ", kRepositoryDisclaimer);
    std::string answer;
    // At end of input the answer stays empty and counts as a refusal, as does anything but "y",
    // "Y" or "yes".
    std::getline(std::cin, answer);
    if (answer != "y" && answer != "Y" && answer != "yes") return false;
  }
  list.AcceptDisclaimer();
  // Saved before any network work starts, so the answer holds for later runs even if that work
  // then fails.
  list.Save();
  return true;
}

// "\rMODULE: downloading ot.bzs  42%" on a terminal; nothing otherwise.
InstallProgress TerminalProgress() {
  if (!isatty(STDERR_FILENO)) return {};
  // `shown` lives in the callback and keeps the last line drawn, which is why the lambda is
  // mutable: repeated calls with the same percentage draw nothing. Each call of TerminalProgress
  // starts with an empty one.
  return [shown = std::string()](const std::string& module, const std::string& step, uint64_t done,
                                 uint64_t total) mutable {
    std::string line = module + ": " + step;
    // A total of 0 gives no percentage, which also avoids dividing by zero. The result is capped:
    // 42 of 100 gives 42%, 120 of 100 gives 100%.
    if (total > 0) line += " " + std::to_string(std::min<uint64_t>(100, done * 100 / total)) + "%";
    if (line != shown) {
      // Returns to the start of the line and pads to 70 columns, so that a shorter text covers
      // what is left of a longer one.
      std::fprintf(stderr, "\r%-70s", line.c_str());
      shown = line;
    }
    return true;
  };
}

// Blanks the progress line and puts the cursor back at its start, so the next message begins on an
// empty line. It tests the same stream as TerminalProgress, so redirected output gets no stray
// blanks.
void EndProgressLine() {
  if (isatty(STDERR_FILENO)) std::fprintf(stderr, "\r%-70s\r", "");
}

// Prints the stored list only and returns 0 even when it is empty; "(added)" marks a repository
// that did not come from the master list.
int List(ModuleInstaller& installer) {
  const RepositoryList& list = installer.List();
  if (list.Repositories().empty()) {
    std::printf("No repositories yet: vbl repo refresh reads the master list (%s), "
                "vbl repo add NAME URL adds one.\n", list.MasterListUrl().c_str());
    return 0;
  }
  for (const Repository& r : list.Repositories()) {
    std::printf("%-24s %s%s\n", r.name.c_str(), r.url.c_str(), r.fromMasterList ? "" : "  (added)");
  }
  return 0;
}

// Lists the offered modules, filtered by language and kind, beside the installed versions. The
// kind is checked first, so a mistyped --kind is an error even when no modules are known yet.
int Modules(ModuleInstaller& installer, const Arguments& arguments) {
  std::optional<RepositoryModuleKind> kind;
  if (const auto k = arguments.Value("kind")) {
    kind = RepositoryModuleKindNamed(*k);
    if (!kind) throw UsageError("--kind \"" + *k + "\": give bible, commentary, dictionary, book or other");
  }
  const std::vector<OfferedModule> offered = installer.Offered();
  if (offered.empty()) {
    std::printf("No modules known: vbl repo refresh reads the repositories' lists.\n");
    return 0;
  }
  // Filled in the order of `offered`, so one index fits both vectors. The loop below relies on
  // this and on FilterModules returning pointers into this vector: `m - modules.data()` finds the
  // repository of a module. Do not reorder or grow it in between.
  std::vector<RepositoryModule> modules;
  for (const OfferedModule& o : offered) modules.push_back(o.module);
  const auto installed = installer.Installed();
  std::printf("%-16s %-10s %-5s %-8s %-10s %-16s %s\n", "name", "kind", "lang", "version", "installed",
              "repository", "description");
  for (const RepositoryModule* m : FilterModules(modules, arguments.Value("lang").value_or(""), kind)) {
    const OfferedModule& o = offered[size_t(m - modules.data())];
    const auto it = installed.find(m->name);
    // "-" means not installed; a "*" means that the repository offers a newer version, so 2.0
    // installed with 2.1 offered shows "2.0*".
    const std::string mark = it == installed.end()                                   ? "-"
                             : CompareModuleVersions(m->version, it->second) > 0 ? it->second + "*"
                                                                                   : it->second;
    const std::string kindName(RepositoryModuleKindName(m->kind));
    std::printf("%-16s %-10s %-5s %-8s %-10s %-16s %s\n", m->name.c_str(), kindName.c_str(), m->language.c_str(),
                m->version.c_str(), mark.c_str(), o.repository.c_str(), m->description.c_str());
  }
  return 0;
}

// Installs each module; a failure is reported and the next one goes on.
int InstallEach(ModuleInstaller& installer, const std::vector<std::string>& modules) {
  int failed = 0;
  for (const std::string& name : modules) {
    try {
      const InstallOutcome outcome = installer.Install(name, TerminalProgress());
      EndProgressLine();
      // Any other outcome prints nothing and does not count as a failure.
      if (outcome != InstallOutcome::kInstalled) continue;
      // As the module names itself, whatever case it was asked for in.
      for (const auto& [installedName, version] : installer.Installed()) {
        // Installed names are compared without regard to case, because `name` is as the user typed
        // it.
        if (strcasecmp(installedName.c_str(), name.c_str()) == 0) {
          std::printf("%s: installed, version %s\n", installedName.c_str(), version.c_str());
        }
      }
    } catch (const VblError& e) {
      // The progress line is cleared on this path too, before the error is printed. Only VblError
      // is caught here; any other exception ends the whole run.
      EndProgressLine();
      std::fprintf(stderr, "vbl repo: %s\n", e.what());
      ++failed;
    }
  }
  return failed == 0 ? 0 : 1;
}

}  // namespace

// Handles the verbs in two groups. list, modules, add and remove return before the disclaimer is
// considered; refresh, install and update must pass it first. A verb with the wrong number of
// words matches no branch and ends in the usage error, so a new verb has to be placed on the right
// side of that check.
int Repo(const std::vector<std::string>& args) {
  const Arguments arguments(args, {"data", "out", "lang", "kind", "stall-seconds", "attempts"}, {"yes"});
  const auto& words = arguments.PositionalAtLeast(1, kUsage);
  const std::string& verb = words.front();
  const std::vector<std::string> rest(words.begin() + 1, words.end());
  DownloadPolicy policy;
  // Zero or negative values are raised to 1; without the option the policy's own default stays.
  policy.stallSeconds = std::max(1, arguments.Integer("stall-seconds", int(policy.stallSeconds)));
  policy.attempts = std::max(1, arguments.Integer("attempts", policy.attempts));
  ModuleInstaller installer(PlacesFrom(arguments), policy);

  if (verb == "list" && rest.empty()) return List(installer);
  if (verb == "modules" && rest.empty()) return Modules(installer, arguments);
  if (verb == "add" && rest.size() == 2) {
    installer.List().Add(rest[0], rest[1]);
    // Add changes the list in memory; Save is what keeps it for the next run.
    installer.List().Save();
    std::printf("%s: added (%s); vbl repo refresh reads its modules\n", rest[0].c_str(),
                installer.List().Find(rest[0])->url.c_str());
    return 0;
  }
  if (verb == "remove" && !rest.empty()) {
    for (const std::string& name : rest) {
      // An exception from Remove ends the command, so later names are not tried, unlike
      // InstallEach; those already reported stay removed.
      installer.Remove(name);
      std::printf("%s: removed\n", name.c_str());
    }
    return 0;
  }
  // refresh and update take no further words, install needs at least one. `repo update X`, a bare
  // `repo install` and unknown verbs all give false and so the usage error.
  const bool network = (verb == "refresh" || verb == "update") ? rest.empty() : verb == "install" && !rest.empty();
  if (!network) throw UsageError(std::string("usage: vbl ") + kUsage);
  if (!DisclaimerAccepted(installer, arguments.Flag("yes"))) {
    throw VblError::InvalidArgument(
        "the repositories' disclaimer is not accepted: answer it on a terminal, or give --yes");
  }
  if (verb == "refresh") {
    // Problems come back as a list, so the module count is still printed after some of them; any
    // problem makes the status 1.
    const std::vector<std::string> problems = installer.Refresh(TerminalProgress());
    EndProgressLine();
    for (const std::string& p : problems) std::fprintf(stderr, "vbl repo: %s\n", p.c_str());
    std::printf("%zu modules in %zu repositories\n", installer.Offered().size(),
                installer.List().Repositories().size());
    return problems.empty() ? 0 : 1;
  }
  if (verb == "install") return InstallEach(installer, rest);
  // Only update gets here. The names are gathered before the first installation, so the work list
  // does not shift while InstallEach changes what is installed.
  std::vector<std::string> names;
  for (const OfferedModule& o : installer.Updates()) names.push_back(o.module.name);
  if (names.empty()) {
    std::printf("Every installed module is up to date.\n");
    return 0;
  }
  return InstallEach(installer, names);
}

}  // namespace vbl::cli
