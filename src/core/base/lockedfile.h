// LockedFile is a file open for reading and writing that holds an exclusive
// advisory lock (flock) for as long as the object lives, so a second window or
// program cannot open the same file through LockedFile while it is held. The
// lock belongs to the open file, so it also keeps a second window of this
// process out.
//
// Its content is only ever replaced whole and atomically: the new image goes
// to a temporary file in the same directory, is flushed, locked and renamed
// over the old name. A failure at any step leaves the old file as it was.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/base/filesink.h"

namespace vbl {

class LockedFile final {
 public:
  LockedFile() = default;
  ~LockedFile();
  LockedFile(LockedFile&& other) noexcept;
  LockedFile& operator=(LockedFile&& other) noexcept;
  LockedFile(const LockedFile&) = delete;
  LockedFile& operator=(const LockedFile&) = delete;

  // Opens the existing file `path` and locks it. Throws VblError naming the
  // path: kNotFound when it does not exist, kIo when it cannot be opened for
  // writing or is open (locked) elsewhere.
  static LockedFile Open(const std::filesystem::path& path);

  // Opens the existing file `path` read-only under a shared lock: readers
  // share it and a writer's Open fails while it is held. While a writer holds
  // the file, it opens without the lock: what it reads is the image the file
  // had then (replacements rename new files over the name), whatever the
  // writer saves later. Throws as Open does (but never because of a writer).
  // Replace must not be called on the result.
  static LockedFile OpenForReading(const std::filesystem::path& path);

  // Makes `bytes` the content of `path`, creating the file or replacing an
  // existing one, and returns it open and locked. An existing file that is
  // open elsewhere is not touched. Throws VblError (kIo, naming the path);
  // then `path` holds what it held before.
  static LockedFile Create(const std::filesystem::path& path, std::string_view bytes,
                           FileSink& sink = FileSink::System());

  // Replaces the content of this file with `bytes` as Create does; the lock
  // is held throughout and passes to the new file. On failure this object
  // still holds the old file, unchanged. REQUIRES: IsOpen().
  void Replace(std::string_view bytes, FileSink& sink = FileSink::System());

  bool IsOpen() const { return m_fd >= 0; }
  // Whether Path() still names the open file. False once another file was
  // renamed over the name (a sync program bringing another machine's copy);
  // true when the name is gone or cannot be looked at.
  bool IsAtPath() const;
  const std::filesystem::path& Path() const { return m_path; }

  // The current size of the file. Throws VblError (kIo).
  uint64_t Size() const;
  // `length` bytes from `offset`. Throws VblError (kCorruption) when the file
  // ends before them, kIo when reading fails.
  std::string ReadAt(uint64_t offset, size_t length) const;

  // Releases the lock and the file; errors are ignored.
  void Close();

 private:
  LockedFile(int fd, std::filesystem::path path) : m_fd(fd), m_path(std::move(path)) {}

  static LockedFile OpenLocked(const std::filesystem::path& path, bool forWriting);

  static LockedFile WriteReplacement(const std::filesystem::path& path, std::string_view bytes,
                                     FileSink& sink);

  int m_fd = -1;
  std::filesystem::path m_path;  // as the caller named it, for messages
};

}  // namespace vbl
