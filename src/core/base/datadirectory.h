// Where a run finds its data and keeps the user's own files.
//
// The data directory holds the bundled data (verse maps, modules, language
// files, recognition lists, help). It is either given (--data or the
// environment variable VERBALUMEN_DATA), or found from the running executable:
// the executable's own directory when it holds verses0.map (a build tree),
// else ../share/verbalumen-data beside it (an installed program, wherever its
// prefix was moved; never the user's module folder, even when the prefix is
// ~/.local).
//
// A given data directory, and one that holds the marker file
// kPortableMarkerName, is portable: the user's files (verbalum.ini,
// verbalum.dsk, note sets, own modules) live in it, as on a memory stick.
// Any other data directory belongs to a build or an install, which may delete
// it or refuse writes to it, so the user's files go to the XDG places:
// settings and window setup under $XDG_CONFIG_HOME/verbalumen, own modules
// (*.dat, *.lng, *.rcg) under $XDG_DATA_HOME/verbalumen, read beside the
// bundled ones. The kind decides, never a write test (root can write
// anywhere).
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace vbl {

// A file of this name in a data directory found from the executable makes it
// portable.
constexpr std::string_view kPortableMarkerName = "verbalumen-portable";

struct DataLocations {
  std::filesystem::path dataDir;    // the bundled data
  std::filesystem::path configDir;  // verbalum.ini and verbalum.dsk
  // The user's own modules, language files and recognition lists; the
  // data directory itself when portable.
  std::filesystem::path userModuleDir;
  bool portable = true;

  // The folders whose modules, language files and recognition lists are
  // read, in order: the data directory, then the user's module folder when
  // it is another one (so that a user module with a bundled module's title
  // replaces it).
  std::vector<std::filesystem::path> ModuleFolders() const;

  // Everything in `dataDir`, as for a given data directory.
  static DataLocations Portable(const std::filesystem::path& dataDir);
};

// The data directory and the user's places for this run: `explicitDirectory`
// when given, else VERBALUMEN_DATA when set and not empty, else the one found
// from the executable (see above). Reads the environment and looks for files;
// creates nothing.
DataLocations ResolveDataLocations(
    const std::optional<std::filesystem::path>& explicitDirectory = std::nullopt);

// The locations of a program whose executable is in `executableFolder`
// (neither --data nor VERBALUMEN_DATA given).
DataLocations LocateDataBeside(const std::filesystem::path& executableFolder);

// The data directory alone, as ResolveDataLocations finds it.
std::filesystem::path ResolveDataDirectory(
    const std::optional<std::filesystem::path>& explicitDirectory = std::nullopt);

// The folder where the user's own modules go when the data directory is not
// portable: $XDG_DATA_HOME/verbalumen, else ~/.local/share/verbalumen.
std::filesystem::path UserModuleFolder();

// The folder of the user's settings when the data directory is not portable:
// $XDG_CONFIG_HOME/verbalumen, else ~/.config/verbalumen.
std::filesystem::path UserConfigFolder();

}  // namespace vbl
