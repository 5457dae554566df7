// What the reading subcommands of vbl open: the data directory named by
// --data (else VERBALUMEN_DATA, else the one found from the executable, with
// the user's settings and modules in their XDG places), loaded the way the
// program loads it, and the version named by --version.
#pragma once

#include <memory>
#include <vector>

#include "cli/arguments.h"
#include "core/app/dataloader.h"
#include "core/app/programdata.h"

namespace vbl::cli {

// Loads settings, languages, maps, catalogue and the tables of every loaded
// version as far as `tables` (a command loads what it reads, no more; with
// kNone no module file is looked at and map 0 is the only map). A file
// that cannot be used is left out and reported on standard error, as
// start-up does. Throws VblError when the data directory cannot be used at
// all.
std::unique_ptr<ProgramData> OpenDataDirectory(const Arguments& arguments, VersionTables tables);

// The loaded version whose short name --version gives (case ignored), else
// the first slot. Throws VblError when no version is loaded and UsageError
// when none has that name.
const BibleVersion& ChosenVersion(const ProgramData& data, const Arguments& arguments);

// The marks file --marks names, else the user's own (MarksFileOf).
std::filesystem::path ChosenMarksFile(const ProgramData& data, const Arguments& arguments);

}  // namespace vbl::cli
