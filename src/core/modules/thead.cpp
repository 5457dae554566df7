/*
 * Turns header bytes into a THead and back, at fixed offsets shared by both directions. The two
 * local helpers handle counted strings, a length byte followed by text in a fixed room; both cut
 * to the capacity, so a field does not run into the next one.
 */
#include "core/modules/thead.h"

#include <algorithm>

#include "core/base/files.h"

namespace vbl {
namespace {

constexpr size_t kKindOffset = 0;
constexpr size_t kAbbreviationOffset = 16;
constexpr size_t kTitleOffset = 22;
constexpr size_t kSectionsOffset = 76;
constexpr size_t kMapNumberOffset = 96;
constexpr size_t kFirstVerseOffset = 100;
constexpr size_t kByte104Offset = 104;

std::string ReadCounted(std::string_view bytes, size_t offset, size_t capacity) {
  // The uint8_t cast keeps a length byte of 128 or more from turning negative where char is
  // signed. A byte of 200 in the abbreviation field is cut to 5, and the text is then bytes 17 to
  // 21.
  const size_t length = std::min<size_t>(uint8_t(bytes[offset]), capacity);
  return std::string(bytes.substr(offset + 1, length));
}

void WriteCounted(std::string& out, size_t offset, std::string_view text, size_t capacity) {
  const size_t length = std::min(text.size(), capacity);
  // Only the length byte and the text are written; the rest of the room keeps the zeros
  // SerializeModuleHeader put there.
  out[offset] = char(length);
  std::copy_n(text.begin(), length, out.begin() + long(offset + 1));
}

}  // namespace

THead ParseModuleHeader(std::string_view bytes) {
  THead head;
  head.kindTag = ReadCounted(bytes, kKindOffset, kKindTagCapacity);
  head.abbreviation = ReadCounted(bytes, kAbbreviationOffset, kAbbreviationCapacity);
  head.title = ReadCounted(bytes, kTitleOffset, kTitleCapacity);
  for (size_t i = 0; i < head.sectionStarts.size(); ++i) {
    head.sectionStarts[i] = ReadLE32(bytes, kSectionsOffset + 4 * i);
  }
  head.mapNumber = ReadLE32(bytes, kMapNumberOffset);
  head.firstVerseNumber = ReadLE32(bytes, kFirstVerseOffset);
  head.byte104 = uint8_t(bytes[kByte104Offset]);
  return head;
}

std::string SerializeModuleHeader(const THead& head) {
  std::string out(kModuleHeaderSize, '\0');
  WriteCounted(out, kKindOffset, head.kindTag, kKindTagCapacity);
  WriteCounted(out, kAbbreviationOffset, head.abbreviation, kAbbreviationCapacity);
  WriteCounted(out, kTitleOffset, head.title, kTitleCapacity);
  for (size_t i = 0; i < head.sectionStarts.size(); ++i) {
    WriteLE32(out, kSectionsOffset + 4 * i, head.sectionStarts[i]);
  }
  WriteLE32(out, kMapNumberOffset, head.mapNumber);
  WriteLE32(out, kFirstVerseOffset, head.firstVerseNumber);
  out[kByte104Offset] = char(head.byte104);
  return out;
}

}  // namespace vbl
