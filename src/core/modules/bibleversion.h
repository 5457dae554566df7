// BibleVersion is one loaded Bible version. Its module file is mapped
// read-only (MappedFile) while the version is open; the word list, the
// postings, the posting offsets and the verse offsets are read in place, and
// verse texts are read from the mapping on demand. Nothing of the file is
// copied but the word list's index (one view per word).
//
// Sections of a version module (offsets from the header, section i ends where
// section i+1 starts, section 5 at the end of the file; integers
// little-endian, at any alignment):
//   1 word list: distinct words, each its bytes and one 0 byte (<= 50 bytes)
//   2 postings: uint16 verse indices, the posting lists of all words in a row
//   3 posting offsets: int32 per word, byte offset of its list in section 2
//   4 verse offsets: int32 per verse, offset of its text in section 5
//   5 verse texts: code-page bytes (UTF-8 in a file whose header carries
//     the UTF-8 mark) and one 0 byte each; the word list is then UTF-8 too
//
// Loading comes in two steps, so that a caller pays only for what it uses:
// OpenVersion maps the file and checks the sections and the verse offsets
// (enough to read texts); LoadSearchTables then checks and indexes the word
// list, the posting offsets and the postings (what a search needs).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/mappedfile.h"
#include "core/modules/moduleheader.h"
#include "core/study/studylayer.h"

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

// The postings of a version, read in place: uint16 little-endian values.
class PostingArray final {
 public:
  PostingArray() = default;
  PostingArray(const char* bytes, size_t count) : m_bytes(reinterpret_cast<const uint8_t*>(bytes)), m_count(count) {}

  size_t size() const { return m_count; }
  uint16_t operator[](size_t i) const { return uint16_t(m_bytes[2 * i] | (m_bytes[2 * i + 1] << 8)); }

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = uint16_t;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = uint16_t;
    const_iterator() = default;
    const_iterator(const uint8_t* bytes, size_t at) : m_bytes(bytes), m_at(at) {}
    uint16_t operator*() const { return uint16_t(m_bytes[2 * m_at] | (m_bytes[2 * m_at + 1] << 8)); }
    const_iterator& operator++() { ++m_at; return *this; }
    const_iterator operator++(int) { const_iterator before = *this; ++m_at; return before; }
    const_iterator operator+(size_t n) const { return {m_bytes, m_at + n}; }
    bool operator==(const const_iterator& other) const { return m_at == other.m_at; }
   private:
    const uint8_t* m_bytes = nullptr;
    size_t m_at = 0;
  };
  const_iterator begin() const { return {m_bytes, 0}; }
  const_iterator end() const { return {m_bytes, m_count}; }

 private:
  const uint8_t* m_bytes = nullptr;
  size_t m_count = 0;
};

class BibleVersion final {
 public:
  BibleVersion(const ModuleHeader& head, int listIndex);
  BibleVersion(const BibleVersion&) = delete;
  BibleVersion& operator=(const BibleVersion&) = delete;

  // Maps the module file in `dataDir` and checks that the sections are in
  // order inside it and the verse offsets ascend inside section 5, so that
  // every verse text can be read. Throws VblError naming the file when it
  // cannot be read or is malformed; the version is then closed.
  void OpenVersion(const std::filesystem::path& dataDir);
  // Checks and indexes sections 1 to 3 for searching: posting values must be
  // below `largestVerseCount` (N of the maps) and below the version's verse
  // count, posting offsets ascend inside section 2. REQUIRES: IsLoaded().
  // Throws VblError naming the file; the version stays open for texts.
  void LoadSearchTables(int largestVerseCount);
  // Both, calling `step` five times (the splash's steps).
  void LoadVersionTables(const std::filesystem::path& dataDir, int largestVerseCount,
                         const std::function<void()>& step = {});
  void FreeVersionTables();
  // Open: verse texts can be read.
  bool IsLoaded() const { return m_file != nullptr; }
  // The word list and postings are loaded.
  bool HasSearchTables() const { return m_hasSearchTables; }
  // Checks from the header alone that the verses the version holds, from its
  // first verse number on, lie inside its map of `mapVerseCount` verses.
  // Throws VblError (kCorruption, naming the file in `dataDir`) otherwise.
  void CheckFitsMap(int mapVerseCount, const std::filesystem::path& dataDir) const;
  // Throws VblError (kIo, naming the file) when the file was changed while
  // open; whatever was read from it since then must not be used. One check
  // covers every read before it: a reader of many verses checks once.
  void CheckUnchanged() const;
  // How many times the file was checked (MappedFile::StatusChecks()).
  uint64_t FileStatusChecks() const { return m_file ? m_file->StatusChecks() : 0; }

  int VerseCount() const { return m_verseCount; }
  bool HasVerse(int verseNumber) const {
    const int64_t k = int64_t(verseNumber) - m_firstVerseNumber;
    return k >= 0 && k < VerseCount();
  }
  // The text of `verseNumber` (in the version's own map) cut at its first 0
  // byte, or "---" when the version does not have that verse. Throws VblError
  // (kIo) when the file changed while open. REQUIRES: IsLoaded().
  std::string ReadVerseText(int verseNumber) const;
  // The same read in place, without the check: a view that lives while the
  // version stays open. The caller checks CheckUnchanged() once it has used
  // it (and the others it read). REQUIRES: IsLoaded().
  std::string_view VerseTextInPlace(int verseNumber) const;
  // The texts of the `count` consecutive verses from `verseNumber` on, read
  // in place (the search reads runs of candidates this way): texts[i] is the
  // text of verseNumber + i cut at its first 0 byte, a view that lives while
  // the version stays open. The caller checks CheckUnchanged() once it has
  // used them. Throws VblError (kInvalidArgument) when the run is not inside
  // the version.
  void ReadVerseTexts(int verseNumber, int count, std::vector<std::string_view>& texts) const;
  // The bytes the file holds for the texts of verses `first` .. `last` (of
  // those the version has), their 0 bytes included: what a copy of them
  // needs room for. REQUIRES: IsLoaded().
  size_t StoredTextBytes(int first, int last) const;

  // The header points at a study layer after the last verse text.
  bool HasStudyLayer() const { return m_studyLayerStart != 0; }
  // The study layer's record of `verseNumber`: empty for a version without
  // a layer or a verse it lacks. Throws VblError (kCorruption, naming the
  // file) for a damaged layer; the verse texts read as ever.
  // REQUIRES: IsLoaded().
  VerseStudy ReadVerseStudy(int verseNumber) const;
  // The opened layer, for reading many records in place (verse indices, not
  // numbers). Throws VblError (kCorruption, naming the file) for a damaged
  // layer. REQUIRES: IsLoaded() and HasStudyLayer().
  const StudyLayer& OpenedStudyLayer() const;
  // The error of a record the layer refused (the file's name and `why`).
  [[noreturn]] void ThrowStudyRecordError(const std::string& why) const;

  int WordCount() const { return int(m_words.size()); }
  // Views into the mapped word list. REQUIRES: HasSearchTables().
  const std::vector<std::string_view>& Words() const { return m_words; }
  PostingArray Postings() const { return m_postings; }
  // The posting list of word `w` as a range of the postings array, read from
  // section 3. REQUIRES: 0 <= w < WordCount().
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
  // How the texts and words are stored: as the header's mark says.
  TextEncoding Encoding() const { return m_encoding; }

 private:
  int64_t SectionEnd(int section) const;
  // Sections in order inside m_fileSize bytes and within what the format
  // holds. Throws VblError (kCorruption) naming `path`.
  void CheckSections(const std::string& path) const;
  // Every verse offset ascends and stays inside the file; returns the verse
  // count. Throws VblError (kCorruption) naming `path`.
  size_t CheckVerseOffsets(const std::string& path) const;
  // Absolute offset of the text of verse index k; k == VerseCount() gives
  // the end of the file. Inside section 5 whatever the mapping holds.
  int64_t VerseStart(size_t k) const;
  void CheckPostings(int bound) const;
  // Finds the study layer the header points at; damage is kept in
  // m_studyLayerError, never thrown, so that the texts still read.
  void OpenStudyLayer();

  std::string m_abbreviation;
  std::string m_title;
  std::string m_fileName;
  std::array<int32_t, 5> m_sectionStarts;
  int m_mapNumber;
  int m_firstVerseNumber;
  TextEncoding m_encoding;
  int m_verseCount = 0;
  int64_t m_fileSize = 0;
  int32_t m_studyLayerStart = 0;
  int64_t m_textsEnd = 0;  // where the last verse text's bytes end
  StudyLayer m_studyLayer;
  std::string m_studyLayerError;

  std::unique_ptr<MappedFile> m_file;
  std::string_view m_bytes;  // the mapping
  bool m_hasSearchTables = false;
  std::vector<std::string_view> m_words;
  PostingArray m_postings;
};

}  // namespace vbl
