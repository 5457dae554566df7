/*
 * Converts between the fixed 364-byte header of a module file and a ModuleHeader. Parsing and
 * serializing share the same offsets, so a change to the layout must reach both. The file name and
 * load flag are not stored in the header; whoever parses it fills them in.
 */
#include "core/modules/moduleheader.h"

#include "core/base/files.h"
#include "core/study/studylayer.h"

namespace vbl {
namespace {

constexpr size_t kKindOffset = 0;
constexpr size_t kAbbreviationOffset = 16;
constexpr size_t kTitleOffset = 22;
constexpr size_t kSectionsOffset = 76;
constexpr size_t kMapNumberOffset = 96;
constexpr size_t kFirstVerseOffset = 100;
constexpr size_t kByte104Offset = 104;

}  // namespace

ModuleHeader ParseModuleHeader(std::string_view bytes) {
  ModuleHeader head;
  head.kindTag = ReadCountedString(bytes, kKindOffset, kKindTagCapacity);
  head.abbreviation = ReadCountedString(bytes, kAbbreviationOffset, kAbbreviationCapacity);
  head.title = ReadCountedString(bytes, kTitleOffset, kTitleCapacity);
  for (size_t i = 0; i < head.sectionStarts.size(); ++i) {
    // Five 4-byte values from offset 76 end at 96, exactly where the map number begins.
    head.sectionStarts[i] = ReadLE32(bytes, kSectionsOffset + 4 * i);
  }
  head.mapNumber = ReadLE32(bytes, kMapNumberOffset);
  head.firstVerseNumber = ReadLE32(bytes, kFirstVerseOffset);
  head.byte104 = uint8_t(bytes[kByte104Offset]);
  head.studyLayerStart = ReadLE32(bytes, kStudyLayerOffsetInHeader);
  // Without an exact match the encoding keeps its default, the code page.
  if (bytes.substr(kEncodingMarkOffset, kUtf8Mark.size()) == kUtf8Mark) head.encoding = TextEncoding::kUtf8;
  return head;
}

std::string SerializeModuleHeader(const ModuleHeader& head) {
  // Starting from zeros leaves the unused bytes and an absent encoding mark zero.
  std::string out(kModuleHeaderSize, '\0');
  WriteCountedString(out, kKindOffset, head.kindTag, kKindTagCapacity);
  WriteCountedString(out, kAbbreviationOffset, head.abbreviation, kAbbreviationCapacity);
  WriteCountedString(out, kTitleOffset, head.title, kTitleCapacity);
  for (size_t i = 0; i < head.sectionStarts.size(); ++i) {
    WriteLE32(out, kSectionsOffset + 4 * i, head.sectionStarts[i]);
  }
  WriteLE32(out, kMapNumberOffset, head.mapNumber);
  WriteLE32(out, kFirstVerseOffset, head.firstVerseNumber);
  out[kByte104Offset] = char(head.byte104);
  WriteLE32(out, kStudyLayerOffsetInHeader, head.studyLayerStart);
  // Replaces as many bytes as it writes, so the header keeps its length and later offsets hold.
  if (head.encoding == TextEncoding::kUtf8) out.replace(kEncodingMarkOffset, kUtf8Mark.size(), kUtf8Mark);
  return out;
}

}  // namespace vbl
