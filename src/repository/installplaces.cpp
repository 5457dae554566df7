/*
 * Works out a user's folders from the environment and the data locations, without creating any of
 * them.
 */
#include "repository/installplaces.h"

#include <cstdlib>

namespace vbl {
namespace {

std::filesystem::path HomeFolder() {
  const char* home = std::getenv("HOME");
  return home && *home ? std::filesystem::path(home) : std::filesystem::current_path();
}

std::filesystem::path CacheFolder() {
  // A relative XDG_CACHE_HOME is ignored, as the XDG specification asks.
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/') {
    return std::filesystem::path(cache) / "verbalumen";
  }
  return HomeFolder() / ".cache" / "verbalumen";
}

}  // namespace

InstallPlaces UserInstallPlaces(const DataLocations& locations, int codePage,
                                const std::optional<std::filesystem::path>& outDir) {
  InstallPlaces places;
  places.listFile = UserConfigFolder() / RepositoryList::kFileName;
  places.cacheDir = CacheFolder() / "repositories";
  places.swordDir = HomeFolder() / ".sword";
  ImportPlace& place = places.import.place;
  place.dataDir = locations.dataDir;
  place.outDir = outDir ? *outDir : locations.userModuleDir;
  // Added only when `outDir` leads elsewhere; without one, both paths are the same and the list
  // stays empty.
  if (!locations.userModuleDir.empty() && locations.userModuleDir != place.outDir) {
    place.presentDirs.push_back(locations.userModuleDir);
  }
  places.import.codePage = codePage;
  return places;
}

}  // namespace vbl
