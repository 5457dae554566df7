// LanguageFile is the content of one language file (*.lng): the language's
// name, its short and full book names and its message table. Recognition
// files (*.rcg) are one bare string section of book names.
//
// Language file layout (integers little-endian):
//   0   counted string, capacity 23   language name (length byte + 23 bytes)
//   24  int32                         start of section A, short book names
//   28  int32                         start of section B, full book names (end of A)
//   32  int32                         start of section C, messages (end of B)
//   C runs to the end of the file.
// A section is strings back to back, each its 8-bit characters and one 0 byte,
// at most 100 characters each. Entry i of A and B names book i + 1; entry n of
// C is message n. A recognition file is one such section from offset 0 to its
// end; entry i names book i + 1.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vbl {

constexpr size_t kLanguageHeaderSize = 36;
constexpr size_t kLanguageNameCapacity = 23;
constexpr size_t kMaxSectionStringLength = 100;
// What the sections can hold: a name for each of the 255 books a byte can
// number, and messages well beyond the numbers the program uses. A string
// takes at most 101 bytes of its section, so a file or section longer than
// these is refused before it is read.
constexpr size_t kMaxBookNames = 255;
constexpr size_t kMaxMessages = 4096;
constexpr size_t kMaxBookSectionSize = kMaxBookNames * (kMaxSectionStringLength + 1);
constexpr size_t kMaxMessageSectionSize = kMaxMessages * (kMaxSectionStringLength + 1);
constexpr size_t kMaxLanguageFileSize =
    kLanguageHeaderSize + 2 * kMaxBookSectionSize + kMaxMessageSectionSize;
constexpr size_t kMaxRecognitionFileSize = kMaxBookSectionSize;

// Reads the strings of the section [begin, end) of `bytes`: at each position
// up to 100 bytes (never past `end`) are taken up to the first 0 byte, and
// the next string starts one byte after them. A string of 100 bytes without a
// 0 byte is therefore read whole and the byte after it skipped.
// REQUIRES: begin <= end <= bytes.size().
std::vector<std::string> ReadStringSection(std::string_view bytes, size_t begin, size_t end);

struct LanguageHeader {
  std::string name;
  uint32_t shortNamesStart = 0;
  uint32_t fullNamesStart = 0;
  uint32_t messagesStart = 0;
};

// Parses the 36-byte header of a file of `fileSize` bytes. Throws VblError
// (kCorruption, naming `fileName`) when `bytes` is shorter than the header,
// the section starts are not ascending within [36, fileSize] or a section is
// longer than its kind can hold.
LanguageHeader ParseLanguageHeader(std::string_view bytes, uint64_t fileSize,
                                   const std::string& fileName);

// Reads only the header of the language file at `path`. Throws VblError
// naming the file (kNotFound, kIo, kCorruption).
LanguageHeader ReadLanguageHeader(const std::filesystem::path& path);

struct LanguageFile {
  std::string name;
  std::vector<std::string> shortNames;
  std::vector<std::string> fullNames;
  std::vector<std::string> messages;
};

// Parses a whole language file image. Throws VblError (kCorruption) naming
// `fileName` when its header is bad.
LanguageFile ParseLanguageFile(std::string_view bytes, const std::string& fileName);
LanguageFile ReadLanguageFile(const std::filesystem::path& path);

// Only section A (the short book names) of the language file at `path`.
std::vector<std::string> ReadShortNames(const std::filesystem::path& path);

// The book names of the recognition file at `path`. Throws VblError naming
// the file when it cannot be read.
std::vector<std::string> ReadRecognitionFile(const std::filesystem::path& path);

// File images for the module builder and for tests. Throws VblError
// (kInvalidArgument) when a string cannot be stored: a name longer than 23
// bytes, a string longer than 100 bytes, a 0 byte inside a string, or more
// book names or messages than a section holds.
std::string LanguageFileBytes(const LanguageFile& language);
std::string RecognitionFileBytes(const std::vector<std::string>& names);

}  // namespace vbl
