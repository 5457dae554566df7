/*
 * Builds two title-sorted lists of module headers, Bible versions and everything else, by scanning
 * folders for .dat files. Each scan clears both lists, then reads, parses, flags and inserts one
 * file after another, so one bad file costs only itself. Append and Replace change the lists later
 * without sorting. CreateLoadedVersions finally turns the flagged versions into unopened
 * BibleVersion objects, so load flags must be set before it runs.
 */
#include "core/modules/modulecatalogue.h"

#include <algorithm>
#include <utility>

#include "core/base/files.h"
#include "core/base/temporaryfiles.h"

namespace vbl {

std::optional<ModuleHeader> ModuleCatalogue::AddSorted(std::vector<ModuleHeader>& list, ModuleHeader head,
                                                       const CodePage& codePage) {
  // The binary search needs a list sorted by this same comparison. Append can break that order,
  // but ScanModules empties the lists before it inserts again.
  const auto at = std::lower_bound(list.begin(), list.end(), head, [&](const ModuleHeader& a, const ModuleHeader& b) {
    return codePage.CompareNames(a.title, b.title) < 0;
  });
  // lower_bound gives the first title not less than the new one, so an equal title can only be
  // here. Replacing it in place keeps titles unique during a scan.
  if (at != list.end() && codePage.NamesEqual(at->title, head.title)) {
    return std::exchange(*at, std::move(head));
  }
  list.insert(at, std::move(head));
  return std::nullopt;
}

void ModuleCatalogue::ScanModules(const std::filesystem::path& dataDir, const CodePage& codePage,
                                  const std::function<bool(const std::string&)>& loadFlagOf,
                                  std::vector<VblError>& dropped) {
  ScanModules(std::vector<std::filesystem::path>{dataDir}, codePage, loadFlagOf, dropped);
}

void ModuleCatalogue::ScanModules(const std::vector<std::filesystem::path>& folders, const CodePage& codePage,
                                  const std::function<bool(const std::string&)>& loadFlagOf,
                                  std::vector<VblError>& dropped) {
  m_versions.clear();
  m_library.clear();
  // Only the first folder (f == 0) stores bare file names; the later ones store full paths.
  for (size_t f = 0; f < folders.size(); ++f) ScanFolder(folders[f], f > 0, codePage, loadFlagOf, dropped);
}

void ModuleCatalogue::ScanFolder(const std::filesystem::path& folder, bool fullPaths, const CodePage& codePage,
                                 const std::function<bool(const std::string&)>& loadFlagOf,
                                 std::vector<VblError>& dropped) {
  // What a killed import or build left behind.
  RemoveStaleTemporariesIn(folder);
  for (const std::string& name : ListFilesWithExtension(folder, ".dat")) {
    const std::filesystem::path path = folder / name;
    try {
      std::string header;
      uint64_t fileSize = 0;
      if (ReadFileStart(path, kModuleHeaderSize, header, fileSize) != 0) {
        throw VblError::Io(path.string(), "cannot open the module file");
      }
      // A short file must stop here, because ParseModuleHeader requires all 364 bytes.
      if (header.size() != kModuleHeaderSize) {
        throw VblError::Corruption(path.string(), "shorter than the 364-byte module header");
      }
      ModuleHeader head = ParseModuleHeader(header);
      head.fileName = fullPaths ? path.string() : name;
      // Kept in a local because head is moved in the AddSorted call below, where argument
      // evaluation order is unspecified.
      const bool bible = head.IsBible();
      // Library modules never get the flag; without a callback every Bible version does.
      head.loadFlag = bible && (loadFlagOf ? loadFlagOf(head.abbreviation) : true);
      const std::optional<ModuleHeader> replaced = AddSorted(bible ? m_versions : m_library, std::move(head), codePage);
      // A later folder's module stands in for an earlier one on purpose (the
      // user's own copy of a bundled module); two of one folder are a mistake.
      // Only the first folder's modules have bare names.
      if (replaced && (!fullPaths || std::filesystem::path(replaced->fileName).parent_path() == folder)) {
        // When the replaced entry holds an absolute path, the / operator discards folder and keeps
        // that path.
        dropped.push_back(VblError::Corruption((folder / replaced->fileName).string(),
                                               "repeats the title of " + name + ", which is listed in its place"));
      }
    } catch (const std::exception& e) {
      dropped.push_back(FileErrorOf(e, path.string()));
    }
  }
}

int ModuleCatalogue::Append(ModuleHeader head) {
  std::vector<ModuleHeader>& list = head.IsBible() ? m_versions : m_library;
  list.push_back(std::move(head));
  // The new entry is last, so earlier indexes stay valid.
  return int(list.size()) - 1;
}

void ModuleCatalogue::Replace(bool bible, int index, ModuleHeader head) {
  (bible ? m_versions : m_library)[size_t(index)] = std::move(head);
}

int ModuleCatalogue::LoadCount() const {
  return int(std::count_if(m_versions.begin(), m_versions.end(),
                           [](const ModuleHeader& h) { return h.loadFlag; }));
}

std::vector<std::unique_ptr<BibleVersion>> ModuleCatalogue::CreateLoadedVersions() const {
  std::vector<std::unique_ptr<BibleVersion>> slots;
  slots.reserve(size_t(LoadCount()));
  for (size_t i = 0; i < m_versions.size(); ++i) {
    // The version gets its index in m_versions, not its slot number: flags true, false, true give
    // two slots with indexes 0 and 2.
    if (m_versions[i].loadFlag) slots.push_back(std::make_unique<BibleVersion>(m_versions[i], int(i)));
  }
  return slots;
}

}  // namespace vbl
