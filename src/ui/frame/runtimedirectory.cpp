#include "ui/frame/runtimedirectory.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace vbl::ui {
namespace {

namespace fs = std::filesystem;

// A directory (not a link to one) of this user that nobody else may use.
bool IsPrivateDirectory(const fs::path& dir) {
  struct stat st {};
  return ::lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
         (st.st_mode & 077) == 0;
}

fs::path TemporaryDirectory() {
  const char* tmp = std::getenv("TMPDIR");
  return fs::path(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp");
}

}  // namespace

std::optional<fs::path> PrivateRuntimeDirectory() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/' && IsPrivateDirectory(runtime)) {
    return fs::path(runtime);
  }
  const fs::path own = TemporaryDirectory() / ("verbalumen-" + std::to_string(::getuid()));
  ::mkdir(own.c_str(), 0700);  // an existing one is checked like a new one
  if (IsPrivateDirectory(own)) return own;
  return std::nullopt;
}

bool IsOwnSocket(const fs::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == ::getuid();
}

bool PeerIsThisUser(int fd) {
  struct ucred peer {};
  socklen_t length = sizeof peer;
  return fd >= 0 && ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 &&
         length == sizeof peer && peer.uid == ::getuid();
}

}  // namespace vbl::ui
