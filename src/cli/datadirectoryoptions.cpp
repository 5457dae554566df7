#include "cli/datadirectoryoptions.h"

#include <cstdio>

#include "core/base/datadirectory.h"
#include "core/settings/settings.h"

namespace vbl::cli {

std::unique_ptr<ProgramData> OpenDataDirectory(const Arguments& arguments) {
  auto data = std::make_unique<ProgramData>();
  const auto given = arguments.Value("data");
  data->dataDir = ResolveDataDirectory(given ? std::optional<std::filesystem::path>(*given)
                                             : std::nullopt);
  const Settings settings(data->dataDir / Settings::kFileName);
  data->codePage = CodePage(settings.CodePageNumber());
  data->maps = LoadVerseMaps(data->dataDir);
  data->catalogue.ScanModules(
      data->dataDir, data->codePage,
      [&settings](const std::string& abbreviation) { return settings.LoadFlag(abbreviation); },
      data->droppedFiles);
  for (auto& version : data->catalogue.CreateLoadedVersions()) {
    try {
      if (!data->maps.Has(version->MapNumber())) {
        throw VblError::NotFound(version->FileName(),
                                 "map " + std::to_string(version->MapNumber()) + " does not exist");
      }
      version->LoadVersionTables(data->dataDir, data->maps.LargestVerseCount());
      data->versions.push_back(std::move(version));
    } catch (const VblError& e) {
      data->droppedFiles.push_back(e);
    }
  }
  for (const VblError& e : data->droppedFiles) std::fprintf(stderr, "vbl: left out %s\n", e.what());
  return data;
}

}  // namespace vbl::cli
