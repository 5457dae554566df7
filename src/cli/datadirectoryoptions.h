// What the reading subcommands of vbl (modules, show) open: the data
// directory named by --data (else VERBALUMEN_DATA, else the executable's
// directory), its settings' code page and load flags, its maps and its
// catalogue with the loaded version slots.
#pragma once

#include <memory>
#include <vector>

#include "cli/arguments.h"
#include "core/app/programdata.h"

namespace vbl::cli {

// Loads maps, catalogue and the tables of every loaded version. A module that
// cannot be read is left out and reported on standard error, as start-up
// does. Throws VblError when the maps cannot be loaded.
std::unique_ptr<ProgramData> OpenDataDirectory(const Arguments& arguments);

}  // namespace vbl::cli
