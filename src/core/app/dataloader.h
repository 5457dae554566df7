// LoadDataDirectory fills the program-wide data from a data directory in the
// order start-up needs: settings (and the code page they name), languages,
// module scan, the choice of versions, the version slots, verse maps,
// recognition lists and the tables of every loaded version. The program and
// the command-line tool both load through it; the program hooks its splash
// window and Load versions dialog in.
//
// Bad data never stops the loading: a module, map or table that cannot be
// used is dropped and listed in ProgramData::droppedFiles with its reason (a
// version whose map is missing or was rejected is dropped too). Only data
// without which nothing can be shown is fatal.
//
// A caller loads only the tables it uses (VersionTables): the program loads
// everything; a command that reads texts opens the versions without their
// search tables; one that needs no text leaves the version files unopened,
// and one that needs no version at all does not look at them.
#pragma once

#include <filesystem>
#include <functional>

#include "core/app/programdata.h"

namespace vbl {

constexpr int kLoadStepsPerVersion = 5;

// How far the versions load: not at all (the module files are not even
// scanned, so there are no slots and no library list, and only map 0, the map
// of references and note sets, is loaded), their slots only (header and map
// checked, file not opened), opened for verse texts, or with the search
// tables as well.
enum class VersionTables { kNone, kSlotsOnly, kTexts, kSearch };

struct DataLoadHooks {
  // After the module scan, before the slots are made: may change load flags.
  std::function<void()> chooseVersions;
  // Before the versions' tables load, with the number of slots.
  std::function<void(int slotCount)> beginVersions;
  // Before one version's tables load.
  std::function<void(const BibleVersion& version)> beginVersion;
  // Five times per version.
  std::function<void()> step;
  // After the last version.
  std::function<void()> endVersions;
};

// Loads everything into `data` (which must be fresh): the settings from
// `locations.configDir`, the maps from the data directory, the modules,
// language files and recognition lists from every folder of
// `locations.ModuleFolders()`. Throws VblError, naming the data directory,
// when it is not a directory, has no usable language file or no usable
// verses0.map.
void LoadDataDirectory(ProgramData& data, const DataLocations& locations, const DataLoadHooks& hooks = {},
                       VersionTables tables = VersionTables::kSearch);
// The same on a portable data directory (everything in `dataDir`).
void LoadDataDirectory(ProgramData& data, const std::filesystem::path& dataDir,
                       const DataLoadHooks& hooks = {}, VersionTables tables = VersionTables::kSearch);

// Loads the tables of every slot of `data` as far as `tables` (five steps
// each when they include the search tables); a slot whose tables fail to
// load is dropped.
void LoadAllVersions(ProgramData& data, const DataLoadHooks& hooks = {},
                     VersionTables tables = VersionTables::kSearch);

// Loads one slot's tables as far as `tables` (what it has already stays).
// Throws VblError naming the file when they cannot be loaded.
void LoadVersion(const ProgramData& data, BibleVersion& version, VersionTables tables);

}  // namespace vbl
