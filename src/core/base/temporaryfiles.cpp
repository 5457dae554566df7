#include "core/base/temporaryfiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string>
#include <string_view>

namespace vbl {
namespace {

namespace fs = std::filesystem;

constexpr int kCreateAttempts = 100;
constexpr std::string_view kSuffix = ".tmp";

fs::path DirectoryOf(const fs::path& target) {
  fs::path dir = target.parent_path();
  // A bare name such as "a.map" has an empty parent path, which cannot be opened.
  return dir.empty() ? fs::path(".") : dir;
}

std::string TemporaryName(const fs::path& target, long pid, int attempt) {
  // Appended piece by piece: "." + string trips a false -Wrestrict in g++ 12.
  std::string name(".");
  name += target.filename().string();
  name += '.';
  name += std::to_string(pid);
  name += '.';
  name += std::to_string(attempt);
  name += kSuffix;
  return name;
}

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The pid in a temporary's name ".<target>.<pid>.<n>.tmp", or 0 when `name`
// is not one of `target`'s temporaries.
pid_t PidOfTemporary(std::string_view name, std::string_view target) {
  if (!name.starts_with('.') || !name.ends_with(kSuffix)) return 0;
  name.remove_prefix(1);
  name.remove_suffix(kSuffix.size());
  // For target "a.map", ".a.map.812.0.tmp" is now "a.map.812.0". Requiring the dot after the
  // target keeps out the temporaries of "a.map2".
  if (!name.starts_with(target) || name.size() <= target.size() || name[target.size()] != '.') {
    return 0;
  }
  name.remove_prefix(target.size() + 1);
  const size_t dot = name.find('.');
  if (dot == std::string_view::npos) return 0;
  const std::string_view pid = name.substr(0, dot);
  if (!AllDigits(pid) || !AllDigits(name.substr(dot + 1))) return 0;
  long value = 0;
  const auto [end, error] = std::from_chars(pid.data(), pid.data() + pid.size(), value);
  // A number that pid_t cannot hold is refused, as narrowing could turn it into another process's
  // pid. Zero is refused too: to kill it means the caller's process group.
  if (error != std::errc() || end != pid.data() + pid.size() || value <= 0 || value != pid_t(value)) {
    return 0;
  }
  return pid_t(value);
}

// Signal 0 only probes. Failure with EPERM means the process exists under another user, so only
// ESRCH counts as ended.
bool ProcessHasEnded(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

// Removes the regular files of `dir` owned by this user for which
// `pidOf(name)` gives a process other than this one that has ended. Every
// open of a saved file comes here, the program's start too: the names are
// looked at as the directory gives them, without a path each.
template <typename PidOf>
int RemoveStale(const fs::path& dir, const PidOf& pidOf) {
  int removed = 0;
  DIR* const stream = ::opendir(dir.c_str());
  if (stream == nullptr) return 0;
  const int fd = ::dirfd(stream);
  while (const dirent* entry = ::readdir(stream)) {
    const pid_t pid = pidOf(std::string_view(entry->d_name));
    if (pid == 0 || pid == ::getpid()) continue;
    struct stat st {};
    if (::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != ::getuid()) {
      continue;
    }
    if (ProcessHasEnded(pid) && ::unlinkat(fd, entry->d_name, 0) == 0) ++removed;
  }
  ::closedir(stream);
  return removed;
}

}  // namespace

int CreateTemporaryBeside(const fs::path& target, fs::path& temp) {
  const fs::path dir = DirectoryOf(target);
  for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
    temp = dir / TemporaryName(target, long(::getpid()), attempt);
    const int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // O_EXCL never opens an existing file; a taken name moves on to the next number. Any other
    // error returns at once with errno set.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

int RemoveStaleTemporaries(const fs::path& target) {
  const std::string name = target.filename().string();
  if (name.empty()) return 0;
  return RemoveStale(DirectoryOf(target), [&](std::string_view entry) { return PidOfTemporary(entry, name); });
}

int RemoveStaleTemporariesIn(const fs::path& dir) {
  return RemoveStale(dir, [](std::string_view entry) {
    // ".<target>.<pid>.<n>.tmp": the target is what comes before the pid.
    if (!entry.starts_with('.') || !entry.ends_with(kSuffix)) return pid_t(0);
    const std::string_view rest = entry.substr(0, entry.size() - kSuffix.size());
    const size_t counterDot = rest.rfind('.');
    if (counterDot == std::string_view::npos || counterDot < 2) return pid_t(0);
    const size_t pidDot = rest.rfind('.', counterDot - 1);
    if (pidDot == std::string_view::npos || pidDot < 2) return pid_t(0);
    return PidOfTemporary(entry, entry.substr(1, pidDot - 1));
  });
}

bool SyncDirectoryOf(const fs::path& target) {
  const int fd = ::open(DirectoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  // Saved because close may overwrite the errno of fsync.
  const int error = errno;
  ::close(fd);
  errno = error;
  return synced;
}

}  // namespace vbl
