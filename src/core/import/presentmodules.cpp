#include "core/import/presentmodules.h"

#include "core/base/files.h"

namespace vbl {
namespace {

bool SameList(const std::string& a, const std::string& b) {
  return (a == kBibleKind) == (b == kBibleKind);
}

}  // namespace

PresentModules::PresentModules(const std::vector<std::filesystem::path>& folders,
                               const std::filesystem::path& replaced) {
  std::error_code ec;
  for (const std::filesystem::path& folder : folders) {
    if (folder.empty()) continue;
    for (const std::string& name : ListFilesWithExtension(folder, ".dat")) {
      const std::filesystem::path path = folder / name;
      if (!replaced.empty() && std::filesystem::equivalent(path, replaced, ec)) continue;
      std::string header;
      uint64_t size = 0;
      if (ReadFileStart(path, kModuleHeaderSize, header, size) != 0 || header.size() != kModuleHeaderSize) continue;
      m_modules.push_back({path, ParseModuleHeader(header), size});
    }
  }
}

const PresentModule* PresentModules::WithBody(const std::string& kindTag, std::string_view body) const {
  for (const PresentModule& module : m_modules) {
    if (module.head.kindTag != kindTag || module.fileSize != kModuleHeaderSize + body.size()) continue;
    try {
      if (std::string_view(ReadWholeFile(module.path)).substr(kModuleHeaderSize) == body) return &module;
    } catch (const std::exception&) {
      // A module that cannot be read is not the same as this one.
    }
  }
  return nullptr;
}

const PresentModule* PresentModules::WithAbbreviation(const std::string& abbreviation, const CodePage& page) const {
  for (const PresentModule& module : m_modules) {
    if (page.NamesEqual(module.head.abbreviation, abbreviation)) return &module;
  }
  return nullptr;
}

const PresentModule* PresentModules::WithTitle(const std::string& kindTag, const std::string& title,
                                               const CodePage& page) const {
  for (const PresentModule& module : m_modules) {
    if (SameList(module.head.kindTag, kindTag) && page.NamesEqual(module.head.title, title)) return &module;
  }
  return nullptr;
}

}  // namespace vbl
