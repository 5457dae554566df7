// DesktopRecord is one saved child window of the desktop file verbalum.dsk:
// its kind, what it shows and its bounds.
//
// Record layout, 284 bytes (integers 32-bit little-endian, signed):
//   0    1    kind (DesktopKind)
//   1    3    padding
//   4    4    position: a text window's scroll position (verse number of its
//             version's map)
//   8    1    flag A: text window synchronized; notes window moving mode is
//             Normal (0: Smart)
//   9    1    flag B: text window binds notes; notes window bound to Bible
//   10   256  name: length byte, then up to 255 bytes (8-bit text): version
//             or library book short name, or a note set's file path
//   266  2    padding
//   268  4    width    272  4  height    276  4  top    280  4  left
// Fields a kind does not use hold undefined bytes in old files; records
// written here hold zeros in them and in the padding.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vbl {

constexpr size_t kDesktopRecordSize = 284;
constexpr size_t kDesktopNameCapacity = 255;

// Other kind values may appear in a file; the restore skips them.
enum class DesktopKind : uint8_t {
  kTextWindow = 0,
  kLibraryBook = 1,  // a library window, or a commentary in a notes window
  kNoteSet = 2,      // a user's note set in a notes window
  kResults = 3,
};

struct DesktopRecord {
  DesktopKind kind = DesktopKind::kTextWindow;
  int32_t position = 0;
  bool flagA = false;
  bool flagB = false;
  std::string name;  // longer names are cut to kDesktopNameCapacity when written
  int32_t width = 0;
  int32_t height = 0;
  int32_t top = 0;
  int32_t left = 0;
  bool operator==(const DesktopRecord&) const = default;
};

// The 284 bytes of `record`; every byte the record does not give (padding,
// the name's unused room) is zero, and so are the fields its kind does not
// use: the position of a library book or note set, everything but kind and
// bounds of a results window. Other kind values keep every field.
std::string EncodeDesktopRecord(const DesktopRecord& record);

// The record in `bytes`. REQUIRES: bytes.size() >= kDesktopRecordSize. Any
// flag byte other than 0 counts as on.
DesktopRecord DecodeDesktopRecord(std::string_view bytes);

}  // namespace vbl
