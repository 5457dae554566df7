// Where the data files are: an explicit directory when the user names one,
// else the environment variable VERBALUMEN_DATA, else the directory of the
// running executable.
#pragma once

#include <filesystem>
#include <optional>

namespace vbl {

std::filesystem::path ResolveDataDirectory(
    const std::optional<std::filesystem::path>& explicitDirectory = std::nullopt);

// The folder of the user's own modules: $XDG_DATA_HOME/verbalumen, else
// ~/.local/share/verbalumen. Importers write there unless told otherwise.
std::filesystem::path UserModuleFolder();

}  // namespace vbl
