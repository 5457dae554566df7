/*
 * Keeps the headers of the modules found in a set of folders and answers questions about them by
 * searching in folder order, the first match winning and nullptr meaning none. Names are compared
 * from the stored headers, while the comparisons of body and verse texts open the files again. The
 * pointers handed out lead into the object's own list, so they must not outlive it.
 */
#include "core/import/presentmodules.h"

#include <cctype>

#include "core/base/files.h"
#include "core/modules/bibleversion.h"

namespace vbl {
namespace {

// Letters and digits of UTF-8 `text`, ASCII letters lower-cased.
std::string Folded(const std::string& text) {
  std::string folded;
  for (char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    // Bytes from 0x80 on are kept, so letters beyond ASCII still count in the comparison: "King
    // James (1769)" folds to "kingjames1769".
    if (u >= 0x80 || std::isalnum(u)) folded.push_back(char(std::tolower(u)));
  }
  return folded;
}

bool SameButBlanks(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (true) {
    while (i < a.size() && a[i] == ' ') ++i;
    while (j < b.size() && b[j] == ' ') ++j;
    // Blanks were skipped on both sides just before, so trailing ones do not matter: "a b " equals
    // "ab", but "ab" and "abc" differ because one side still has a letter.
    if (i == a.size() || j == b.size()) return i == a.size() && j == b.size();
    if (a[i++] != b[j++]) return false;
  }
}

// There are two lists, Bibles and everything else, so a commentary and a dictionary can clash over
// a title while a Bible and a commentary cannot.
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
      // With an error code, equivalent returns false instead of throwing, as when the file to be
      // replaced does not exist yet.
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
    // The size from the constructor rules out most files without reading them.
    if (module.head.kindTag != kindTag || module.fileSize != kModuleHeaderSize + body.size()) continue;
    try {
      // The view points into a temporary string that lives until the end of this full expression,
      // so the comparison has to stay inside it. A file that has shrunk below the header since
      // makes substr throw, which the handler takes as no match.
      if (std::string_view(ReadWholeFile(module.path)).substr(kModuleHeaderSize) == body) return &module;
    } catch (const std::exception&) {
      // A module that cannot be read is not the same as this one.
    }
  }
  return nullptr;
}

const PresentModule* PresentModules::WithVerseTexts(int mapNumber, const std::map<int, std::string>& texts,
                                                    TextEncoding encoding, const CodePage& page) const {
  // An empty map has no first verse for the test below to look at.
  if (texts.empty()) return nullptr;
  const TextCodec imported(encoding, page);
  for (const PresentModule& module : m_modules) {
    if (!module.head.IsBible() || module.head.mapNumber != mapNumber) continue;
    try {
      // A copy, so that setting the file name leaves the stored header as it is.
      ModuleHeader head = module.head;
      head.fileName = module.path.string();
      BibleVersion version(head, 0);
      version.OpenVersion(module.path.parent_path());
      // Two cheap tests before any text is compared. The count includes the empty verses
      // ImportBible puts into gaps.
      if (version.VerseCount() != int(texts.size()) || !version.HasVerse(texts.begin()->first)) continue;
      const TextCodec present(module.head.encoding, page);
      const bool sameEncoding = module.head.encoding == encoding;
      bool same = true;
      for (const auto& [number, text] : texts) {
        const std::string_view stored = version.VerseTextInPlace(number);
        // Equal encodings are compared as stored bytes; otherwise both sides are decoded to UTF-8
        // first, since the same letter has different bytes.
        if (sameEncoding ? !SameButBlanks(stored, text)
                         : !SameButBlanks(present.ToUtf8(stored), imported.ToUtf8(text))) {
          same = false;
          break;
        }
      }
      version.CheckUnchanged();
      if (same) return &module;
    } catch (const std::exception&) {
      // A version that cannot be read is not this one.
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
  // An empty description would count as the start of every title below; an empty title is passed
  // over for the same reason.
  if (description.empty()) return nullptr;
  // SameList only asks whether a kind is the Bible's, so the dictionary kind stands for the whole
  // library here.
  const std::string kind = info.kind == SwordModuleKind::kBible ? std::string(kBibleKind) : std::string(kDictKind);
  for (const PresentModule& module : m_modules) {
    if (!SameList(module.head.kindTag, kind)) continue;
    const std::string title = Folded(page.ToUtf8(module.head.title));
    if (title.empty()) continue;
    if (title == description) return &module;
    const bool starts = description.starts_with(title) || title.starts_with(description);
    // "World English Bible" and "World English Bible with notes" match only if the abbreviations
    // agree too, since a shared beginning alone says little.
    if (starts && Folded(page.ToUtf8(module.head.abbreviation)) == abbreviation) return &module;
  }
  return nullptr;
}

}  // namespace vbl
