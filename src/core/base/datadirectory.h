// Where the data files are: an explicit directory when the user names one,
// else the environment variable VERBALUMEN_DATA, else the directory of the
// running executable.
#pragma once

#include <filesystem>
#include <optional>

namespace vbl {

std::filesystem::path ResolveDataDirectory(
    const std::optional<std::filesystem::path>& explicitDirectory = std::nullopt);

}  // namespace vbl
