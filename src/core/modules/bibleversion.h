// BibleVersion is one loaded Bible version: its module file stays open for the
// whole run; verse offsets, the word list and the postings are held in
// memory; verse texts and posting offsets are read from the file on demand.
//
// Sections of a version module (offsets from the header, section i ends where
// section i+1 starts, section 5 at the end of the file):
//   1 word list: distinct words, each its bytes and one 0 byte (<= 50 bytes)
//   2 postings: uint16 verse indices, the posting lists of all words in a row
//   3 posting offsets: int32 per word, byte offset of its list in section 2
//   4 verse offsets: int32 per verse, offset of its text in section 5
//   5 verse texts: code-page bytes and one 0 byte each
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/modules/moduleheader.h"

namespace vbl {

constexpr size_t kMaxWordLength = 50;
// Far more distinct words than any Bible has; bounds the word list before it
// is read.
constexpr size_t kMaxWords = size_t(1) << 20;
constexpr std::string_view kMissingVerseText = "---";

// Entries [begin, end) of the postings array.
struct PostingRange {
  uint32_t begin = 0;
  uint32_t end = 0;
  bool empty() const { return begin >= end; }
};

class BibleVersion final {
 public:
  BibleVersion(const ModuleHeader& head, int listIndex);
  BibleVersion(const BibleVersion&) = delete;
  BibleVersion& operator=(const BibleVersion&) = delete;

  // Opens the module file in `dataDir` and loads sections 4, 1 and 2, calling
  // `step` five times. Posting values must be below `largestVerseCount` (N of
  // the maps) and below the version's verse count. Throws VblError naming the
  // file when it cannot be read or its tables are malformed.
  void LoadVersionTables(const std::filesystem::path& dataDir, int largestVerseCount,
                         const std::function<void()>& step = {});
  void FreeVersionTables();
  // Checks from the header alone that the verses the version holds, from its
  // first verse number on, lie inside its map of `mapVerseCount` verses.
  // Throws VblError (kCorruption, naming the file in `dataDir`) otherwise.
  void CheckFitsMap(int mapVerseCount, const std::filesystem::path& dataDir) const;
  bool IsLoaded() const { return m_file.is_open(); }

  int VerseCount() const { return int(m_verseOffsets.size()); }
  bool HasVerse(int verseNumber) const {
    const int64_t k = int64_t(verseNumber) - m_firstVerseNumber;
    return k >= 0 && k < VerseCount();
  }
  // The text of `verseNumber` (in the version's own map) cut at its first 0
  // byte, or "---" when the version does not have that verse.
  std::string ReadVerseText(int verseNumber) const;
  // The texts of the `count` consecutive verses from `verseNumber` on, read
  // from the file in one go (the search reads runs of candidates this way):
  // texts[i] is the text of verseNumber + i cut at its first 0 byte, a view
  // into `buffer` that lives until `buffer` changes. Throws VblError:
  // kInvalidArgument when the run is not inside the version, kIo when the
  // file cannot be read.
  void ReadVerseTexts(int verseNumber, int count, std::string& buffer,
                      std::vector<std::string_view>& texts) const;

  int WordCount() const { return int(m_words.size()); }
  const std::vector<std::string>& Words() const { return m_words; }
  const std::vector<uint16_t>& Postings() const { return m_postings; }
  // The posting list of word `w` as a range of the postings array, read from
  // section 3 of the file. REQUIRES: 0 <= w < WordCount().
  PostingRange PostingRangeOf(int w) const;

  int listIndex;
  // Working values of the windows that build text from this version.
  int32_t firstShown = 0;
  int32_t shownCount = 0;

  const std::string& Abbreviation() const { return m_abbreviation; }
  const std::string& Title() const { return m_title; }
  const std::string& FileName() const { return m_fileName; }
  int MapNumber() const { return m_mapNumber; }
  int FirstVerseNumber() const { return m_firstVerseNumber; }
  int LastVerseNumber() const { return m_firstVerseNumber + VerseCount() - 1; }
  const std::array<int32_t, 5>& SectionStarts() const { return m_sectionStarts; }

 private:
  std::string ReadSection(int section) const;

  std::string m_abbreviation;
  std::string m_title;
  std::string m_fileName;
  std::string m_path;
  std::array<int32_t, 5> m_sectionStarts;
  int m_mapNumber;
  int m_firstVerseNumber;
  int64_t m_fileSize = 0;

  std::vector<int64_t> m_verseOffsets;  // absolute file offsets
  std::vector<std::string> m_words;
  std::vector<uint16_t> m_postings;
  // Every read seeks first, so the windows sharing the stream never interleave.
  mutable std::ifstream m_file;
};

}  // namespace vbl
