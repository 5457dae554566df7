// The regular files of a gzip-compressed tar archive (a repository's
// mods.d.tar.gz), read in memory: nothing is written to disk, so a name in
// the archive can never place a file anywhere. Tar layout: 512-byte blocks,
// a header block per entry (name at 0, 100 bytes; size at 124, 12 bytes of
// octal; type at 156; "ustar" prefix at 345, 155 bytes), the content padded
// to whole blocks, two zero blocks at the end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vbl {

struct TarEntry {
  std::string name;  // as stored, e.g. "mods.d/kjv.conf"
  std::string content;
};

constexpr size_t kTarBlockSize = 512;

// Returns the regular files of the archive. Throws VblError (kCorruption,
// naming `file`) when the bytes are not gzip, the archive is cut, or it
// unpacks to more than `maxBytes`.
std::vector<TarEntry> ReadTarGz(std::string_view bytes, const std::string& file,
                                uint64_t maxBytes = uint64_t(64) << 20);

}  // namespace vbl
