// Writers of data files of any shape for tests: verse maps from chapter verse
// counts and version modules from verses, words and postings.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/base/codepage.h"
#include "core/modules/moduleheader.h"
#include "core/study/versestudy.h"

namespace vbl::test {

// books[b][c] is the verse count of chapter c+1 of book b+1.
std::string MapBytes(const std::vector<std::vector<int>>& books);

struct VersionFixture {
  std::string kindTag = "bible";
  std::string abbreviation = "TST";
  std::string title = "Test Version";
  int32_t mapNumber = 0;
  int32_t firstVerseNumber = 0;
  std::vector<std::string> verses;
  std::vector<std::string> words;
  std::vector<std::vector<uint16_t>> postings;  // one list per word
  TextEncoding encoding = TextEncoding::kCodePage;  // UTF-8: the header carries the mark
  // A study layer after the last verse text, by verse index, when not empty.
  std::map<int, VerseStudy> studies;
};

// A whole module file: header, then sections 1..5 in order.
std::string VersionBytes(const VersionFixture& fixture);

// A fixture whose words are the blank-separated words of its verses, each
// posted to the verse indices that contain it, in first-seen order.
VersionFixture IndexedVersion(std::vector<std::string> verses);

// A fixture indexed as the module builder indexes a version: the words are
// those of each verse lower-cased and normalised with collapse, split at
// blanks, so the search engine finds what it would in a built module.
VersionFixture SearchIndexedVersion(std::vector<std::string> verses,
                                    const CodePage& codePage = CodePage());

}  // namespace vbl::test
