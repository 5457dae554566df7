// A small Bible version for search tests, indexed the way the module builder
// indexes: the words of each verse are its lower-cased, normalised text split
// at blanks, posted to the verses that hold them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/base/codepage.h"
#include "core/maps/versemap.h"
#include "core/modules/bibleversion.h"
#include "support/tempdir.h"

namespace vbl::test {

class SearchFixture final {
 public:
  // `books[b][c]` is the verse count of chapter c+1 of book b+1 of the map;
  // the version holds `verses` from verse number `firstVerseNumber`.
  SearchFixture(std::vector<std::string> verses, std::vector<std::vector<int>> books,
                int firstVerseNumber = 0);
  // One book with one chapter holding all verses.
  explicit SearchFixture(std::vector<std::string> verses);

  const BibleVersion& Version() const { return *m_version; }
  const VerseMap& Map() const { return m_map; }
  const CodePage& Page() const { return m_codePage; }
  // The version's module file.
  std::filesystem::path File() const { return m_dir / "search.dat"; }

 private:
  TempDir m_dir;
  CodePage m_codePage;
  VerseMap m_map;
  std::unique_ptr<BibleVersion> m_version;
};

}  // namespace vbl::test
