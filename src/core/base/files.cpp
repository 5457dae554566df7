#include "core/base/files.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>

#include "core/base/error.h"

namespace vbl {
namespace {

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

}  // namespace

std::string ReadWholeFile(const std::filesystem::path& path) {
  return ReadWholeFile(path, std::numeric_limits<uint64_t>::max(), "file");
}

VblError TooLargeError(const std::filesystem::path& path, uint64_t size, uint64_t maxBytes,
                       std::string_view kind) {
  return VblError::Corruption(path.string(), std::to_string(size) + " bytes is too large for a " +
                                                 std::string(kind) + " (at most " +
                                                 std::to_string(maxBytes) + " bytes)");
}

namespace {

// An open file descriptor, closed when it goes.
class OpenFile final {
 public:
  explicit OpenFile(const std::filesystem::path& path) : m_fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~OpenFile() {
    if (m_fd >= 0) ::close(m_fd);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int Fd() const { return m_fd; }

  // Reads up to `count` bytes into `to`; returns how many, or -1 (errno set).
  int64_t Read(char* to, size_t count) const {
    size_t done = 0;
    while (done < count) {
      const ssize_t n = ::read(m_fd, to + done, count - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return -1;
      if (n == 0) break;
      done += size_t(n);
    }
    return int64_t(done);
  }

 private:
  int m_fd;
};

}  // namespace

std::string ReadWholeFile(const std::filesystem::path& path, uint64_t maxBytes,
                          std::string_view kind) {
  const OpenFile file(path);
  if (file.Fd() < 0) {
    // As std::filesystem sees it: a path through a file names nothing.
    if (errno == ENOENT || errno == ENOTDIR) throw VblError::NotFound(path.string(), "file not found");
    throw VblError::Io(path.string(), std::string("cannot open: ") + std::strerror(errno));
  }
  struct stat st {};
  if (::fstat(file.Fd(), &st) != 0) throw VblError::Io(path.string(), "cannot tell the file size");
  if (S_ISDIR(st.st_mode)) throw VblError::Io(path.string(), "is a directory, not a file");
  const uint64_t size = uint64_t(st.st_size);
  if (size > maxBytes) throw TooLargeError(path, size, maxBytes, kind);
  std::string content(size_t(size), '\0');
  if (file.Read(content.data(), content.size()) != int64_t(size)) {
    throw VblError::Io(path.string(), "read failed");
  }
  // A file that grew since its size was taken is refused rather than read on.
  char more = 0;
  if (file.Read(&more, 1) != 0) throw VblError::Io(path.string(), "changed while it was read");
  return content;
}

int ReadFileStart(const std::filesystem::path& path, size_t count, std::string& bytes, uint64_t& fileSize) {
  const OpenFile file(path);
  if (file.Fd() < 0) return errno;
  struct stat st {};
  if (::fstat(file.Fd(), &st) != 0) return errno;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  fileSize = uint64_t(st.st_size);
  bytes.assign(size_t(std::min<uint64_t>(count, fileSize)), '\0');
  const int64_t got = file.Read(bytes.data(), bytes.size());
  if (got < 0) return errno;
  bytes.resize(size_t(got));
  return 0;
}

namespace {

// The regular files of a directory as last listed, kept while the directory
// is unchanged: a start of the program lists its folders for each kind of
// file it reads, and a listing costs far more than a look at the directory.
struct DirectoryListing {
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t modified = 0;  // nanoseconds
  int64_t changed = 0;
  std::vector<std::string> regularFiles;
};
std::mutex g_listingsMutex;
std::map<std::string, DirectoryListing> g_listings;

int64_t Nanoseconds(const timespec& t) { return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec; }

// Names of the regular files in `dir` (symbolic links followed); `linked`
// tells whether any entry was a link, whose target may change without the
// directory changing.
std::vector<std::string> ReadRegularFiles(const std::filesystem::path& dir, bool& linked) {
  std::vector<std::string> names;
  linked = false;
  DIR* const stream = ::opendir(dir.c_str());
  if (stream == nullptr) return names;
  const int fd = ::dirfd(stream);
  while (const dirent* entry = ::readdir(stream)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    bool regular = entry->d_type == DT_REG;
    if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
      linked |= entry->d_type == DT_LNK;
      struct stat st {};
      regular = ::fstatat(fd, entry->d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
    }
    if (regular) names.emplace_back(name);
  }
  ::closedir(stream);
  return names;
}

}  // namespace

std::vector<std::string> ListFilesWithExtension(const std::filesystem::path& dir,
                                                std::string_view extension) {
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
  std::vector<std::string> files;
  {
    const std::lock_guard<std::mutex> lock(g_listingsMutex);
    const auto it = g_listings.find(dir.string());
    if (it != g_listings.end() && it->second.device == uint64_t(st.st_dev) &&
        it->second.inode == uint64_t(st.st_ino) && it->second.modified == Nanoseconds(st.st_mtim) &&
        it->second.changed == Nanoseconds(st.st_ctim)) {
      files = it->second.regularFiles;
    } else {
      bool linked = false;
      files = ReadRegularFiles(dir, linked);
      // Directory times come from a coarse clock (two seconds on FAT): an
      // entry added in the same tick as this listing could leave them as
      // they are. So a directory changed in the last seconds is listed again
      // next time; once its times are older than any tick, a change must
      // change them.
      constexpr int64_t kTimeGrain = 3'000'000'000;
      timespec clock {};
      ::clock_gettime(CLOCK_REALTIME, &clock);
      const int64_t now = Nanoseconds(clock);
      if (!linked && now - Nanoseconds(st.st_mtim) > kTimeGrain && now - Nanoseconds(st.st_ctim) > kTimeGrain) {
        g_listings[dir.string()] = {uint64_t(st.st_dev), uint64_t(st.st_ino), Nanoseconds(st.st_mtim),
                                    Nanoseconds(st.st_ctim), files};
      } else {
        g_listings.erase(dir.string());
      }
    }
  }
  std::vector<std::string> names;
  for (std::string& name : files) {
    if (name.size() > extension.size() &&
        EqualsIgnoringAsciiCase(std::string_view(name).substr(name.size() - extension.size()),
                                extension)) {
      names.push_back(std::move(name));
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

uint16_t ReadLE16(std::string_view bytes, size_t offset) {
  return uint16_t(uint8_t(bytes[offset]) | (uint8_t(bytes[offset + 1]) << 8));
}

int32_t ReadLE32(std::string_view bytes, size_t offset) {
  uint32_t v = uint32_t(uint8_t(bytes[offset])) | (uint32_t(uint8_t(bytes[offset + 1])) << 8) |
               (uint32_t(uint8_t(bytes[offset + 2])) << 16) |
               (uint32_t(uint8_t(bytes[offset + 3])) << 24);
  return int32_t(v);
}

void AppendLE16(std::string& out, uint16_t value) {
  out.push_back(char(value & 0xFF));
  out.push_back(char(value >> 8));
}

void AppendLE32(std::string& out, int32_t value) {
  uint32_t v = uint32_t(value);
  for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}

std::string ReadCountedString(std::string_view bytes, size_t offset, size_t capacity) {
  const size_t length = std::min<size_t>(uint8_t(bytes[offset]), capacity);
  return std::string(bytes.substr(offset + 1, length));
}

void WriteCountedString(std::string& out, size_t offset, std::string_view text, size_t capacity) {
  const size_t length = std::min(text.size(), capacity);
  out[offset] = char(length);
  std::copy_n(text.begin(), length, out.begin() + long(offset + 1));
}

void WriteLE32(std::string& out, size_t offset, int32_t value) {
  uint32_t v = uint32_t(value);
  for (int i = 0; i < 4; ++i) out[offset + i] = char((v >> (8 * i)) & 0xFF);
}

}  // namespace vbl
