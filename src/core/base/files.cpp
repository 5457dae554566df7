#include "core/base/files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>

#include "core/base/error.h"

namespace vbl {
namespace {

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

}  // namespace

std::string ReadWholeFile(const std::filesystem::path& path) {
  return ReadWholeFile(path, std::numeric_limits<uint64_t>::max(), "file");
}

VblError TooLargeError(const std::filesystem::path& path, uint64_t size, uint64_t maxBytes,
                       std::string_view kind) {
  return VblError::Corruption(path.string(), std::to_string(size) + " bytes is too large for a " +
                                                 std::string(kind) + " (at most " +
                                                 std::to_string(maxBytes) + " bytes)");
}

std::string ReadWholeFile(const std::filesystem::path& path, uint64_t maxBytes,
                          std::string_view kind) {
  std::error_code dirError;
  if (std::filesystem::is_directory(path, dirError)) {
    throw VblError::Io(path.string(), "is a directory, not a file");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
      throw VblError::NotFound(path.string(), "file not found");
    }
    throw VblError::Io(path.string(), std::string("cannot open: ") + std::strerror(errno));
  }
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) throw VblError::Io(path.string(), "cannot tell the file size");
  if (uint64_t(size) > maxBytes) throw TooLargeError(path, uint64_t(size), maxBytes, kind);
  in.seekg(0);
  std::string content(size_t(size), '\0');
  in.read(content.data(), size);
  if (in.gcount() != size) throw VblError::Io(path.string(), "read failed");
  // A file that grew since its size was taken is refused rather than read on.
  if (in.peek() != std::char_traits<char>::eof()) {
    throw VblError::Io(path.string(), "changed while it was read");
  }
  return content;
}

std::vector<std::string> ListFilesWithExtension(const std::filesystem::path& dir,
                                                std::string_view extension) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    std::string name = entry.path().filename().string();
    if (name.size() > extension.size() &&
        EqualsIgnoringAsciiCase(std::string_view(name).substr(name.size() - extension.size()),
                                extension)) {
      names.push_back(std::move(name));
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

uint16_t ReadLE16(std::string_view bytes, size_t offset) {
  return uint16_t(uint8_t(bytes[offset]) | (uint8_t(bytes[offset + 1]) << 8));
}

int32_t ReadLE32(std::string_view bytes, size_t offset) {
  uint32_t v = uint32_t(uint8_t(bytes[offset])) | (uint32_t(uint8_t(bytes[offset + 1])) << 8) |
               (uint32_t(uint8_t(bytes[offset + 2])) << 16) |
               (uint32_t(uint8_t(bytes[offset + 3])) << 24);
  return int32_t(v);
}

void AppendLE16(std::string& out, uint16_t value) {
  out.push_back(char(value & 0xFF));
  out.push_back(char(value >> 8));
}

void AppendLE32(std::string& out, int32_t value) {
  uint32_t v = uint32_t(value);
  for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}

std::string ReadCountedString(std::string_view bytes, size_t offset, size_t capacity) {
  const size_t length = std::min<size_t>(uint8_t(bytes[offset]), capacity);
  return std::string(bytes.substr(offset + 1, length));
}

void WriteCountedString(std::string& out, size_t offset, std::string_view text, size_t capacity) {
  const size_t length = std::min(text.size(), capacity);
  out[offset] = char(length);
  std::copy_n(text.begin(), length, out.begin() + long(offset + 1));
}

void WriteLE32(std::string& out, size_t offset, int32_t value) {
  uint32_t v = uint32_t(value);
  for (int i = 0; i < 4; ++i) out[offset + i] = char((v >> (8 * i)) & 0xFF);
}

}  // namespace vbl
