// ZipArchive reads the files of a zip archive (a backup) through libzip:
// their names, and one file's bytes, bounded in size.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct zip;

namespace vbl {

class ZipArchive final {
 public:
  // Opens `path` read-only. Throws VblError: kNotFound, or kCorruption when
  // it is not a zip archive.
  explicit ZipArchive(const std::filesystem::path& path);
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  // The names of its files, in archive order.
  std::vector<std::string> Names() const;
  // The bytes of file `index` (of Names()). Throws VblError (kCorruption)
  // when it is larger than `maxBytes` or cannot be unpacked.
  std::string Read(size_t index, uint64_t maxBytes) const;

 private:
  zip* m_archive = nullptr;
  std::string m_name;
};

}  // namespace vbl
