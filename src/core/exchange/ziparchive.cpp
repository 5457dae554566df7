/*
 * Opens a zip archive for reading, lists its entries and unpacks one at a time into a string. An
 * entry's position in Names is the index Read takes. The libzip functions are loaded through Api
 * when first needed, and the archive handle lives from constructor to destructor.
 */
#include "core/exchange/ziparchive.h"

#include <zip.h>

#include "core/base/error.h"
#include "core/base/runtimelibrary.h"

namespace vbl {
namespace {

// The functions of libzip this file calls, loaded when the first archive is
// opened (VBL_ZIP_LIBRARY is the library's soname).
struct Zip final {
  // Must stay the first member, since the function pointers below are initialized from it.
  RuntimeLibrary library{VBL_ZIP_LIBRARY};
#define VBL_ZIP_FUNCTION(name) const decltype(&::name) name = library.Function<decltype(&::name)>(#name)
  VBL_ZIP_FUNCTION(zip_open);
  VBL_ZIP_FUNCTION(zip_discard);
  VBL_ZIP_FUNCTION(zip_get_num_entries);
  VBL_ZIP_FUNCTION(zip_get_name);
  VBL_ZIP_FUNCTION(zip_stat_init);
  VBL_ZIP_FUNCTION(zip_stat_index);
  VBL_ZIP_FUNCTION(zip_fopen_index);
  VBL_ZIP_FUNCTION(zip_fread);
  VBL_ZIP_FUNCTION(zip_fclose);
#undef VBL_ZIP_FUNCTION
};

// Loaded once; a library that failed to load is tried again by the next caller.
const Zip& Api() {
  static const Zip api;
  return api;
}

}  // namespace

ZipArchive::ZipArchive(const std::filesystem::path& path) : m_name(path.string()) {
  std::error_code ec;
  // Checked separately so that a missing file is told apart from one libzip cannot open. The
  // error_code form does not throw; a failed check counts as missing.
  if (!std::filesystem::exists(path, ec)) throw VblError::NotFound(m_name, "does not exist");
  int error = 0;
  m_archive = Api().zip_open(path.c_str(), ZIP_RDONLY, &error);
  if (!m_archive) throw VblError::Corruption(m_name, "not a zip archive");
}

ZipArchive::~ZipArchive() {
  // Discarding closes the archive without writing anything back.
  if (m_archive) Api().zip_discard(m_archive);
}

std::vector<std::string> ZipArchive::Names() const {
  std::vector<std::string> names;
  const zip_int64_t count = Api().zip_get_num_entries(m_archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = Api().zip_get_name(m_archive, zip_uint64_t(i), 0);
    // An entry without a readable name keeps its place as "", so later positions still match the
    // indexes of Read.
    names.emplace_back(name ? name : "");
  }
  return names;
}

std::string ZipArchive::Read(size_t index, uint64_t maxBytes) const {
  zip_stat_t stat;
  Api().zip_stat_init(&stat);
  // The size field has a meaning only when its bit in `valid` is set.
  if (Api().zip_stat_index(m_archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
    throw VblError::Corruption(m_name, "entry " + std::to_string(index) + " cannot be read");
  }
  const std::string entry = stat.name ? stat.name : std::to_string(index);
  // Tested before the buffer is allocated from the declared size; an entry of exactly maxBytes is
  // accepted.
  if (stat.size > maxBytes) throw VblError::Corruption(m_name, entry + " is too large to be one of the backup's files");
  zip_file_t* file = Api().zip_fopen_index(m_archive, index, 0);
  if (!file) throw VblError::Corruption(m_name, entry + " cannot be unpacked");
  std::string bytes(size_t(stat.size), '\0');
  const zip_int64_t read = bytes.empty() ? 0 : Api().zip_fread(file, bytes.data(), bytes.size());
  // Closed before the result is judged, so the throw below leaves no entry open. Fewer bytes than
  // declared count as a failure, while an empty entry skips the read and passes with 0.
  Api().zip_fclose(file);
  if (read < 0 || uint64_t(read) != stat.size) throw VblError::Corruption(m_name, entry + " cannot be unpacked");
  return bytes;
}

}  // namespace vbl
