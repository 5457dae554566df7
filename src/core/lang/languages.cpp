/*
 * Keeps the list of languages found in one or more folders and the strings of the active one. A
 * scan has to come first: it fills the sorted list and the folder paths that the other calls use,
 * then loads the wanted language. Message and BookName answer from the loaded strings and return a
 * placeholder for a number outside them. LoadRecognitionLists collects book names from the listed
 * languages and the recognition files. Files that fail there or in the scan are reported in
 * dropped and passed over, but an empty list or a failed load of the active language throws.
 */
#include "core/lang/languages.h"

#include <algorithm>

#include "core/base/files.h"
#include "core/lang/languagefile.h"

namespace vbl {

void Languages::ScanLanguages(const std::filesystem::path& dataDir, const CodePage& codePage,
                              std::string_view wantedName, std::vector<VblError>& dropped) {
  ScanLanguages(std::vector<std::filesystem::path>{dataDir}, codePage, wantedName, dropped);
}

void Languages::ScanLanguages(const std::vector<std::filesystem::path>& folders, const CodePage& codePage,
                              std::string_view wantedName, std::vector<VblError>& dropped) {
  m_folders = folders;
  m_dataDir = folders.empty() ? std::filesystem::path() : folders.front();
  // The old list is gone from here on, even if the scan ends in a throw.
  m_list.clear();
  for (size_t f = 0; f < folders.size(); ++f) {
    for (const std::string& name : ListFilesWithExtension(folders[f], ".lng")) {
      const std::filesystem::path path = folders[f] / name;
      LanguageEntry rec;
      try {
        rec.name = ReadLanguageHeader(path).name;
      } catch (const std::exception& e) {
        dropped.push_back(FileErrorOf(e, path.string()));
        continue;
      }
      // The first folder's files keep a bare name, the others a full path. Joining m_dataDir with
      // an absolute path yields that path alone, so one expression opens both kinds; the later
      // folders must therefore be given as absolute paths.
      rec.fileName = f == 0 ? name : path.string();
      // An equal name would stand exactly at the insertion point, so one look there finds a
      // duplicate. This needs CompareNames and NamesEqual to agree on what is equal.
      const auto at = std::lower_bound(m_list.begin(), m_list.end(), rec,
                                       [&](const LanguageEntry& a, const LanguageEntry& b) {
                                         return codePage.CompareNames(a.name, b.name) < 0;
                                       });
      if (at != m_list.end() && codePage.NamesEqual(at->name, rec.name)) {
        // Within one folder two files for one language are a mistake worth
        // telling; a user's file over a bundled one is the point.
        const bool sameFolder =
            std::filesystem::path(at->fileName).parent_path() == std::filesystem::path(rec.fileName).parent_path();
        // Two bare names both have an empty parent path and so count as one folder. The report has
        // to come before the old entry is overwritten.
        if (sameFolder) {
          dropped.push_back(VblError::Corruption((m_dataDir / at->fileName).string(),
                                                 "language \"" + at->name + "\" is also given by " +
                                                     name + ", which is used instead"));
        }
        *at = std::move(rec);
      } else {
        m_list.insert(at, std::move(rec));
      }
    }
  }
  if (m_list.empty()) {
    throw VblError::NotFound(m_dataDir.string(), "no usable language file (*.lng) in the data directory");
  }
  // A name that is not listed gives -1, which LoadLanguage takes as the first entry in sort order.
  LoadLanguage(IndexOf(wantedName, codePage));
}

int Languages::IndexOf(std::string_view name, const CodePage& codePage) const {
  for (size_t i = 0; i < m_list.size(); ++i) {
    if (codePage.NamesEqual(m_list[i].name, name)) return int(i);
  }
  return -1;
}

void Languages::LoadLanguage(int index) {
  if (index < 0) index = 0;
  if (size_t(index) >= m_list.size()) {
    throw VblError::InvalidArgument("language " + std::to_string(index) + " is not in the list of " +
                                    std::to_string(m_list.size()));
  }
  // Read into a local first: if this throws, the previous language stays active with all its
  // strings.
  LanguageFile language = ReadLanguageFile(m_dataDir / m_list[size_t(index)].fileName);
  // Assigned into the same vectors, so references handed out stay valid.
  m_shortNames = std::move(language.shortNames);
  m_fullNames = std::move(language.fullNames);
  m_messages = std::move(language.messages);
  m_activeIndex = index;
  m_activeName = m_list[size_t(index)].name;
}

std::string Languages::Message(int n) const {
  // With 100 messages, 0 to 99 are found and 100 gives "#100".
  if (n >= 0 && size_t(n) < m_messages.size()) return m_messages[size_t(n)];
  return "#" + std::to_string(n);
}

std::string Languages::BookName(int book, bool shortNames) const {
  const std::vector<std::string>& names = shortNames ? m_shortNames : m_fullNames;
  // Books count from 1, so book 1 is names[0]; with 66 names, book 67 gives "Book 67".
  if (book >= 1 && size_t(book) <= names.size()) return names[size_t(book - 1)];
  return "Book " + std::to_string(book);
}

void Languages::LoadRecognitionLists(std::vector<VblError>& dropped) {
  // The data directory's lists in listing order; a later folder's list of the
  // same name takes its place, its other lists follow.
  std::vector<std::filesystem::path> rcgFiles;
  for (const std::filesystem::path& folder : m_folders) {
    // Marks where this folder's own lists begin, so only lists of earlier folders are replaced.
    // With a and b in the first folder and b and c in the second, the result is a, the second b,
    // c.
    const size_t earlier = rcgFiles.size();
    for (const std::string& name : ListFilesWithExtension(folder, ".rcg")) {
      const auto same = std::find_if(rcgFiles.begin(), rcgFiles.begin() + std::ptrdiff_t(earlier),
                                     [&](const std::filesystem::path& p) { return p.filename() == name; });
      if (same != rcgFiles.begin() + std::ptrdiff_t(earlier)) {
        *same = folder / name;
      } else {
        rcgFiles.push_back(folder / name);
      }
    }
  }
  // One slot for each language in list order, then one for each recognition file. A file that
  // fails leaves its slot empty, so the others keep their places.
  m_recognitionLists.assign(m_list.size() + rcgFiles.size(), {});
  for (size_t i = 0; i < m_list.size(); ++i) {
    // The active language's short names were read with it.
    if (int(i) == m_activeIndex) {
      m_recognitionLists[i] = m_shortNames;
      continue;
    }
    try {
      m_recognitionLists[i] = ReadShortNames(m_dataDir / m_list[i].fileName);
    } catch (const std::exception& e) {
      dropped.push_back(FileErrorOf(e, (m_dataDir / m_list[i].fileName).string()));
    }
  }
  for (size_t j = 0; j < rcgFiles.size(); ++j) {
    try {
      m_recognitionLists[m_list.size() + j] = ReadRecognitionFile(rcgFiles[j]);
    } catch (const std::exception& e) {
      dropped.push_back(FileErrorOf(e, rcgFiles[j].string()));
    }
  }
}

}  // namespace vbl
