// VerseMaps is the list of all verse maps of a data directory, map i loaded
// from verses<i>.map, and N, the largest verse count over all of them. A map
// added later (a module installed while the program runs brought a new
// versification) never moves the maps before it: references to them stay.
#pragma once

#include <filesystem>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/maps/versemap.h"

namespace vbl {

class VerseMaps final {
 public:
  VerseMaps() = default;
  explicit VerseMaps(std::vector<VerseMap> maps);

  int Count() const { return int(m_maps.size()); }
  bool Has(int mapNumber) const { return mapNumber >= 0 && mapNumber < Count(); }
  // REQUIRES: Has(mapNumber).
  const VerseMap& Map(int mapNumber) const { return m_maps[size_t(mapNumber)]; }
  // N: the largest verse count of all maps (0 without maps).
  int LargestVerseCount() const { return m_largestVerseCount; }

  int ConvertVerse(int sourceMap, int targetMap, int verseNumber) const;

  // Adds `map` as map Count(); N grows with it.
  void Append(VerseMap map);

 private:
  std::deque<VerseMap> m_maps;
  int m_largestVerseCount = 0;
};

// Counts the *.map files of `dataDir` (M) and loads verses0.map .. verses<M-1>.map.
// Throws VblError: kNotFound when there is no map at all or a numbered map file
// is missing (so a stray other.map demands one more numbered file), kCorruption
// for a malformed map.
VerseMaps LoadVerseMaps(const std::filesystem::path& dataDir);

// The number N of a file named verses<N>.map (N in decimal without leading
// zeros), or nothing for any other name. Only the file name counts.
std::optional<int> MapNumberOfFile(const std::string& path);

}  // namespace vbl
