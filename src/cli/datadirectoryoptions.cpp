/*
 * Gives subcommands their loaded data, and from it the version and the marks file that their
 * options choose, with a default for each option left out.
 */
#include "cli/datadirectoryoptions.h"

#include <cstdio>

#include "core/app/dataloader.h"
#include "core/base/datadirectory.h"
#include "core/marks/markfile.h"

namespace vbl::cli {

std::unique_ptr<ProgramData> OpenDataDirectory(const Arguments& arguments, VersionTables tables) {
  auto data = std::make_unique<ProgramData>();
  const auto given = arguments.Value("data");
  LoadDataDirectory(*data,
                    ResolveDataLocations(given ? std::optional<std::filesystem::path>(*given) : std::nullopt),
                    {}, tables);
  // Files that could not be loaded do not stop the command. They are named on standard error,
  // which keeps them out of the text a command prints on standard output.
  for (const VblError& e : data->droppedFiles) std::fprintf(stderr, "vbl: left out %s\n", e.what());
  return data;
}

// The reference returned points into data, which must outlive it. Without --version the first
// loaded version is taken.
const BibleVersion& ChosenVersion(const ProgramData& data, const Arguments& arguments) {
  if (data.versions.empty()) {
    throw VblError::NotFound(data.dataDir.string(), "no Bible version could be loaded");
  }
  const auto wanted = arguments.Value("version");
  if (!wanted) return *data.versions.front();
  for (const auto& version : data.versions) {
    // The option arrives as UTF-8, so it is converted to the code page before it is compared with
    // the abbreviation.
    if (data.codePage.NamesEqual(version->Abbreviation(), data.codePage.FromUtf8(*wanted))) {
      return *version;
    }
  }
  throw UsageError("no loaded version has the short name \"" + *wanted + "\"");
}

std::filesystem::path ChosenMarksFile(const ProgramData& data, const Arguments& arguments) {
  const auto given = arguments.Value("marks");
  return given ? std::filesystem::path(*given) : MarksFileOf(data.locations);
}

}  // namespace vbl::cli
