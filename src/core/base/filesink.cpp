/*
 * Repeats partial writes until all bytes are taken, and flushes with fsync.
 */
#include "core/base/filesink.h"

#include <unistd.h>

#include <cerrno>

namespace vbl {

bool FileSink::Write(int fd, std::string_view bytes) {
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of 0 bytes sets no errno, so one is supplied for the caller's message.
      if (n == 0) errno = ENOSPC;
      return false;
    }
    written += size_t(n);
  }
  return true;
}

bool FileSink::Sync(int fd) { return ::fsync(fd) == 0; }

FileSink& FileSink::System() {
  static FileSink sink;
  return sink;
}

}  // namespace vbl
