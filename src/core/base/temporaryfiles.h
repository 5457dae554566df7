// The temporary files of atomic saves. A file is replaced by writing its new
// image to ".<name>.<pid>.<n>.tmp" in the same directory (pid: the saving
// process, n: a counter), flushing it and renaming it over <name>; then the
// directory is flushed so that the rename itself survives a power loss.
// A save that is killed leaves its temporary behind: the next open of <name>
// removes those whose process has ended.
#pragma once

#include <filesystem>

namespace vbl {

// Creates and opens (read-write, close-on-exec, exclusive) a new temporary
// beside `target`, setting `temp` to its path. Returns the descriptor, or -1
// with errno set.
int CreateTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& temp);

// Removes the temporaries of `target` that this user's ended processes left:
// only regular files named by the pattern above, owned by this user, whose
// process no longer exists. Others (a live save, another user's, a link) stay.
// Errors are ignored. Returns how many were removed.
int RemoveStaleTemporaries(const std::filesystem::path& target);

// The same for every file of `dir`: the temporaries of whatever file, left by
// this user's ended processes. Returns how many were removed.
int RemoveStaleTemporariesIn(const std::filesystem::path& dir);

// Flushes the directory that holds `target` (after a rename into it).
// Returns false, with errno set, when it cannot be opened or flushed.
bool SyncDirectoryOf(const std::filesystem::path& target);

}  // namespace vbl
