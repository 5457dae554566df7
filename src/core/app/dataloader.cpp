#include "core/app/dataloader.h"

#include <system_error>

#include "core/base/files.h"
#include "core/marks/markfile.h"

namespace vbl {
namespace {

// The user's marks; a file that cannot be read is reported and kept from
// being written over.
void LoadUserMarks(ProgramData& data) {
  const std::filesystem::path file = MarksFileOf(data.locations);
  try {
    data.marksFile = MarksInFile::Load(file);
    data.marks = data.marksFile->base;
  } catch (const std::exception& e) {
    data.droppedFiles.push_back(FileErrorOf(e, file.string()));
  }
}

[[noreturn]] void Fatal(const std::filesystem::path& dataDir, const std::string& reason) {
  throw VblError::NotFound(dataDir.string(), reason);
}

// Maps verses0.map, verses1.map ... as long as they are well formed; a bad or
// missing map ends the list (a version can only name a map below it). The
// data directory's maps come first (every *.map there counts), then the maps
// that later folders add, numbered on from there: the SWORD importer writes a
// new versification's map into the user's module folder.
// With `firstOnly`, verses0.map alone.
VerseMaps LoadUsableMaps(const std::vector<std::filesystem::path>& folders, std::vector<VblError>& dropped,
                         bool firstOnly) {
  const std::filesystem::path& dataDir = folders.front();
  std::error_code exists;
  // The count only bounds the numbers tried, it does not pick names: with verses0.map and
  // verses2.map present it is 2, so verses0.map and then verses1.map are tried.
  const size_t count = !firstOnly ? ListFilesWithExtension(dataDir, ".map").size()
                       : std::filesystem::exists(dataDir / "verses0.map", exists) ? 1 : 0;
  std::vector<VerseMap> maps;
  // A map's place in `maps` is its number, so maps are appended strictly in order and the first
  // failure has to end the list; going on would put later maps under the wrong number.
  const auto load = [&](const std::filesystem::path& path) {
    try {
      maps.push_back(VerseMap::FromFile(path));
      return true;
    } catch (const std::exception& e) {
      const VblError error = FileErrorOf(e, path.string());
      // An empty list here means the map that failed was number 0, which the rest of the program
      // cannot do without.
      if (maps.empty()) Fatal(dataDir, std::string("no usable verse map: ") + error.what());
      dropped.push_back(error);
      return false;
    }
  };
  bool complete = true;
  for (size_t i = 0; i < count && complete; ++i) {
    complete = load(dataDir / ("verses" + std::to_string(i) + ".map"));
  }
  // Reached with an empty list only when `count` is 0, because a failed first load has already
  // thrown.
  if (maps.empty()) Fatal(dataDir, "no verse map (verses0.map) in the data directory");
  for (size_t f = 1; f < folders.size() && complete && !firstOnly; ++f) {
    std::error_code ec;
    for (std::filesystem::path path; complete;) {
      // With three bundled maps the next folder is asked for verses3.map, so a verses0.map there
      // is not read. A number that is absent ends this folder only, and the next folder is asked
      // for the same one; a map that fails to load ends the whole list.
      path = folders[f] / ("verses" + std::to_string(maps.size()) + ".map");
      if (!std::filesystem::exists(path, ec)) break;
      complete = load(path);
    }
  }
  return VerseMaps(std::move(maps));
}

// A version needs its map, and its verses (from its first verse number on)
// must lie inside that map: anything else would show one verse's text under
// another's reference.
void DropVersionsNotFittingTheirMaps(ProgramData& data) {
  auto& versions = data.versions;
  for (auto it = versions.begin(); it != versions.end();) {
    const int map = (*it)->MapNumber();
    try {
      if (!data.maps.Has(map)) {
        // Thrown inside the function's own try block, so that a missing map takes the same drop
        // path as a failed CheckFitsMap.
        throw VblError::NotFound(
            (data.dataDir / (*it)->FileName()).string(),
            "its verse map verses" + std::to_string(map) + ".map is missing or was rejected");
      }
      (*it)->CheckFitsMap(data.maps.Map(map).VerseCount(), data.dataDir);
      ++it;
    } catch (const VblError& e) {
      data.droppedFiles.push_back(e);
      // erase returns the following slot, so `it` is advanced by hand only when a version is kept.
      it = versions.erase(it);
    }
  }
}

}  // namespace

void LoadVersion(const ProgramData& data, BibleVersion& version, VersionTables tables) {
  if (tables == VersionTables::kNone || tables == VersionTables::kSlotsOnly) return;
  // A version opened earlier is not opened again, so calling with kTexts first and kSearch later
  // only adds the search tables.
  if (!version.IsLoaded()) version.OpenVersion(data.dataDir);
  if (tables == VersionTables::kSearch) version.LoadSearchTables(data.maps.LargestVerseCount());
}

void LoadAllVersions(ProgramData& data, const DataLoadHooks& hooks, VersionTables tables) {
  // Returning here means no hook runs either, so a caller cannot count on endVersions for these
  // two levels.
  if (tables == VersionTables::kNone || tables == VersionTables::kSlotsOnly) return;
  // The number includes slots that may still be dropped in the loop below.
  if (hooks.beginVersions) hooks.beginVersions(int(data.versions.size()));
  auto& versions = data.versions;
  for (auto it = versions.begin(); it != versions.end();) {
    BibleVersion& version = **it;
    if (hooks.beginVersion) hooks.beginVersion(version);
    try {
      if (tables == VersionTables::kSearch) {
        version.LoadVersionTables(data.dataDir, data.maps.LargestVerseCount(), hooks.step);
      } else {
        version.OpenVersion(data.dataDir);
      }
      version.firstShown = 0;
      version.shownCount = 0;
      ++it;
    } catch (const std::exception& e) {
      // Whatever went wrong (out of memory too) drops this version only.
      data.droppedFiles.push_back(FileErrorOf(e, (data.dataDir / version.FileName()).string()));
      // erase destroys the BibleVersion that `version` refers to, so its file name has to be taken
      // before this.
      it = versions.erase(it);
    }
  }
  if (hooks.endVersions) hooks.endVersions();
}

void LoadDataDirectory(ProgramData& data, const std::filesystem::path& dataDir,
                       const DataLoadHooks& hooks, VersionTables tables) {
  LoadDataDirectory(data, DataLocations::Portable(dataDir), hooks, tables);
}

void LoadDataDirectory(ProgramData& data, const DataLocations& locations, const DataLoadHooks& hooks,
                       VersionTables tables) {
  const std::filesystem::path& dataDir = locations.dataDir;
  std::error_code error;
  if (!std::filesystem::is_directory(dataDir, error)) Fatal(dataDir, "the data directory does not exist");
  data.dataDir = dataDir;
  data.locations = locations;
  const std::vector<std::filesystem::path> folders = locations.ModuleFolders();

  const std::filesystem::path settingsPath = locations.configDir / Settings::kFileName;
  data.settings = std::make_unique<Settings>(settingsPath);
  try {
    data.codePage = CodePage(data.settings->CodePageNumber());
  } catch (const VblError& e) {
    data.droppedFiles.push_back(VblError::InvalidArgument(
        settingsPath.string() + ": " + e.Reason() + "; using code page 1252"));
  }
  data.settings->SetCodePage(data.codePage);
  if (auto problem = data.settings->File().ReadProblem()) {
    data.droppedFiles.push_back(VblError(problem->Kind(), problem->File(),
                                         problem->Reason() + "; using the default settings"));
  }
  data.settings->ReadSettings();
  data.currentVerse = 0;

  try {
    data.languages.ScanLanguages(folders, data.codePage, data.settings->Language(), data.droppedFiles);
  } catch (const VblError& e) {
    if (e.File() == dataDir.string()) throw;  // it names the directory already
    Fatal(dataDir, std::string("no usable language file (*.lng): ") + e.what());
  }

  const bool withVersions = tables != VersionTables::kNone;
  if (withVersions) {
    data.catalogue.ScanModules(
        folders, data.codePage,
        [&](const std::string& abbreviation) { return data.settings->LoadFlag(abbreviation); },
        data.droppedFiles);
    if (hooks.chooseVersions) hooks.chooseVersions();
    data.versions = data.catalogue.CreateLoadedVersions();
  }
  data.maps = LoadUsableMaps(folders, data.droppedFiles, !withVersions);
  DropVersionsNotFittingTheirMaps(data);
  data.languages.LoadRecognitionLists(data.droppedFiles);
  if (withVersions) LoadUserMarks(data);
  LoadAllVersions(data, hooks, tables);
}

}  // namespace vbl
