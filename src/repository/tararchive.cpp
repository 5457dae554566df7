/*
 * Unpacks the whole gzip stream into one string, then walks that string block by block. Gunzip
 * runs first and gives up on a stream that grows past maxBytes, so ReadTarGz only deals with bytes
 * it already holds. A failure leaves as a VblError naming the file, without a partial list.
 */
#include "repository/tararchive.h"

#include <zlib.h>

#include <cstring>

#include "core/base/error.h"

namespace vbl {
namespace {

constexpr size_t kNameOffset = 0, kNameSize = 100;
constexpr size_t kSizeOffset = 124, kSizeSize = 12;
constexpr size_t kTypeOffset = 156;
constexpr size_t kPrefixOffset = 345, kPrefixSize = 155;

std::string Gunzip(std::string_view bytes, const std::string& file, uint64_t maxBytes) {
  z_stream stream{};
  // 15 asks zlib for its largest window, and adding 32 lets it detect the header format by itself.
  if (inflateInit2(&stream, 15 + 32) != Z_OK) throw VblError::Io(file, "cannot start unpacking");
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  std::string out;
  char buffer[64 * 1024];
  int status = Z_OK;
  while (status != Z_STREAM_END) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    status = inflate(&stream, Z_NO_FLUSH);
    // Once the input has run out before the stream's end, inflate can make no progress and gives
    // Z_BUF_ERROR, which ends the loop on a cut archive.
    if (status != Z_OK && status != Z_STREAM_END) {
      inflateEnd(&stream);
      throw VblError::Corruption(file, status == Z_BUF_ERROR ? "the archive is cut short" : "not a gzip archive");
    }
    out.append(buffer, sizeof buffer - stream.avail_out);
    if (out.size() > maxBytes) {
      inflateEnd(&stream);
      throw VblError::Corruption(file, "unpacks to more than " + std::to_string(maxBytes >> 20) + " MB");
    }
  }
  inflateEnd(&stream);
  return out;
}

std::string Field(const char* block, size_t offset, size_t size) {
  return std::string(block + offset, strnlen(block + offset, size));
}

}  // namespace

std::vector<TarEntry> ReadTarGz(std::string_view bytes, const std::string& file, uint64_t maxBytes) {
  const std::string tar = Gunzip(bytes, file, maxBytes);
  std::vector<TarEntry> entries;
  size_t at = 0;
  while (at + kTarBlockSize <= tar.size()) {
    const char* block = tar.data() + at;
    if (block[0] == '\0') break;  // the closing zero blocks
    uint64_t size = 0;
    for (char c : Field(block, kSizeOffset, kSizeSize)) {
      // Characters that are not octal digits are skipped: "0000644 " gives 6*64 + 4*8 + 4 = 420.
      if (c >= '0' && c <= '7') size = size * 8 + uint64_t(c - '0');
    }
    at += kTarBlockSize;
    // Compared by subtraction, since at is at most tar.size() here and the difference cannot wrap.
    if (size > tar.size() - at) throw VblError::Corruption(file, "the archive is cut short");
    const char type = block[kTypeOffset];
    if (type == '0' || type == '\0') {
      std::string name = Field(block, kNameOffset, kNameSize);
      const std::string prefix = Field(block, kPrefixOffset, kPrefixSize);
      if (!prefix.empty() && std::memcmp(block + 257, "ustar", 5) == 0) name = prefix + "/" + name;
      entries.push_back({std::move(name), tar.substr(at, size)});
    }
    // Rounds up to whole blocks: a size of 700 moves on by 1211 / 512 * 512 = 1024.
    at += (size + kTarBlockSize - 1) / kTarBlockSize * kTarBlockSize;
  }
  return entries;
}

}  // namespace vbl
