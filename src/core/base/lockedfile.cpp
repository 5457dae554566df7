#include "core/base/lockedfile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "core/base/error.h"
#include "core/base/temporaryfiles.h"

namespace vbl {
namespace {

namespace fs = std::filesystem;

constexpr int kOpenAttempts = 8;
constexpr std::string_view kLockedReason = "is open in another window or program";

std::string SystemReason(std::string_view what) {
  return std::string(what) + ": " + std::strerror(errno);
}

// The file a name stands for: through a symbolic link the file it names is
// replaced, not the link.
fs::path Target(const fs::path& path) {
  std::error_code ec;
  if (fs::is_symlink(path, ec)) {
    fs::path resolved = fs::canonical(path, ec);
    if (!ec) return resolved;
  }
  return path;
}

bool SameFile(int fd, const fs::path& path) {
  struct stat open {}, named {};
  return ::fstat(fd, &open) == 0 && ::stat(path.c_str(), &named) == 0 &&
         open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

bool TryLock(int fd, int kind = LOCK_EX) {
  while (::flock(fd, kind | LOCK_NB) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

}  // namespace

LockedFile::~LockedFile() { Close(); }

LockedFile::LockedFile(LockedFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_path(std::move(other.m_path)) {}

LockedFile& LockedFile::operator=(LockedFile&& other) noexcept {
  if (this != &other) {
    Close();
    m_fd = std::exchange(other.m_fd, -1);
    m_path = std::move(other.m_path);
  }
  return *this;
}

void LockedFile::Close() {
  if (m_fd >= 0) ::close(m_fd);  // closing releases the lock
  m_fd = -1;
}

LockedFile LockedFile::Open(const fs::path& path) {
  RemoveStaleTemporaries(Target(path));
  return OpenLocked(path, true);
}

LockedFile LockedFile::OpenForReading(const fs::path& path) { return OpenLocked(path, false); }

LockedFile LockedFile::OpenLocked(const fs::path& path, bool forWriting) {
  // A replacement renamed over the name between our open and our lock would
  // leave us holding the old, unlinked file: then open the name again.
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    const int fd = ::open(path.c_str(), (forWriting ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    if (fd < 0) {
      if (errno == ENOENT) throw VblError::NotFound(path.string(), "file not found");
      throw VblError::Io(path.string(), SystemReason("cannot open"));
    }
    if (!TryLock(fd, forWriting ? LOCK_EX : LOCK_SH)) {
      const int error = errno;
      // A writer replaces the content only by renaming a new file over the
      // name, so the file a reader has open is a whole image nobody changes:
      // it may read it without the lock.
      if (!forWriting && error == EWOULDBLOCK && SameFile(fd, Target(path))) return LockedFile(fd, path);
      ::close(fd);
      if (error == EWOULDBLOCK) throw VblError::Io(path.string(), std::string(kLockedReason));
      errno = error;
      throw VblError::Io(path.string(), SystemReason("cannot lock"));
    }
    if (SameFile(fd, Target(path))) return LockedFile(fd, path);
    ::close(fd);
  }
  throw VblError::Io(path.string(), "keeps being replaced while it is opened");
}

LockedFile LockedFile::Create(const fs::path& path, std::string_view bytes, FileSink& sink) {
  // An existing file is locked first, so that a window holding it keeps it,
  // and nobody else takes it while it is replaced.
  LockedFile old;
  std::error_code ec;
  if (fs::exists(path, ec)) old = Open(path);
  else RemoveStaleTemporaries(Target(path));
  return WriteReplacement(path, bytes, sink);
}

bool LockedFile::IsAtPath() const {
  struct stat atPath {}, open {};
  if (::stat(m_path.c_str(), &atPath) != 0 || ::fstat(m_fd, &open) != 0) return true;
  return atPath.st_dev == open.st_dev && atPath.st_ino == open.st_ino;
}

void LockedFile::Replace(std::string_view bytes, FileSink& sink) {
  LockedFile replacement = WriteReplacement(m_path, bytes, sink);
  *this = std::move(replacement);
}

LockedFile LockedFile::WriteReplacement(const fs::path& path, std::string_view bytes,
                                        FileSink& sink) {
  const fs::path target = Target(path);
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && ::access(target.c_str(), W_OK) != 0) {
    throw VblError::Io(path.string(), SystemReason("cannot write"));
  }

  fs::path temp;
  const int fd = CreateTemporaryBeside(target, temp);
  if (fd < 0) throw VblError::Io(path.string(), SystemReason("cannot create a file beside it"));

  // The new file is locked before it gets the name, so it is never there
  // unlocked.
  std::string failure;
  if (!TryLock(fd)) failure = SystemReason("cannot lock");
  if (failure.empty() && !sink.Write(fd, bytes)) failure = SystemReason("cannot write");
  if (failure.empty() && exists && ::fchmod(fd, old.st_mode & 07777) != 0) {
    failure = SystemReason("cannot keep the permissions");
  }
  // Flushed before the rename, so that after a power loss the name holds
  // either the old or the new content, never a part.
  if (failure.empty() && !sink.Sync(fd)) failure = SystemReason("cannot flush");
  if (failure.empty() && ::rename(temp.c_str(), target.c_str()) != 0) {
    failure = SystemReason("cannot replace");
  }
  if (!failure.empty()) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw VblError::Io(path.string(), failure);
  }
  // The new name is on the disk only once the directory is: without this a
  // power loss can bring back the old file. The content is in place either
  // way, so a failure here is not the save's.
  SyncDirectoryOf(target);
  return LockedFile(fd, path);
}

uint64_t LockedFile::Size() const {
  struct stat st {};
  if (::fstat(m_fd, &st) != 0) throw VblError::Io(m_path.string(), SystemReason("cannot stat"));
  return uint64_t(st.st_size);
}

std::string LockedFile::ReadAt(uint64_t offset, size_t length) const {
  std::string bytes(length, '\0');
  size_t done = 0;
  while (done < length) {
    const ssize_t n = ::pread(m_fd, bytes.data() + done, length - done, off_t(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw VblError::Io(m_path.string(), SystemReason("cannot read"));
    if (n == 0) {
      throw VblError::Corruption(m_path.string(), "the file ends at " +
                                                      std::to_string(offset + done) + ", before " +
                                                      std::to_string(offset + length));
    }
    done += size_t(n);
  }
  return bytes;
}

}  // namespace vbl
