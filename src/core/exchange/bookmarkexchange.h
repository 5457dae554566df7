// The ten bookmarks in open forms, one verse reference an entry:
//   CSV       "bookmark,reference", then a row per bookmark: 1 .. 10 and the
//             verse ("3,John 3:16")
//   Markdown  "# Bookmarks", then an item per bookmark: "- 3 John 3:16"
// References are map 0's, as ReferenceNaming writes and reads them.
//
// An import never overwrites: a bookmark goes to its own number when that
// one is free (it still holds Genesis 1:1, where every bookmark starts),
// else to the first free one; one already held by some bookmark is there
// already; with none free it cannot be placed.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/exchange/noteexchange.h"
#include "core/exchange/referencenaming.h"
#include "core/marks/markset.h"

namespace vbl {

constexpr int kExchangedBookmarkCount = 10;
// Bookmark 1 .. 10 at index 0 .. 9: a verse number of map 0.
using BookmarkVerses = std::array<int32_t, kExchangedBookmarkCount>;

// `bookmarks` as `format` writes them (CSV or Markdown). Throws VblError
// (kInvalidArgument) for OSIS, which has no place for them.
std::string ExportBookmarks(const BookmarkVerses& bookmarks, ExchangeFormat format, const VerseMap& map0,
                            const ReferenceNaming& naming);

struct ReadBookmarks {
  std::vector<std::pair<int, int>> bookmarks;  // number 1 .. 10, map-0 verse
  int unmappable = 0;                          // entries naming no verse of map 0
};

// The bookmarks of an exported `text`. Throws VblError (kCorruption) naming
// `fileName` for text that is not UTF-8, a CSV without its header, or an
// entry whose number is not 1 .. 10.
ReadBookmarks ReadExportedBookmarks(std::string_view text, ExchangeFormat format, const VerseMap& map0,
                                    const ReferenceNaming& naming, const std::string& fileName);

// Places `incoming` in `bookmarks` as said above and reports it (added,
// already there, could not map or place).
MergeReport MergeBookmarks(BookmarkVerses& bookmarks, const ReadBookmarks& incoming);

}  // namespace vbl
