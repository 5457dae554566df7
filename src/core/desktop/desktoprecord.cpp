/*
 * Converts a window record to and from its fixed byte block, with both directions sharing one set
 * of offsets, so moving an offset makes existing files unreadable. Encoding leaves out what the
 * kind does not use, while decoding reads every field whatever the kind, so a caller must look at
 * the kind before using the rest.
 */
#include "core/desktop/desktoprecord.h"

#include "core/base/files.h"

namespace vbl {
namespace {

constexpr size_t kKindOffset = 0;
constexpr size_t kPositionOffset = 4;
constexpr size_t kFlagAOffset = 8;
constexpr size_t kFlagBOffset = 9;
constexpr size_t kNameOffset = 10;
constexpr size_t kWidthOffset = 268;
constexpr size_t kHeightOffset = 272;
constexpr size_t kTopOffset = 276;
constexpr size_t kLeftOffset = 280;

}  // namespace

std::string EncodeDesktopRecord(const DesktopRecord& record) {
  // Only a text window has a position; a results window has nothing but its
  // bounds.
  const bool hasPosition =
      record.kind != DesktopKind::kLibraryBook && record.kind != DesktopKind::kNoteSet &&
      record.kind != DesktopKind::kResults;
  const bool hasContent = record.kind != DesktopKind::kResults;
  // Starting from zeros gives the padding and the skipped fields a defined value, because the
  // writes below touch nothing but their own bytes.
  std::string bytes(kDesktopRecordSize, '\0');
  bytes[kKindOffset] = char(record.kind);
  if (hasPosition) WriteLE32(bytes, kPositionOffset, record.position);
  if (hasContent) {
    bytes[kFlagAOffset] = record.flagA ? 1 : 0;
    bytes[kFlagBOffset] = record.flagB ? 1 : 0;
    WriteCountedString(bytes, kNameOffset, record.name, kDesktopNameCapacity);
  }
  WriteLE32(bytes, kWidthOffset, record.width);
  WriteLE32(bytes, kHeightOffset, record.height);
  WriteLE32(bytes, kTopOffset, record.top);
  WriteLE32(bytes, kLeftOffset, record.left);
  return bytes;
}

DesktopRecord DecodeDesktopRecord(std::string_view bytes) {
  DesktopRecord record;
  // A number without a named kind passes through this cast unchanged, so it can be recognized by
  // the caller and written back.
  record.kind = DesktopKind(uint8_t(bytes[kKindOffset]));
  record.position = ReadLE32(bytes, kPositionOffset);
  record.flagA = bytes[kFlagAOffset] != 0;
  record.flagB = bytes[kFlagBOffset] != 0;
  record.name = ReadCountedString(bytes, kNameOffset, kDesktopNameCapacity);
  record.width = ReadLE32(bytes, kWidthOffset);
  record.height = ReadLE32(bytes, kHeightOffset);
  record.top = ReadLE32(bytes, kTopOffset);
  record.left = ReadLE32(bytes, kLeftOffset);
  return record;
}

}  // namespace vbl
