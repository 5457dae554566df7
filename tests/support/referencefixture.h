// A small data directory for reference tests: map 0 with five books, an
// English and a German language file and two recognition files.
//
// Books of map 0: 1 Genesis (50 chapters of 20 verses), 2 Exodus (5 of 10),
// 3 1 Kings (3 of 5), 4 2 Kings (3 of 5), 5 John (21 of 40).
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "core/base/codepage.h"
#include "core/lang/languagefile.h"
#include "core/lang/languages.h"
#include "core/maps/versemap.h"
#include "support/fixturewriter.h"
#include "support/tempdir.h"

namespace vbl::test {

// A verse of map 0 as a test writes it: book, chapter, verse.
struct Where {
  int book, chapter, verse;
  friend bool operator==(const Where&, const Where&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Where& w) {
  return out << w.book << " " << w.chapter << ":" << w.verse;
}

class ReferenceFixture {
 public:
  explicit ReferenceFixture(bool loadRecognitionLists = true) {
    m_dir.Write("english.lng",
                LanguageFileBytes({"English",
                                   {"Gen", "Ex", "1 Kings", "2 Kings", "Jn"},
                                   {"Genesis", "Exodus", "1 Kings", "2 Kings", "John"},
                                   {"&File"}}));
    m_dir.Write("deutsch.lng",
                LanguageFileBytes({"Deutsch",
                                   {"1Mo", "2Mo", "1K\xF6n", "2K\xF6n", "Joh"},
                                   {"1. Mose", "2. Mose", "1. K\xF6nige", "2. K\xF6nige",
                                    "Johannes"},
                                   {"&Datei"}}));
    m_dir.Write("a.rcg", RecognitionFileBytes({"Genesis", "Exodus", "", "", "John"}));
    // "Jn" here would name Exodus, but the language lists come first.
    m_dir.Write("b.rcg", RecognitionFileBytes({"", "Jn", "Kings"}));
    std::vector<VblError> dropped;
    languages.ScanLanguages(m_dir.Path(), codePage, "English", dropped);
    if (loadRecognitionLists) languages.LoadRecognitionLists(dropped);
  }

  static std::vector<std::vector<int>> Books() {
    return {std::vector<int>(50, 20), std::vector<int>(5, 10), std::vector<int>(3, 5),
            std::vector<int>(3, 5), std::vector<int>(21, 40)};
  }

  const CodePage codePage;
  const VerseMap map0 = VerseMap::FromBytes(MapBytes(Books()), "verses0.map");
  Languages languages;

 private:
  TempDir m_dir;
};

}  // namespace vbl::test
