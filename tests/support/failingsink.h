// FailingSink is a FileSink that lets the first `bytesBeforeFailure` bytes
// through and then fails as a full disk does, or fails the flush, so a test
// can see what a writer leaves behind when a save breaks off.
#pragma once

#include <cerrno>
#include <cstddef>
#include <string_view>

#include "core/base/filesink.h"

namespace vbl::test {

class FailingSink final : public FileSink {
 public:
  static constexpr size_t kNever = size_t(-1);

  explicit FailingSink(size_t bytesBeforeFailure, bool failSync = false)
      : m_left(bytesBeforeFailure), m_failSync(failSync) {}

  bool Write(int fd, std::string_view bytes) override {
    if (bytes.size() <= m_left) {
      m_left -= bytes.size();
      return FileSink::Write(fd, bytes);
    }
    FileSink::Write(fd, bytes.substr(0, m_left));
    m_left = 0;
    errno = ENOSPC;
    return false;
  }

  bool Sync(int fd) override {
    if (!m_failSync) return FileSink::Sync(fd);
    errno = EIO;
    return false;
  }

 private:
  size_t m_left;
  bool m_failSync;
};

}  // namespace vbl::test
