/*
 * Holds a whole desktop file in memory and hands out its fixed-size records through an offset that
 * moves forward only; writing goes the other way, joining the encoded records into one string.
 */
#include "core/desktop/desktopfile.h"

#include <string_view>

#include "core/base/error.h"
#include "core/base/files.h"
#include "core/base/lockedfile.h"
#include "core/base/temporaryfiles.h"

namespace vbl {

// The comma operator clears stale temporary files before the read, while m_bytes is still being
// initialized.
DesktopFile::DesktopFile(const std::filesystem::path& path)
    : m_fileName(path.string()),
      m_bytes((RemoveStaleTemporaries(path),
               ReadWholeFile(path, kMaxDesktopRecords * kDesktopRecordSize, "desktop file"))) {}

std::optional<DesktopRecord> DesktopFile::Next() {
  const size_t left = m_bytes.size() - m_next;
  if (left == 0) return std::nullopt;
  if (left < kDesktopRecordSize) {
    // Moving to the end first makes a further call return nothing instead of throwing again. A
    // 600-byte file gives two records, then reports that record 3 has only 32 of 284 bytes.
    m_next = m_bytes.size();
    throw VblError::Corruption(m_fileName, "read beyond end of file: record " +
                                               std::to_string(RecordCount() + 1) + " has only " +
                                               std::to_string(left) + " of " +
                                               std::to_string(kDesktopRecordSize) + " bytes");
  }
  const DesktopRecord record =
      DecodeDesktopRecord(std::string_view(m_bytes).substr(m_next, kDesktopRecordSize));
  m_next += kDesktopRecordSize;
  return record;
}

void DesktopFile::Write(const std::filesystem::path& path,
                        const std::vector<DesktopRecord>& records, FileSink& sink) {
  std::string bytes;
  bytes.reserve(records.size() * kDesktopRecordSize);
  for (const DesktopRecord& record : records) bytes += EncodeDesktopRecord(record);
  LockedFile::Create(path, bytes, sink);
}

}  // namespace vbl
