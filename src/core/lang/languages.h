// Languages holds the language list of the data directory, the active
// language (its name and its three lists: short book names, full book names,
// messages) and the recognition lists that reference parsing matches book
// names against. It is part of the program-wide data: built at start-up,
// never replaced. LoadLanguage refills the three active lists in place, so a
// holder of a reference to them sees the new language at once.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/codepage.h"
#include "core/base/error.h"
#include "core/lang/languageentry.h"

namespace vbl {

constexpr std::string_view kDefaultLanguageName = "English";

class Languages final {
 public:
  Languages() = default;
  Languages(const Languages&) = delete;
  Languages& operator=(const Languages&) = delete;

  // Lists every *.lng of `dataDir` by its header's language name, sorted with
  // the code page's case-insensitive, locale-aware comparison (a later file
  // naming the same language replaces the earlier one), then loads the
  // language named `wantedName` (compared the same way), or the first
  // language of the list when none has that name. A file whose header cannot
  // be read or is bad is left out and appended to `dropped`.
  // Throws VblError (kNotFound, naming `dataDir`) when no language file is
  // usable, and whatever LoadLanguage throws.
  void ScanLanguages(const std::filesystem::path& dataDir, const CodePage& codePage,
                     std::string_view wantedName, std::vector<VblError>& dropped);
  // The same over several folders, in order (the data directory first, then
  // the user's module folder): a later folder's file naming a language of an
  // earlier folder replaces it without a report, and its fileName is its
  // full path. The recognition lists are read from the same folders. The
  // error names the first folder.
  void ScanLanguages(const std::vector<std::filesystem::path>& folders, const CodePage& codePage,
                     std::string_view wantedName, std::vector<VblError>& dropped);

  // The language list, sorted by name.
  const std::vector<LanguageEntry>& List() const { return m_list; }
  // Position of the language called `name` in the list, or -1.
  int IndexOf(std::string_view name, const CodePage& codePage) const;

  // Makes entry `index` of the list the active language (an index below 0
  // means entry 0). REQUIRES: ScanLanguages succeeded and index < List().size().
  // Throws VblError naming the file when it can no longer be read; the
  // active language then stays as it was.
  void LoadLanguage(int index);

  int ActiveIndex() const { return m_activeIndex; }
  const std::string& ActiveName() const { return m_activeName; }

  // Message n of the active language, or "#n" when the language has none.
  std::string Message(int n) const;
  // Name of book `book` (1-based) from the short or full list, or "Book n"
  // when the language has no entry for it.
  std::string BookName(int book, bool shortNames) const;
  std::string ShortBookName(int book) const { return BookName(book, true); }
  std::string FullBookName(int book) const { return BookName(book, false); }

  // The active lists themselves; the references stay valid for the life of
  // this object and follow every LoadLanguage.
  const std::vector<std::string>& ShortBookNames() const { return m_shortNames; }
  const std::vector<std::string>& FullBookNames() const { return m_fullNames; }
  const std::vector<std::string>& Messages() const { return m_messages; }

  // Builds the recognition lists: the short book names of each language in
  // list order, then the names of each *.rcg file of the data directory in
  // listing order (a user folder's file of the same name in its place, the
  // user folder's others after them). A file that cannot be read gives an empty list (so the
  // positions stay) and is appended to `dropped`.
  // REQUIRES: ScanLanguages succeeded.
  void LoadRecognitionLists(std::vector<VblError>& dropped);
  const std::vector<std::vector<std::string>>& RecognitionLists() const {
    return m_recognitionLists;
  }

 private:
  std::filesystem::path m_dataDir;
  std::vector<std::filesystem::path> m_folders;  // m_dataDir first
  std::vector<LanguageEntry> m_list;
  int m_activeIndex = -1;
  std::string m_activeName;
  std::vector<std::string> m_shortNames;
  std::vector<std::string> m_fullNames;
  std::vector<std::string> m_messages;
  std::vector<std::vector<std::string>> m_recognitionLists;
};

}  // namespace vbl
