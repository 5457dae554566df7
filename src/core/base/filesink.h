// FileSink is the last step between a file image in memory and the disk: it
// writes bytes to an open descriptor and flushes them. The default writes
// through the system; a test derives from it to fail at a chosen point (a
// full disk, an I/O error) and see what the caller leaves behind.
#pragma once

#include <string_view>

namespace vbl {

class FileSink {
 public:
  virtual ~FileSink() = default;

  // Writes all of `bytes` to `fd`. Returns false, with errno set, when the
  // system refuses part of it.
  virtual bool Write(int fd, std::string_view bytes);
  // Flushes `fd` to the disk. Returns false, with errno set, on failure.
  virtual bool Sync(int fd);

  // The sink that writes through the system. It holds no state.
  static FileSink& System();
};

}  // namespace vbl
