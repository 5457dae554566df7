// vbl-import-sword --worker list|import ...: the child that the SWORD import
// runs for each read through libsword (sword/swordimportprocess.h). It limits
// its own address space first (relative to what it starts with, so that a
// sanitizer's reserved memory does not count), writes no core file, and
// reports on standard output in the lines of sword/importprotocol.h. Its
// standard error carries libsword's and the runtime's own words, which the
// parent keeps only to tell how it ended.
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <new>

#include "cli/commands.h"
#include "core/base/codepage.h"
#include "core/base/error.h"
#include "core/base/shortquote.h"
#include "core/import/swordimport.h"
#include "sword/importprotocol.h"
#include "sword/swordreader.h"

namespace vbl::cli {
namespace {

// The options of one worker run. A multimap, because "present" may be given several times. Value
// gives an empty string both for a missing option and for one without a value; Flag tells the two
// apart.
struct WorkerArguments {
  std::string mode;
  std::multimap<std::string, std::string> values;
  bool Flag(const std::string& name) const { return values.count(name) > 0; }
  std::string Value(const std::string& name) const {
    const auto it = values.find(name);
    return it == values.end() ? std::string() : it->second;
  }
};

// "--worker MODE (--name [value])...": a flag is an option followed by
// another option or nothing.
WorkerArguments ParseWorkerArguments(const std::vector<std::string>& args) {
  WorkerArguments parsed;
  if (args.size() > 1) parsed.mode = args[1];
  // Starts at 2, past "--worker" and the mode. For example "--abbr X --to-code-page" stores abbr
  // with "X" and to-code-page with an empty value.
  for (size_t i = 2; i < args.size(); ++i) {
    if (!args[i].starts_with("--")) continue;
    const std::string name = args[i].substr(2);
    // A value that itself begins with "--" would be read as the next option.
    if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
      parsed.values.emplace(name, args[++i]);
    } else {
      parsed.values.emplace(name, "");
    }
  }
  return parsed;
}

// Writes one protocol line and flushes it at once, since output to a pipe is otherwise held back
// in a buffer and progress would reach the parent late.
void Emit(std::string_view tag, const std::vector<std::string>& fields) {
  const std::string line = FormatProtocolLine(tag, fields);
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

// The first number in statm is the total size in pages, hence the multiplication. If it cannot be
// read the result is 0, and the limit is then the bare allowance.
uint64_t AddressSpaceInUse() {
  std::ifstream statm("/proc/self/statm");
  uint64_t pages = 0;
  statm >> pages;
  return pages * uint64_t(::sysconf(_SC_PAGESIZE));
}

void LimitSelf(uint64_t memoryBytes) {
  const rlimit noCore{0, 0};
  ::setrlimit(RLIMIT_CORE, &noCore);
  // Zero means no memory limit; core files are already off by then.
  if (memoryBytes == 0) return;
  // With 200 MB mapped at the start and an allowance of 512 MB, the bound is 712 MB.
  const uint64_t bound = AddressSpaceInUse() + memoryBytes;
  const rlimit limit{bound, bound};
  ::setrlimit(RLIMIT_AS, &limit);
}

std::optional<std::filesystem::path> LibraryPath(const WorkerArguments& args) {
  if (!args.Flag("sword-path")) return std::nullopt;
  const std::filesystem::path path = args.Value("sword-path");
  std::error_code ec;
  // The error code overload makes an unreadable path count as no folder, so it ends in the same
  // refusal.
  if (!std::filesystem::is_directory(path, ec)) {
    throw VblError::NotFound(ShortQuote(path.string(), 200), "no such folder: give a SWORD library with --sword-path");
  }
  return path;
}

// Sends one "module" line per module; a library without modules sends none and still succeeds.
int List(const WorkerArguments& args) {
  const std::unique_ptr<SwordReader> library = OpenSwordLibrary(LibraryPath(args));
  for (const SwordModuleInfo& info : library->Modules()) Emit("module", FieldsOf(info));
  return 0;
}

int Import(const WorkerArguments& args) {
  const std::string name = args.Value("module");
  const std::unique_ptr<SwordReader> library = OpenSwordLibrary(LibraryPath(args));
  const std::optional<SwordModuleContent> content = library->Read(name, [](long done, long total) {
    Emit("progress", {std::to_string(done), std::to_string(total)});
    return true;
  });
  // Sent before the import starts, so the module's details are out even when the import is then
  // refused.
  Emit("info", FieldsOf(content->info));
  ImportPlace place;
  place.dataDir = args.Value("data");
  place.outDir = args.Value("out");
  for (auto [it, end] = args.values.equal_range("present"); it != end; ++it) place.presentDirs.push_back(it->second);
  ImportOptions options;
  options.abbreviation = args.Value("abbr");
  options.allowEmptyVerses = args.Flag("allow-empty-verses");
  options.evenIfPresent = args.Flag("even-if-present");
  options.toCodePage = args.Flag("to-code-page");
  // Without a code page 1252 is used. Text that is no number makes stoi throw, which
  // RunImportWorker reports as a refusal.
  const CodePage codePage(std::stoi(args.Value("code-page").empty() ? "1252" : args.Value("code-page")));
  // The import runs to its end before the line is written, so one that throws leaves no "imported"
  // line.
  Emit("imported", FieldsOf(ImportSwordModule(*content, place, codePage, options)));
  return 0;
}

}  // namespace

int RunImportWorker(const std::vector<std::string>& args) {
  const WorkerArguments parsed = ParseWorkerArguments(args);
  // A missing option gives 0, which LimitSelf takes as no limit.
  const uint64_t memory = std::strtoull(parsed.Value("memory-bytes").c_str(), nullptr, 10);
  // Has to come before the library is opened, so that all reading falls under the limit.
  LimitSelf(memory);
  const std::string module = parsed.Value("module");
  try {
    if (parsed.mode == "list") return List(parsed);
    if (parsed.mode == "import") return Import(parsed);
    Emit("refused", {"unknown worker mode " + ShortQuote(parsed.mode)});
  } catch (const VblError& e) {
    Emit("refused", {e.what()});
  } catch (const std::bad_alloc&) {
    // This handler must stand before the one for std::exception, its base class, which would
    // otherwise catch it. The shift turns bytes into MB: 536870912 is shown as 512.
    Emit("refused", {(module.empty() ? std::string("the SWORD library") : ShortQuote(module)) +
                     ": reading it needed more than " + std::to_string(memory >> 20) +
                     " MB of memory: the module is damaged"});
  } catch (const std::exception& e) {
    Emit("refused", {(module.empty() ? std::string("the SWORD library") : ShortQuote(module)) + ": " +
                     ShortQuote(e.what(), 200)});
  }
  // Reached only after a "refused" line; List and Import return 0 themselves.
  return 1;
}

}  // namespace vbl::cli
