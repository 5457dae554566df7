// The loading sequence of start-up: fills the program-wide data from the data
// directory in this order: settings (and the code page they name),
// languages, module scan, the optional Load versions dialog, the loaded
// versions, verse maps, recognition lists and the tables of every loaded
// version, with the progress on the splash window.
//
// Bad data never stops the program: a module, map or table that cannot be
// used is dropped and listed in ProgramData::droppedFiles with its reason
// (a version whose map is missing or was rejected is dropped too). Only data
// without which nothing can be shown is fatal.
#pragma once

#include <filesystem>

#include "core/app/programdata.h"

class QWidget;

namespace vbl::ui {

class SplashScreen;

// Loads everything into `data` (which must be fresh). `splash` and
// `dialogParent` may be null (no progress, Load versions dialog without
// owner).
// Throws VblError, naming the data directory, when it is not a directory,
// has no usable language file or no usable verses0.map.
void LoadProgramData(ProgramData& data, const DataLocations& locations, SplashScreen* splash,
                     QWidget* dialogParent);
// The same on a portable data directory.
void LoadProgramData(ProgramData& data, const std::filesystem::path& dataDir, SplashScreen* splash,
                     QWidget* dialogParent);

// LoadAllVersions: the splash bar's maximum is 5 x slots; each slot's tables
// step it five times. A slot whose tables fail to load is dropped.
void LoadAllVersions(ProgramData& data, SplashScreen* splash);

}  // namespace vbl::ui
