/*
 * Turns plain verse lists into the bytes of a verse map or a version module. IndexedVersion and
 * SearchIndexedVersion split verses into words, IndexWords numbers the words and lists the verses
 * of each, and VersionBytes lays the finished fixture out behind a header.
 */
#include "support/fixturewriter.h"

#include <cctype>
#include <map>

#include "core/base/files.h"
#include "core/search/normalisetext.h"
#include "core/study/studylayer.h"

namespace vbl::test {

// Three bytes a verse, each counted from 1 and so at most 255: {{2}, {1}} gives 1 1 1, 1 1 2, 2 1
// 1.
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
    // Taken before the postings are added, so it marks where this word's list begins. A word
    // without postings gets an empty list.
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
  ModuleHeader head;
  head.kindTag = f.kindTag;
  head.abbreviation = f.abbreviation;
  head.title = f.title;
  head.mapNumber = f.mapNumber;
  head.firstVerseNumber = f.firstVerseNumber;
  head.encoding = f.encoding;
  int32_t at = int32_t(kModuleHeaderSize);
  // This is the order in the file: the starts are summed from the sizes and the sections written
  // in the same sequence. After the loop `at` is the end of the texts, where the study layer goes.
  const std::string* sections[] = {&words, &postings, &postingOffsets, &verseOffsets, &texts};
  for (size_t i = 0; i < 5; ++i) {
    head.sectionStarts[i] = at;
    at += int32_t(sections[i]->size());
  }
  if (!f.studies.empty()) head.studyLayerStart = at;
  std::string out = SerializeModuleHeader(head);
  for (const std::string* s : sections) out += *s;
  if (!f.studies.empty()) out += SerializeStudyLayer(f.studies, int(f.verses.size()));
  return out;
}

namespace {

// A fixture whose words are `words[k]` of each verse k, each posted to the
// verses that contain it, in first-seen order.
VersionFixture IndexWords(std::vector<std::string> verses,
                          const std::vector<std::vector<std::string>>& words) {
  VersionFixture f;
  std::map<std::string, size_t> index;
  for (size_t k = 0; k < words.size(); ++k) {
    for (const std::string& word : words[k]) {
      auto [it, added] = index.emplace(word, f.words.size());
      if (added) {
        f.words.push_back(word);
        f.postings.emplace_back();
      }
      auto& list = f.postings[it->second];
      // Verses come in rising order, so checking the last entry is enough to post a word once a
      // verse: "amen amen" in verse 0 gives {0}.
      if (list.empty() || list.back() != k) list.push_back(uint16_t(k));
    }
  }
  f.verses = std::move(verses);
  return f;
}

// The words of `text` between the bytes for which `separates` holds.
template <class Separates>
std::vector<std::string> SplitText(const std::string& text, Separates separates) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (!separates(c)) {
      word.push_back(c);
    } else if (!word.empty()) {
      words.push_back(std::move(word));
      // A moved-from string has no specified content, so it is cleared before the next word.
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

}  // namespace

VersionFixture IndexedVersion(std::vector<std::string> verses) {
  std::vector<std::vector<std::string>> words;
  for (const std::string& verse : verses) {
    // isspace is undefined for negative values other than EOF, which bytes above 127 can be where
    // char is signed.
    words.push_back(SplitText(verse, [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }));
  }
  return IndexWords(std::move(verses), words);
}

VersionFixture SearchIndexedVersion(std::vector<std::string> verses, const CodePage& codePage) {
  std::vector<std::vector<std::string>> words;
  for (const std::string& verse : verses) {
    // The index gets normalised, lower-cased words, while the fixture keeps the verses as given.
    words.push_back(SplitText(codePage.LowerString(NormaliseText(verse, true, codePage)), [](char c) { return c == ' '; }));
  }
  return IndexWords(std::move(verses), words);
}

}  // namespace vbl::test
