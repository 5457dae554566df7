/*
 * Brings one module file into the running program's catalogue and, for a version that is to be
 * loaded, into its slots. New maps are taken in first, then the header is read and matched against
 * the listed entries; the outcome decides between replacing and appending. A version is built
 * completely before the slots or the catalogue change, so a failed load leaves both as they were.
 * The index returned counts slots or list entries, depending on the kind of result.
 */
#include "core/app/arrivingmodule.h"

#include <system_error>

#include "core/app/dataloader.h"
#include "core/base/files.h"

namespace vbl {
namespace {

// Compares the paths as text, without touching the disk: "a/./b" equals "a/b", but a link and its
// target count as different files.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  return a.lexically_normal() == b.lexically_normal();
}

// A full path in fileName replaces dataDir in this join, so modules of the other folders come out
// right too.
std::filesystem::path FileOf(const ProgramData& data, const ModuleHeader& head) { return data.dataDir / head.fileName; }

// Maps numbered on from the last one, in the folders after the data
// directory, as start-up reads them.
void TakeInNewMaps(ProgramData& data) {
  const std::vector<std::filesystem::path> folders = data.locations.ModuleFolders();
  // Starts at 1 because folder 0 is the data directory itself.
  for (size_t f = 1; f < folders.size(); ++f) {
    std::error_code ec;
    for (;;) {
      // Append raises the count, so each round looks for the next number: with three maps loaded,
      // verses3.map, then verses4.map.
      const std::filesystem::path path = folders[f] / ("verses" + std::to_string(data.maps.Count()) + ".map");
      if (!std::filesystem::exists(path, ec)) break;
      data.maps.Append(VerseMap::FromFile(path));
    }
  }
}

ModuleHeader ReadHead(const ProgramData& data, const std::filesystem::path& file) {
  std::string header;
  uint64_t fileSize = 0;
  if (ReadFileStart(file, kModuleHeaderSize, header, fileSize) != 0) {
    throw VblError::Io(file.string(), "cannot open the module file");
  }
  if (header.size() != kModuleHeaderSize) {
    throw VblError::Corruption(file.string(), "shorter than the 364-byte module header");
  }
  ModuleHeader head = ParseModuleHeader(header);
  // As the catalogue names them: bare in the data directory, else the full path.
  head.fileName = SameFile(file.parent_path(), data.dataDir) ? file.filename().string() : file.string();
  return head;
}

// A slot for `head` at `listIndex`, its map checked and its tables loaded.
std::unique_ptr<BibleVersion> LoadedVersion(const ProgramData& data, const ModuleHeader& head, int listIndex) {
  // Works on a new object and leaves `data` alone, so a throw from any step here costs nothing
  // already loaded.
  auto version = std::make_unique<BibleVersion>(head, listIndex);
  if (!data.maps.Has(version->MapNumber())) {
    throw VblError::NotFound(FileOf(data, head).string(), "its verse map verses" +
                                                              std::to_string(version->MapNumber()) + ".map is missing");
  }
  version->CheckFitsMap(data.maps.Map(version->MapNumber()).VerseCount(), data.dataDir);
  LoadVersion(data, *version, VersionTables::kSearch);
  return version;
}

}  // namespace

// Looks at slots only, so a version that is listed but not loaded gives -1.
int SlotReading(const ProgramData& data, const std::filesystem::path& file) {
  for (size_t slot = 0; slot < data.versions.size(); ++slot) {
    if (SameFile(data.dataDir / data.versions[slot]->FileName(), file)) return int(slot);
  }
  return -1;
}

ArrivingModule TakeInArrivingModule(ProgramData& data, const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return {};
  // Must come before the version is loaded, as its header may name a map that arrived with it.
  TakeInNewMaps(data);
  ModuleHeader head = ReadHead(data, file);
  const bool bible = head.IsBible();
  const std::vector<ModuleHeader>& list = bible ? data.catalogue.Versions() : data.catalogue.Library();
  // The entry the file replaced: the same file, else one of the same title
  // (which the file would replace at the next start as well).
  int listed = -1;
  // Two passes, so that the same path wins over the same title wherever they stand: with the title
  // at entry 1 and the path at entry 4, entry 4 is replaced.
  for (size_t i = 0; i < list.size() && listed < 0; ++i) {
    if (SameFile(FileOf(data, list[i]), file)) listed = int(i);
  }
  for (size_t i = 0; i < list.size() && listed < 0; ++i) {
    if (data.codePage.NamesEqual(list[i].title, head.title)) listed = int(i);
  }

  if (!bible) {
    if (listed >= 0) {
      data.catalogue.Replace(false, listed, std::move(head));
      return {ArrivingModule::What::kReplacedLibraryBook, listed};
    }
    return {ArrivingModule::What::kNewLibraryBook, data.catalogue.Append(std::move(head))};
  }
  if (listed >= 0) {
    for (size_t slot = 0; slot < data.versions.size(); ++slot) {
      // A slot knows its catalogue entry by listIndex; the replacement gets the same one, so the
      // link holds.
      if (data.versions[slot]->listIndex != listed) continue;
      head.loadFlag = true;
      // Loads before the catalogue entry is replaced, and while `head` still has its contents,
      // which the move below takes away.
      data.versions[slot] = LoadedVersion(data, head, listed);
      data.catalogue.Replace(true, listed, std::move(head));
      return {ArrivingModule::What::kReplacedVersion, int(slot)};
    }
    // No slot uses this entry, so it is only listed anew and the settings are not asked.
    head.loadFlag = false;
    data.catalogue.Replace(true, listed, std::move(head));
    return {ArrivingModule::What::kNewUnloadedVersion, listed};
  }
  head.loadFlag = data.settings->LoadFlag(head.abbreviation);
  if (!head.loadFlag) return {ArrivingModule::What::kNewUnloadedVersion, data.catalogue.Append(std::move(head))};
  // The size before the append is the index the new entry will get: with 12 versions listed, 12.
  // The version needs it now, because it is loaded before the catalogue grows.
  const int listIndex = int(data.catalogue.Versions().size());
  std::unique_ptr<BibleVersion> version = LoadedVersion(data, head, listIndex);
  data.catalogue.Append(std::move(head));
  data.versions.push_back(std::move(version));
  return {ArrivingModule::What::kNewVersion, int(data.versions.size()) - 1};
}

}  // namespace vbl
