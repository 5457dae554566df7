#include "support/fixturewriter.h"

#include <map>
#include <sstream>

#include "core/base/files.h"

namespace vbl::test {

std::string MapBytes(const std::vector<std::vector<int>>& books) {
  std::string out;
  for (size_t b = 0; b < books.size(); ++b) {
    for (size_t c = 0; c < books[b].size(); ++c) {
      for (int v = 1; v <= books[b][c]; ++v) {
        out.push_back(char(b + 1));
        out.push_back(char(c + 1));
        out.push_back(char(v));
      }
    }
  }
  return out;
}

std::string VersionBytes(const VersionFixture& f) {
  std::string words, postings, postingOffsets, verseOffsets, texts;
  for (size_t w = 0; w < f.words.size(); ++w) {
    words += f.words[w];
    words.push_back('\0');
    AppendLE32(postingOffsets, int32_t(postings.size()));
    if (w < f.postings.size()) {
      for (uint16_t p : f.postings[w]) AppendLE16(postings, p);
    }
  }
  for (const std::string& verse : f.verses) {
    AppendLE32(verseOffsets, int32_t(texts.size()));
    texts += verse;
    texts.push_back('\0');
  }
  THead head;
  head.kindTag = f.kindTag;
  head.abbreviation = f.abbreviation;
  head.title = f.title;
  head.mapNumber = f.mapNumber;
  head.firstVerseNumber = f.firstVerseNumber;
  int32_t at = int32_t(kModuleHeaderSize);
  const std::string* sections[] = {&words, &postings, &postingOffsets, &verseOffsets, &texts};
  for (size_t i = 0; i < 5; ++i) {
    head.sectionStarts[i] = at;
    at += int32_t(sections[i]->size());
  }
  std::string out = SerializeModuleHeader(head);
  for (const std::string* s : sections) out += *s;
  return out;
}

VersionFixture IndexedVersion(std::vector<std::string> verses) {
  VersionFixture f;
  std::map<std::string, size_t> index;
  for (size_t k = 0; k < verses.size(); ++k) {
    std::istringstream in(verses[k]);
    std::string word;
    while (in >> word) {
      auto [it, added] = index.emplace(word, f.words.size());
      if (added) {
        f.words.push_back(word);
        f.postings.emplace_back();
      }
      auto& list = f.postings[it->second];
      if (list.empty() || list.back() != k) list.push_back(uint16_t(k));
    }
  }
  f.verses = std::move(verses);
  return f;
}

}  // namespace vbl::test
