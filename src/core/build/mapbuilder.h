// BuildMap turns a versification table into the bytes of a verses<N>.map: one
// 3-byte record (book, chapter, verse) per verse, sorted and dense.
//
// Source: one line per chapter, tab-separated, either
//   book <TAB> chapter <TAB> verse count
// or, with the book's name as a second column (ignored),
//   book <TAB> name <TAB> chapter <TAB> verse count
#pragma once

#include <string>
#include <vector>

#include "core/build/bookorder.h"
#include "core/build/sourcelines.h"

namespace vbl {

// Returns the map file's bytes, books renumbered by `order`. Refuses, naming
// the line: a malformed line, a number outside 1..255, a chapter listed twice,
// a missing book or chapter (books and chapters must run from 1 without
// gaps), a book `order` does not know, more than 65,536 verses.
std::string BuildMap(const SourceLines& source, const BookOrder& order = {});

// The verse counts of a versification: [book - 1][chapter - 1].
using ChapterVerseCounts = std::vector<std::vector<int>>;
// The map file's bytes of `books`. Throws VblError naming `fileName` when the
// result is not a well-formed map (a count outside 1..255, no books, more
// than 65,536 verses).
std::string WriteMap(const ChapterVerseCounts& books, const std::string& fileName);

}  // namespace vbl
