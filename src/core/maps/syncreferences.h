// SyncReferences says how a map whose numbering differs from the common one
// meets the other maps: for each verse, the reference (book, chapter, verse)
// that the others give the same words. The Hebrew Bible's Malachi 3:19 is
// Malachi 4:1 in the KJV, a Psalm's title is its verse 1 while the KJV's
// verse 1 is the Hebrew verse 2. Windows of different maps carry verses by
// these references, so a synchronised KJV window stays on the same words.
//
// File layout (verses<N>.sync beside verses<N>.map): no header, no trailer;
// one 3-byte record per verse of the map, in the map's order:
//   book (1 byte), chapter (1 byte), verse (1 byte), all 1-based,
// the verse's own record where the numberings agree. Records need not be
// sorted (two verses may share one reference: a title and the verse after it).
// Only the verses whose reference differs from their record are kept.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/maps/verseref.h"

namespace vbl {

class VerseMap;

class SyncReferences final {
 public:
  SyncReferences() = default;
  // Checks the records of a .sync file for a map of `verseCount` verses
  // without parsing them. Throws VblError (kCorruption) naming `fileName`
  // when the record count is not `verseCount` or a record has a zero byte.
  static void CheckRecords(std::string_view bytes, int verseCount, const std::string& fileName);
  // Parses the records of a .sync file for `map`. Throws as CheckRecords.
  static SyncReferences FromBytes(std::string_view bytes, const VerseMap& map,
                                  const std::string& fileName);

  bool Empty() const { return m_differing.empty(); }
  // The common reference of `verseNumber`, or nothing where it is the
  // verse's own record.
  std::optional<VerseRef> DifferingRefOf(int verseNumber) const;
  // The first verse (lowest verse number) whose reference differs from its
  // record and is `ref`, if any.
  std::optional<int> FirstDifferingVerseAt(const VerseRef& ref) const;

 private:
  struct Entry {
    int verseNumber;
    VerseRef ref;
  };
  std::vector<Entry> m_differing;  // by verse number
  std::vector<Entry> m_byRef;      // by reference, then verse number
};

}  // namespace vbl
