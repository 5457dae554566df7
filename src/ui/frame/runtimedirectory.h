// Where this user's single-instance socket lives, and whom to believe there.
// The socket goes into the user's runtime directory ($XDG_RUNTIME_DIR), or,
// without a usable one, into a private folder of ours in the user's own cache
// directory (never the shared temporary directory, where another user could
// make the folder first); either must be a real directory of this user that
// nobody else may enter (mode 0700), so no other user can put a socket or a
// file under our socket's name. What listens there is believed only when the system
// says that it runs as this user.
#pragma once

#include <filesystem>
#include <optional>

namespace vbl::ui {

// The private directory for the socket: $XDG_RUNTIME_DIR when it is this
// user's directory of mode 0700, otherwise "verbalumen-instance" in the
// user's cache directory ($XDG_CACHE_HOME, else ~/.cache), made with mode
// 0700 when missing. Nothing when neither is a directory of this user closed
// to others.
std::optional<std::filesystem::path> PrivateRuntimeDirectory();

// True when `path` is a socket (not a link) owned by this user.
bool IsOwnSocket(const std::filesystem::path& path);

// True when the peer of the connected local socket `fd` runs as this user
// (SO_PEERCRED).
bool PeerIsThisUser(int fd);

}  // namespace vbl::ui
