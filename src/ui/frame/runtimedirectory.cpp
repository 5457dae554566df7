#include "ui/frame/runtimedirectory.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace vbl::ui {
namespace {

namespace fs = std::filesystem;

// A directory (not a link to one) of this user that nobody else may use.
bool IsPrivateDirectory(const fs::path& dir) {
  struct stat st {};
  return ::lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
         (st.st_mode & 077) == 0;
}

// The user's cache directory: $XDG_CACHE_HOME when absolute, else ~/.cache.
std::optional<fs::path> CacheDirectory() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache != nullptr && cache[0] == '/') return fs::path(cache);
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return fs::path(home) / ".cache";
  return std::nullopt;
}

// A directory of this user that no one else may write to, so that nobody
// can swap what lies in it.
bool IsOwnUnsharedDirectory(const fs::path& dir) {
  struct stat st {};
  return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
         (st.st_mode & 022) == 0;
}

}  // namespace

std::optional<fs::path> PrivateRuntimeDirectory() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/' && IsPrivateDirectory(runtime)) {
    return fs::path(runtime);
  }
  const std::optional<fs::path> cache = CacheDirectory();
  if (!cache) return std::nullopt;
  std::error_code ignored;
  if (!fs::exists(*cache, ignored)) {
    fs::create_directories(cache->parent_path(), ignored);
    ::mkdir(cache->c_str(), 0700);
  }
  if (!IsOwnUnsharedDirectory(*cache)) return std::nullopt;
  const fs::path own = *cache / "verbalumen-instance";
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
