// Small file helpers shared by the readers: whole-file reads, directory
// listings by extension, and little-endian integers in byte buffers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/error.h"

namespace vbl {

// Returns the whole content of `path`. Throws VblError (kNotFound when the file
// does not exist, kIo when it cannot be read).
std::string ReadWholeFile(const std::filesystem::path& path);

// The same for a file of a kind that holds at most `maxBytes`: a larger file
// is refused (kCorruption, naming it and `kind`, e.g. "verse map") from its
// size, before anything is read or allocated, and one that grows while it is
// read is refused as well.
std::string ReadWholeFile(const std::filesystem::path& path, uint64_t maxBytes,
                          std::string_view kind);

// Reads the first `count` bytes of `path` (fewer when the file is shorter)
// into `bytes` and its size into `fileSize`, with one open and one read, for
// readers that look at a header first. Returns 0, or the errno of what
// failed (EISDIR for a directory).
int ReadFileStart(const std::filesystem::path& path, size_t count, std::string& bytes, uint64_t& fileSize);

// The error for a file of `size` bytes refused as too large for its kind.
VblError TooLargeError(const std::filesystem::path& path, uint64_t size, uint64_t maxBytes,
                       std::string_view kind);

// Returns the names (without directory) of the regular files in `dir` whose
// extension equals `extension` (with the dot, e.g. ".map"), ignoring case,
// sorted by name so that every run sees the same order. A missing directory
// gives an empty list.
std::vector<std::string> ListFilesWithExtension(const std::filesystem::path& dir,
                                                std::string_view extension);

// Little-endian integers at `offset` of `bytes`. REQUIRES: offset + width <= size.
uint16_t ReadLE16(std::string_view bytes, size_t offset);
// Inline: verse offsets are read this way once per verse of a copy or search.
inline int32_t ReadLE32(std::string_view bytes, size_t offset) {
  uint32_t v = uint32_t(uint8_t(bytes[offset])) | (uint32_t(uint8_t(bytes[offset + 1])) << 8) |
               (uint32_t(uint8_t(bytes[offset + 2])) << 16) |
               (uint32_t(uint8_t(bytes[offset + 3])) << 24);
  return int32_t(v);
}
void AppendLE16(std::string& out, uint16_t value);
void AppendLE32(std::string& out, int32_t value);
void WriteLE32(std::string& out, size_t offset, int32_t value);

// A counted string of capacity n: a length byte and n bytes of room, of
// which the first `length` count. Reading cuts a length byte above the
// capacity to it; writing cuts the text to the capacity.
// REQUIRES: offset + 1 + capacity <= size.
std::string ReadCountedString(std::string_view bytes, size_t offset, size_t capacity);
void WriteCountedString(std::string& out, size_t offset, std::string_view text, size_t capacity);

}  // namespace vbl
