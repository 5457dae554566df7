// DesktopFile reads the desktop file verbalum.dsk record by record, in file
// order, and writes a new one. The file is a plain sequence of 284-byte
// DesktopRecords, no header, no trailer; the record count is the file length
// divided by 284. A file of more than kMaxDesktopRecords records is no
// window setup the program saved and is refused before it is read.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/base/filesink.h"
#include "core/desktop/desktoprecord.h"

namespace vbl {

constexpr size_t kMaxDesktopRecords = 4096;

class DesktopFile final {
 public:
  // Reads `path` whole. Throws VblError naming it: kNotFound when it does not
  // exist, kIo when it cannot be read, kCorruption when it is longer than
  // kMaxDesktopRecords records.
  explicit DesktopFile(const std::filesystem::path& path);

  // Whole records in the file.
  size_t RecordCount() const { return m_bytes.size() / kDesktopRecordSize; }

  // The next record, or nothing after the last. When the file ends in a
  // partial record, the call after the last whole record throws VblError
  // (kCorruption, naming the file), so a restore keeps what it restored.
  std::optional<DesktopRecord> Next();

  // Writes `records` as the new content of `path`, replacing the old file
  // atomically. Throws VblError (kIo, naming the path); the old file then
  // stays as it was.
  static void Write(const std::filesystem::path& path, const std::vector<DesktopRecord>& records,
                    FileSink& sink = FileSink::System());

 private:
  std::string m_fileName;
  std::string m_bytes;
  size_t m_next = 0;  // offset of the next record
};

}  // namespace vbl
