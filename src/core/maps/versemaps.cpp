#include "core/maps/versemaps.h"

#include <algorithm>

#include "core/base/error.h"
#include "core/base/files.h"

namespace vbl {

VerseMaps::VerseMaps(std::vector<VerseMap> maps) : m_maps(std::move(maps)) {
  for (const VerseMap& m : m_maps) m_largestVerseCount = std::max(m_largestVerseCount, m.VerseCount());
}

int VerseMaps::ConvertVerse(int sourceMap, int targetMap, int verseNumber) const {
  if (sourceMap == targetMap) return verseNumber;
  return vbl::ConvertVerse(Map(sourceMap), Map(targetMap), verseNumber);
}

VerseMaps LoadVerseMaps(const std::filesystem::path& dataDir) {
  // Every *.map entry counts, but only verses<i>.map files are read, so each
  // number below the count must have its file.
  const size_t count = ListFilesWithExtension(dataDir, ".map").size();
  if (count == 0) {
    throw VblError::NotFound((dataDir / "verses0.map").string(), "no verse map in the data directory");
  }
  std::vector<VerseMap> maps;
  maps.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const std::string name = "verses" + std::to_string(i) + ".map";
    const std::filesystem::path path = dataDir / name;
    maps.push_back(VerseMap::FromFile(path));
  }
  return VerseMaps(std::move(maps));
}

}  // namespace vbl
