// The SWORD import as the program and `vbl import sword` run it: every read
// through libsword happens in a child process, the import worker
// (vbl-import-sword --worker), with a time and a memory limit, one child for
// the listing and one per module. libsword trusts the files it reads, and a
// damaged module can crash it, loop or ask for gigabytes; a child that does
// so ends in a refusal naming the module, and the caller goes on with the
// next. The caller never loads libsword itself.
//
// ImportSwordModules is the one call for importing: named modules of a SWORD
// library into a folder of ours, with progress and a result per module.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/import/swordimport.h"
#include "core/import/swordmodule.h"

namespace vbl {

struct SwordImportLimits {
  unsigned seconds = 300;  // wall-clock time for one module, or for the listing
  uint64_t memoryBytes = uint64_t(1) << 30;  // address space the worker may add to what it starts with
};

struct SwordImportRequest {
  std::optional<std::filesystem::path> swordPath;  // nothing: SWORD's own places
  ImportPlace place;
  int codePage = 1252;
  ImportOptions options;
  SwordImportLimits limits;
  std::filesystem::path helper;  // the worker program; empty: LocateImportHelper()
};

enum class ImportOutcome { kImported, kAlreadyPresent, kRefused, kCancelled };

struct ModuleImportResult {
  std::string module;  // as asked for
  ImportOutcome outcome = ImportOutcome::kRefused;
  SwordModuleInfo info;  // as the worker read it; only the name when it got no further
  ImportReport report;   // kImported, kAlreadyPresent
  std::string refusal;   // kRefused: one line, naming the module
};

// Told how far the module being imported has come; returns false to cancel
// (the worker is stopped, nothing of that module stays, no later module is
// imported). Also called about ten times a second while the worker is quiet.
using ImportProgress = std::function<bool(const std::string& module, long done, long total)>;

// vbl-import-sword beside the running program (a build tree) or in
// ../lib/verbalumen/ (an installed program). Throws VblError (kNotFound).
std::filesystem::path LocateImportHelper();

// The modules of the SWORD library, as SwordReader::Modules gives them.
// Throws VblError saying why when the library cannot be listed (no such
// folder, no SWORD library, the worker crashed or ran out of time).
std::vector<SwordModuleInfo> ListSwordModules(const std::optional<std::filesystem::path>& swordPath,
                                              const SwordImportLimits& limits = {},
                                              const std::filesystem::path& helper = {});

// Imports `modules` one after the other, each in a worker of its own; a
// result for each module asked for (a cancelled run marks the rest
// cancelled). Temporaries of a worker that did not finish are removed.
std::vector<ModuleImportResult> ImportSwordModules(const SwordImportRequest& request,
                                                   const std::vector<std::string>& modules,
                                                   const ImportProgress& progress = {});

}  // namespace vbl
