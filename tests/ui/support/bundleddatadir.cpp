/*
 * Fills a temporary directory with symbolic links to chosen files of the bundled data.
 */
#include "ui/support/bundleddatadir.h"

#include <algorithm>

namespace vbl::test {

BundledDataDir::BundledDataDir(const std::vector<std::string>& modules) {
  const std::filesystem::path bundled(VBL_BUNDLED_DATA_DIR);
  for (const auto& entry : std::filesystem::directory_iterator(bundled)) {
    const std::filesystem::path& file = entry.path();
    const std::string extension = file.extension().string();
    // Modules are matched by whole file name: "kjv.dat" is found, "kjv" is not, and a name without
    // a file is passed over.
    const bool wanted = extension == ".map" || extension == ".lng" || extension == ".rcg" ||
                        std::find(modules.begin(), modules.end(), file.filename().string()) != modules.end();
    if (wanted) std::filesystem::create_symlink(file, m_dir / file.filename().string());
  }
}

}  // namespace vbl::test
