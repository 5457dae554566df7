// A folder-syncing program that finds a file changed on two machines at once
// keeps one side under the file's name and puts the other beside it as a
// conflict copy. Syncthing names the copy
//   STEM.sync-conflict-YYYYMMDD-HHMMSS-DEVICE.EXT
// ("notes.sync-conflict-20270102-185100-ABCDEFG.nts" beside "notes.nts",
// EXT from the name's last dot). Whoever holds the file takes each copy in
// and removes it only once the merged file is saved, so neither side is lost.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace vbl {

// Whether `copyName` (a file name without folder) is a conflict copy of a
// file named `fileName`.
bool IsSyncConflictCopyOf(std::string_view copyName, std::string_view fileName);

// The conflict copies of `file` in its folder, oldest first (their names
// carry the time); none when the folder cannot be read.
std::vector<std::filesystem::path> SyncConflictCopiesOf(const std::filesystem::path& file);

}  // namespace vbl
