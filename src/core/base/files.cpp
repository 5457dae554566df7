/*
 * Reads whole files or just their beginnings, lists directories by extension, and packs integers
 * and counted strings into byte buffers. Both file readers go through OpenFile, which owns the
 * descriptor and hides partial reads, but they report failure differently: ReadWholeFile throws a
 * VblError, ReadFileStart returns an errno value. The buffer helpers do no bounds checks of their
 * own, so offsets must be verified by the caller.
 */
#include "core/base/files.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

#include "core/base/error.h"

namespace vbl {
namespace {

// Names of different length compare unequal, since both ends are passed to std::equal. Only A to Z
// are folded, so the result does not depend on the locale.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

}  // namespace

std::string ReadWholeFile(const std::filesystem::path& path) {
  // With the largest possible limit the size check can never refuse the file, so the kind is not
  // shown.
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
  // A failed open leaves -1 in m_fd and the reason in errno, which callers must read before
  // another call changes it. O_CLOEXEC keeps the descriptor out of programs started by exec.
  explicit OpenFile(const std::filesystem::path& path) : m_fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~OpenFile() {
    if (m_fd >= 0) ::close(m_fd);
  }
  // A copy would close the same descriptor a second time, perhaps after the number had been
  // reused.
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int Fd() const { return m_fd; }

  // Reads up to `count` bytes into `to`; returns how many, or -1 (errno set).
  int64_t Read(char* to, size_t count) const {
    size_t done = 0;
    // read may deliver less than asked, so it is repeated until count is reached or the file ends;
    // a signal interruption is simply retried. A result below count therefore means end of file.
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
  // Asking the open descriptor, not the path, ties the size to the file being read even if the
  // path is replaced meanwhile.
  if (::fstat(file.Fd(), &st) != 0) throw VblError::Io(path.string(), "cannot tell the file size");
  // Opening a directory read-only succeeds on POSIX systems, so it has to be recognised here.
  if (S_ISDIR(st.st_mode)) throw VblError::Io(path.string(), "is a directory, not a file");
  const uint64_t size = uint64_t(st.st_size);
  if (size > maxBytes) throw TooLargeError(path, size, maxBytes, kind);
  std::string content(size_t(size), '\0');
  // A file that shrank after fstat gives a shorter count and is refused here too.
  if (file.Read(content.data(), content.size()) != int64_t(size)) {
    throw VblError::Io(path.string(), "read failed");
  }
  // A file that grew since its size was taken is refused rather than read on.
  char more = 0;
  // Only 0, the end of the file, passes: an extra byte and a read error (-1) are both refused.
  if (file.Read(&more, 1) != 0) throw VblError::Io(path.string(), "changed while it was read");
  return content;
}

// The errno value to return is fixed before the destructor of file runs, so closing cannot alter
// it. After a failed read, bytes holds only zero fill.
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
  // Drops the zero fill if the file became shorter after its size was taken.
  bytes.resize(size_t(got));
  return 0;
}

namespace {

// Names of the regular files in `dir` (symbolic links followed).
std::vector<std::string> ReadRegularFiles(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  DIR* const stream = ::opendir(dir.c_str());
  // Whatever keeps the directory from opening, the result is an empty list and no error.
  if (stream == nullptr) return names;
  const int fd = ::dirfd(stream);
  while (const dirent* entry = ::readdir(stream)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    bool regular = entry->d_type == DT_REG;
    // Links, and file systems that do not report a type, need a stat call; flag 0 follows the
    // link, so a dangling one fails and is left out.
    if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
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
  std::vector<std::string> files = ReadRegularFiles(dir);
  std::vector<std::string> names;
  for (std::string& name : files) {
    // The strict comparison demands something before the extension: a file named just ".map" is
    // not listed for ".map".
    if (name.size() > extension.size() &&
        EqualsIgnoringAsciiCase(std::string_view(name).substr(name.size() - extension.size()),
                                extension)) {
      names.push_back(std::move(name));
    }
  }
  // readdir promises no order. This sorts by byte value, so "B.map" comes before "a.map".
  std::sort(names.begin(), names.end());
  return names;
}

uint16_t ReadLE16(std::string_view bytes, size_t offset) {
  // Without the uint8_t casts a byte from 0x80 up could be sign-extended and spoil the other half.
  // Bytes 0x34 0x12 give 0x1234.
  return uint16_t(uint8_t(bytes[offset]) | (uint8_t(bytes[offset + 1]) << 8));
}

void AppendLE16(std::string& out, uint16_t value) {
  out.push_back(char(value & 0xFF));
  out.push_back(char(value >> 8));
}

void AppendLE32(std::string& out, int32_t value) {
  // The shifts work on the unsigned value, so -2 is stored as FE FF FF FF.
  uint32_t v = uint32_t(value);
  for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}

std::string ReadCountedString(std::string_view bytes, size_t offset, size_t capacity) {
  // With capacity 10, a length byte of 200 yields 10 characters.
  const size_t length = std::min<size_t>(uint8_t(bytes[offset]), capacity);
  return std::string(bytes.substr(offset + 1, length));
}

void WriteCountedString(std::string& out, size_t offset, std::string_view text, size_t capacity) {
  // The length is stored in one byte, so capacity must not exceed 255.
  const size_t length = std::min(text.size(), capacity);
  out[offset] = char(length);
  // Bytes of the field beyond the new text keep their earlier content; the length byte alone marks
  // the end.
  std::copy_n(text.begin(), length, out.begin() + long(offset + 1));
}

// Overwrites four bytes in place, unlike AppendLE32, so out must already reach offset + 4.
void WriteLE32(std::string& out, size_t offset, int32_t value) {
  uint32_t v = uint32_t(value);
  for (int i = 0; i < 4; ++i) out[offset + i] = char((v >> (8 * i)) & 0xFF);
}

}  // namespace vbl
