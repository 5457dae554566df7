#include "core/import/presentmodules.h"

#include <cctype>

#include "core/base/files.h"

namespace vbl {
namespace {

// Letters and digits of UTF-8 `text`, ASCII letters lower-cased.
std::string Folded(const std::string& text) {
  std::string folded;
  for (char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u >= 0x80 || std::isalnum(u)) folded.push_back(char(std::tolower(u)));
  }
  return folded;
}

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


const PresentModule* PresentModules::LikelyHolding(const SwordModuleInfo& info,
                                                   const std::filesystem::path& importedFile,
                                                   const CodePage& page) const {
  std::error_code ec;
  for (const PresentModule& module : m_modules) {
    if (std::filesystem::equivalent(module.path, importedFile, ec)) return &module;
  }
  const std::string description = Folded(info.description);
  const std::string abbreviation = Folded(info.abbreviation.empty() ? info.name : info.abbreviation);
  if (description.empty()) return nullptr;
  const std::string kind = info.kind == SwordModuleKind::kBible ? std::string(kBibleKind) : std::string(kDictKind);
  for (const PresentModule& module : m_modules) {
    if (!SameList(module.head.kindTag, kind)) continue;
    const std::string title = Folded(page.ToUtf8(module.head.title));
    if (title.empty()) continue;
    if (title == description) return &module;
    const bool starts = description.starts_with(title) || title.starts_with(description);
    if (starts && Folded(page.ToUtf8(module.head.abbreviation)) == abbreviation) return &module;
  }
  return nullptr;
}

}  // namespace vbl
