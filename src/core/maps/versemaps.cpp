/*
 * Builds the list of maps from a data directory and converts verse numbers between two of them.
 * LoadVerseMaps reads the files in number order, so a map's index in the list is the number in its
 * file name. The largest verse count is raised as maps come in, so asking for it costs no pass
 * over the list.
 */
#include "core/maps/versemaps.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "core/base/error.h"
#include "core/base/files.h"

namespace vbl {

VerseMaps::VerseMaps(std::vector<VerseMap> maps)
    : m_maps(std::make_move_iterator(maps.begin()), std::make_move_iterator(maps.end())) {
  for (const VerseMap& m : m_maps) m_largestVerseCount = std::max(m_largestVerseCount, m.VerseCount());
}

void VerseMaps::Append(VerseMap map) {
  m_largestVerseCount = std::max(m_largestVerseCount, map.VerseCount());
  // A deque keeps references to its elements valid when one is added at the end.
  m_maps.push_back(std::move(map));
}

int VerseMaps::ConvertVerse(int sourceMap, int targetMap, int verseNumber) const {
  // The number comes back as given, even outside the map; the free ConvertVerse would clamp it.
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

std::optional<int> MapNumberOfFile(const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  constexpr std::string_view kPrefix = "verses", kSuffix = ".map";
  // With "<=" at least one character must stand between prefix and suffix, so "verses.map" is
  // refused here.
  if (name.size() <= kPrefix.size() + kSuffix.size() || name.compare(0, kPrefix.size(), kPrefix) != 0 ||
      name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0) {
    return std::nullopt;
  }
  const std::string digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
  int n = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // The text must be used up, which refuses "1a", and must equal the number written out again,
  // which refuses "01": it reads as 1.
  if (ec != std::errc() || end != digits.data() + digits.size() || std::to_string(n) != digits) {
    return std::nullopt;
  }
  return n;
}

}  // namespace vbl
