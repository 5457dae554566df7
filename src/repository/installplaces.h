// Where modules from the repositories go for a user: the repository list in
// the configuration folder, the repositories' indexes in the cache folder,
// the modules in ~/.sword, and their imports in the user's module folder.
// The program and `vbl repo` take their places from here.
#pragma once

#include <filesystem>
#include <optional>

#include "core/base/datadirectory.h"
#include "repository/moduleinstaller.h"

namespace vbl {

// The places of the user of this run. `outDir`: where the imports go
// (nothing: the user's module folder, which is then read as a present
// folder as well). `codePage`: the one the settings name.
InstallPlaces UserInstallPlaces(const DataLocations& locations, int codePage,
                                const std::optional<std::filesystem::path>& outDir = std::nullopt);

}  // namespace vbl
