#include "searchfixture.h"

#include <map>

#include "core/modules/thead.h"
#include "core/search/normalisetext.h"
#include "support/fixturewriter.h"

namespace vbl::test {

SearchFixture::SearchFixture(std::vector<std::string> verses)
    : SearchFixture(verses, {{int(verses.size())}}) {}

SearchFixture::SearchFixture(std::vector<std::string> verses, std::vector<std::vector<int>> books,
                             int firstVerseNumber)
    : m_map(VerseMap::FromBytes(MapBytes(books), "verses0.map")) {
  VersionFixture f;
  f.firstVerseNumber = firstVerseNumber;
  std::map<std::string, size_t> index;
  for (size_t v = 0; v < verses.size(); ++v) {
    const std::string text = m_codePage.LowerString(NormaliseText(verses[v], true)) + ' ';
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] != ' ') continue;
      const std::string word = text.substr(start, i - start);
      start = i + 1;
      if (word.empty()) continue;
      auto [at, added] = index.emplace(word, f.words.size());
      if (added) {
        f.words.push_back(word);
        f.postings.emplace_back();
      }
      std::vector<uint16_t>& list = f.postings[at->second];
      if (list.empty() || list.back() != v) list.push_back(uint16_t(v));
    }
  }
  f.verses = std::move(verses);
  const std::string bytes = VersionBytes(f);
  m_dir.Write("search.dat", bytes);
  THead head = ParseModuleHeader(bytes);
  head.fileName = "search.dat";
  m_version = std::make_unique<TVersn>(head, 0);
  m_version->LoadVersionTables(m_dir.Path(), m_map.VerseCount());
}

}  // namespace vbl::test
