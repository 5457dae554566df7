// A module file that was written while the program runs (installed from a
// repository, an update of one), taken into the program-wide data so that it
// reads at once, without a restart. Nothing given out before moves: a new
// version gets the next slot and a new library book the next library index
// (both at the end of their menus until the next start sorts them), a new
// versification the next map. A file that replaced one the program already
// lists takes that entry's place: a loaded version gets a new BibleVersion in
// its slot (the old one read the file that was replaced), which its windows
// must render again.
#pragma once

#include <filesystem>

#include "core/app/programdata.h"

namespace vbl {

struct ArrivingModule {
  enum class What {
    kNothing,          // no such file (an import that found the module present writes none)
    kNewVersion,       // index: its slot
    kNewUnloadedVersion,  // listed, not loaded (its load flag is off); index: into the version list
    kNewLibraryBook,   // index: into the library list
    kReplacedVersion,  // index: the slot that reads the new file now
    kReplacedLibraryBook,  // index: into the library list; open books of it read the old file
  };
  What what = What::kNothing;
  int index = -1;
};

// Takes in `file` (a module of one of the module folders) and the maps the
// folders gained since start-up. Throws VblError naming the file when it
// cannot be read or does not fit its map; the data is then as before
// (maps taken in stay: nothing reads them yet).
ArrivingModule TakeInArrivingModule(ProgramData& data, const std::filesystem::path& file);

// The slot that reads `file`, or -1.
int SlotReading(const ProgramData& data, const std::filesystem::path& file);

}  // namespace vbl
