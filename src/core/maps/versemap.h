// VerseMap is one versification scheme, loaded from a file verses<N>.map: the
// ordered list of every verse as (book, chapter, verse). A verse's position in
// the list is its verse number (0-based, 16-bit range).
//
// File layout: no header, no trailer; one 3-byte record per verse:
//   book (1 byte), chapter (1 byte), verse (1 byte), all 1-based.
// A map is accepted only when it is well formed: the length is a multiple of
// 3, no byte is 0, and the records are sorted and dense (books 1..B, chapters
// 1..C of each book, verses 1..V of each chapter, without gaps).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/maps/syncreferences.h"
#include "core/maps/verseref.h"

namespace vbl {

constexpr size_t kVerseRecordSize = 3;
constexpr size_t kMaxVerses = 65536;
constexpr size_t kMaxMapFileSize = kMaxVerses * kVerseRecordSize;

class VerseMap final {
 public:
  // Parses the records of a map file. Throws VblError (kCorruption) naming
  // `fileName` and the first bad record when the map is not well formed.
  static VerseMap FromBytes(std::string_view bytes, const std::string& fileName);
  // Reads and parses the map file `path` in place (mapped, so that a start
  // of the program copies nothing of it); a file larger than 65,536 records
  // is refused from its size before it is read. A verses<N>.sync file
  // beside it gives the map its own numbering (see SyncReferences). Throws
  // VblError naming the file at fault.
  static VerseMap FromFile(const std::filesystem::path& path);

  int VerseCount() const { return m_verseCount; }
  int LastVerseNumber() const { return VerseCount() - 1; }

  // The record of `verseNumber`; a number outside the map is clamped to its
  // first or last verse.
  VerseRef VerseRefAt(int verseNumber) const;
  // Book, chapter and verse of `verseNumber`, each reduced by one (0-based).
  VerseRef SplitVerse(int verseNumber) const;

  int BookCount() const { return m_bookStarts.empty() ? 0 : int(m_bookStarts.size()) - 1; }
  // Chapters of `book` (1-based); 0 for a book the map does not have.
  int ChapterCount(int book) const;
  // Verses of `chapter` of `book` (1-based); 0 when the map has no such chapter.
  int VerseCountOf(int book, int chapter) const;
  // The verse number of (book, chapter, verse), 1-based. REQUIRES: the map has
  // that verse; outside it the nearest verse the map has is returned.
  int VerseNumberOf(int book, int chapter, int verse) const;
  // The number of the first verse whose (book, chapter, verse) is not before
  // `ref`, or VerseCount() when every verse of the map comes before it.
  int LowerBound(const VerseRef& ref) const;

  // --- Where the map's numbering differs from the other maps'
  bool HasOwnNumbering() const { return !Sync().Empty(); }
  // The reference by which `verseNumber` meets other maps: its own record,
  // or the one the map's .sync file gives it.
  VerseRef SyncRefAt(int verseNumber) const;
  // The first verse whose sync reference is `ref`, if the map has one.
  std::optional<int> VerseAtSyncRef(const VerseRef& ref) const;

 private:
  // One chapter of the map, in map order. The records themselves are not
  // kept: a map is dense, so the chapters give every verse's record.
  struct Chapter {
    int32_t firstVerseNumber;
    uint16_t verseCount;
    uint8_t book;
    uint8_t chapter;
  };
  // The chapter holding `verseNumber`. REQUIRES: 0 <= verseNumber < VerseCount().
  const Chapter& ChapterOf(int verseNumber) const;
  // The map's .sync records, checked when the map loads and parsed when
  // first asked for: most runs never carry a verse to or from a map of its
  // own numbering. Shared by the copies of a map.
  struct SyncRecords;
  const SyncReferences& Sync() const;

  int m_verseCount = 0;
  std::vector<Chapter> m_chapters;
  // Index in m_chapters of each book's first chapter, and the chapter count
  // at the end: book b (1-based) has chapters [m_bookStarts[b - 1], m_bookStarts[b]).
  std::vector<int32_t> m_bookStarts;
  std::shared_ptr<SyncRecords> m_syncRecords;  // null without a .sync file
};

// Carries a verse from one map to another by book, chapter and verse (its
// sync reference where the source numbers it differently), to the target's
// verse of that sync reference, or else each number clamped to what the
// target map has. Within one map the verse stays.
int ConvertVerse(const VerseMap& source, const VerseMap& target, int verseNumber);

}  // namespace vbl
