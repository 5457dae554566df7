// ModuleHeader describes one module file (*.dat) from its 364-byte header; note set
// files begin with a header of the same layout.
//
// Header layout (integers little-endian; a counted string of capacity n is a
// length byte followed by n bytes of room):
//   0   counted string, capacity 10   kind tag ("bible", "dict", "comment")
//   11  1 byte padding, 12 4 bytes reserved
//   16  counted string, capacity 5    abbreviation
//   22  counted string, capacity 50   title
//   73  3 bytes padding
//   76  5 x int32                     start offsets of sections 1..5
//   96  int32                         map number
//   100 int32                         first verse number
//   104 1 byte, not interpreted
//   105 5 bytes                       "UTF-8" when the texts are UTF-8, else zeros
//   110 2 bytes, not read
//   112 int32                         Bible versions: study layer start (0: none)
//   116..363 not read
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/textcodec.h"

namespace vbl {

constexpr size_t kModuleHeaderSize = 364;
constexpr size_t kKindTagCapacity = 10;
constexpr size_t kAbbreviationCapacity = 5;
constexpr size_t kTitleCapacity = 50;
constexpr std::string_view kBibleKind = "bible";
constexpr std::string_view kDictKind = "dict";
constexpr std::string_view kCommentKind = "comment";
// The mark of a file whose texts are UTF-8, in bytes that readers of 8-bit
// files never look at; every other content there means the code page.
constexpr size_t kEncodingMarkOffset = 105;
constexpr std::string_view kUtf8Mark = "UTF-8";

struct ModuleHeader {
  std::string kindTag;       // up to 10 bytes
  std::string abbreviation;  // up to 5 bytes
  std::string title;         // up to 50 bytes
  std::array<int32_t, 5> sectionStarts{};
  int32_t mapNumber = 0;
  int32_t firstVerseNumber = 0;
  uint8_t byte104 = 0;    // kept so a header survives a round trip
  TextEncoding encoding = TextEncoding::kCodePage;
  // Absolute start of a Bible version's study layer after its last verse
  // text, 0 for none (core/study/studylayer.h).
  int32_t studyLayerStart = 0;
  // The directory entry's name in the data directory, or the full path of a
  // module found in another folder (see ModuleCatalogue::ScanModules).
  std::string fileName;
  bool loadFlag = false;  // versions only

  // The kind test is byte for byte: "Bible" or "bible " is a library book.
  bool IsBible() const { return kindTag == kBibleKind; }
};

// Parses a header. REQUIRES: bytes.size() >= kModuleHeaderSize. Counted strings
// whose length byte exceeds their capacity are cut to the capacity.
ModuleHeader ParseModuleHeader(std::string_view bytes);

// The 364 header bytes of `head`; strings longer than their capacity are cut,
// every byte the header does not use is zero (the encoding mark is written
// only for UTF-8).
std::string SerializeModuleHeader(const ModuleHeader& head);

}  // namespace vbl
