// TempDir is a fresh directory for one test, removed with everything in it
// when the object goes away.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vbl::test {

class TempDir final {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return m_path; }
  std::filesystem::path operator/(std::string_view name) const { return m_path / name; }

  // Writes `bytes` to `name` inside the directory and returns its path.
  std::filesystem::path Write(std::string_view name, std::string_view bytes) const;
  // Writes `bytes` to `path`, anywhere.
  static void WriteFile(const std::filesystem::path& path, std::string_view bytes);

 private:
  std::filesystem::path m_path;
};

}  // namespace vbl::test
