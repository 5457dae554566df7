#include "core/build/outputfile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/base/error.h"
#include "core/base/temporaryfiles.h"

namespace vbl {

void WriteOutputFile(const std::filesystem::path& path, std::string_view bytes, FileSink& sink) {
  std::filesystem::path temporary;
  const int fd = CreateTemporaryBeside(path, temporary);
  if (fd < 0) throw VblError::Io(path.string(), std::string("cannot create: ") + std::strerror(errno));
  // A module is read by everyone; the temporary was made for its owner only.
  struct stat old {};
  const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  // Flushed before the rename: after a power loss the name holds the old or
  // the new file, never a part of one.
  bool ok = sink.Write(fd, bytes) && ::fchmod(fd, mode) == 0 && sink.Sync(fd);
  int error = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    throw VblError::Io(path.string(), std::string("cannot write: ") + std::strerror(error));
  }
  SyncDirectoryOf(path);
}

}  // namespace vbl
