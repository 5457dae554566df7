#include "core/exchange/ziparchive.h"

#include <zip.h>

#include "core/base/error.h"

namespace vbl {

ZipArchive::ZipArchive(const std::filesystem::path& path) : m_name(path.string()) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) throw VblError::NotFound(m_name, "does not exist");
  int error = 0;
  m_archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
  if (!m_archive) throw VblError::Corruption(m_name, "not a zip archive");
}

ZipArchive::~ZipArchive() {
  if (m_archive) zip_discard(m_archive);
}

std::vector<std::string> ZipArchive::Names() const {
  std::vector<std::string> names;
  const zip_int64_t count = zip_get_num_entries(m_archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(m_archive, zip_uint64_t(i), 0);
    names.emplace_back(name ? name : "");
  }
  return names;
}

std::string ZipArchive::Read(size_t index, uint64_t maxBytes) const {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(m_archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
    throw VblError::Corruption(m_name, "entry " + std::to_string(index) + " cannot be read");
  }
  const std::string entry = stat.name ? stat.name : std::to_string(index);
  if (stat.size > maxBytes) throw VblError::Corruption(m_name, entry + " is too large to be one of the backup's files");
  zip_file_t* file = zip_fopen_index(m_archive, index, 0);
  if (!file) throw VblError::Corruption(m_name, entry + " cannot be unpacked");
  std::string bytes(size_t(stat.size), '\0');
  const zip_int64_t read = bytes.empty() ? 0 : zip_fread(file, bytes.data(), bytes.size());
  zip_fclose(file);
  if (read < 0 || uint64_t(read) != stat.size) throw VblError::Corruption(m_name, entry + " cannot be unpacked");
  return bytes;
}

}  // namespace vbl
