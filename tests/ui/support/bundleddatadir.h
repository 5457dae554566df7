// A data directory for a program under test, made of the bundled data.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/tempdir.h"

namespace vbl::test {

// A data directory for the program under test: links to the bundled data's
// verse maps, language files and recognition lists, plus the modules named
// (as links too). The program writes its settings and desktop file here.
class BundledDataDir final {
 public:
  explicit BundledDataDir(const std::vector<std::string>& modules);

  const std::filesystem::path& Path() const { return m_dir.Path(); }
  std::filesystem::path Write(std::string_view name, std::string_view bytes) const { return m_dir.Write(name, bytes); }

 private:
  TempDir m_dir;
};

}  // namespace vbl::test
