/*
 * Builds module bytes from plain verse texts, writes them to a temporary directory and loads them
 * as a version, so the file must exist before the tables are loaded.
 */
#include "searchfixture.h"

#include "core/modules/moduleheader.h"
#include "support/fixturewriter.h"

namespace vbl::test {

SearchFixture::SearchFixture(std::vector<std::string> verses)
    : SearchFixture(verses, {{int(verses.size())}}) {}

SearchFixture::SearchFixture(std::vector<std::string> verses, std::vector<std::vector<int>> books,
                             int firstVerseNumber)
    : m_map(VerseMap::FromBytes(MapBytes(books), "verses0.map")) {
  VersionFixture f = SearchIndexedVersion(std::move(verses), m_codePage);
  f.firstVerseNumber = firstVerseNumber;
  const std::string bytes = VersionBytes(f);
  m_dir.Write("search.dat", bytes);
  ModuleHeader head = ParseModuleHeader(bytes);
  // The header is parsed from memory, so the file name is set by hand.
  head.fileName = "search.dat";
  m_version = std::make_unique<BibleVersion>(head, 0);
  m_version->LoadVersionTables(m_dir.Path(), m_map.VerseCount());
}

}  // namespace vbl::test
