// MappedFile is the content of one file in memory, read-only, for readers
// that look at parts of a large file in place: mapped (mmap, shared,
// read-only) where the platform has it, else (and when mapping fails) read
// whole into memory. Its size is the file's when it was opened.
//
// Another program may shorten a mapped file; touching a page past the new end
// would raise SIGBUS. A handler, installed with the first mapping, catches
// that for the ranges of open MappedFiles only: it puts zero pages in place of
// the whole mapping and marks it changed, so the access reads zeros and the
// program goes on. A file shortened inside its last page raises nothing (the
// rest of that page reads as zeros), and one rewritten in place to the same
// size (truncated and written again, or overwritten) shows other bytes
// through the mapping without any fault; so the check also compares the
// file's size, modification time and change time now with those it had when
// it was mapped. (Since Linux 6.13 a change after our stat always gets a
// later change time; with coarser stamps a rewrite within the same clock
// tick as the one before the mapping goes unseen.) A reader therefore
// bounds-checks every value it reads (it does so anyway against damaged
// files) and calls CheckUnchanged() after reading, before it hands out what
// it read; then no result taken from a file that was changed is ever used.
// Faults outside our mappings go to the handler that was there before (or
// end the program as they would have).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace vbl {

class MappedFile final {
 public:
  // Opens and maps (or, where it cannot be mapped, reads) `path`. Throws
  // VblError naming it: kNotFound when it does not exist, kIo when it cannot
  // be opened, sized, mapped or read.
  explicit MappedFile(const std::filesystem::path& path);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // All bytes; valid while the object lives.
  std::string_view Bytes() const { return {m_data, m_size}; }
  uint64_t Size() const { return m_size; }
  const std::string& Path() const { return m_path; }
  // Whether the bytes are mapped rather than a copy.
  bool IsMapped() const { return m_slot >= 0; }

  // Gives the pages of the mapping that this process has read back to the
  // system: they leave its resident memory (the file's pages stay in the
  // page cache) and the next read of a byte maps its page again, with the
  // same content. For the checks that read a whole table once at load.
  // Nothing for a copy.
  void ReleaseResidentPages() const;

  // False once the file is found of another size, or modified or changed
  // since it was mapped. Asks the system (one fstat): a reader of many
  // verses asks once, after the last.
  bool Unchanged() const;
  // Throws VblError (kIo, naming the file) when !Unchanged().
  void CheckUnchanged() const;
  // How many times Unchanged() asked the system about the file.
  uint64_t StatusChecks() const { return m_statusChecks; }

 private:
  std::string m_path;
  const char* m_data = nullptr;
  size_t m_size = 0;
  int m_slot = -1;     // in the table of mappings the SIGBUS handler knows
  int m_fd = -1;       // kept open to compare the size and times
  // st_mtim and st_ctim when the file was mapped, as {seconds, nanoseconds}.
  std::array<int64_t, 2> m_modified{};
  std::array<int64_t, 2> m_changed{};
  mutable uint64_t m_statusChecks = 0;
  std::string m_copy;  // the bytes when they are not mapped
};

}  // namespace vbl
