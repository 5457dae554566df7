/*
 * Creates a uniquely named directory under the system's temporary path, writes fixture files into
 * it and deletes it on destruction.
 */
#include "support/tempdir.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

namespace vbl::test {

TempDir::TempDir() {
  // mkdtemp replaces the X characters in place, so afterwards the string holds the real name.
  std::string pattern = (std::filesystem::temp_directory_path() / "vbl-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  m_path = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // A test may have taken away rights on the directory, which would stop the removal. Errors go
  // into ec because a destructor must not throw.
  std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(m_path, ec);
}

std::filesystem::path TempDir::Write(std::string_view name, std::string_view bytes) const {
  const std::filesystem::path path = m_path / name;
  WriteFile(path, bytes);
  return path;
}

void TempDir::WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  if (!out) throw std::runtime_error("cannot write fixture " + path.string());
}

}  // namespace vbl::test
