// A reference given on the command line ("John 3:16", "1 Jn 2", "Jude 5")
// means what it says: it is read as the text window's reference box reads it
// (SplitTypedReference), its book name must be one the data directory knows
// and the verse must be in the map it is read against. The program's own
// parser (ParseReference, shown by `vbl ref`) always finds some verse in free
// text; these readers refuse instead, with an error that names the reference.
#pragma once

#include <string>

#include "core/app/programdata.h"
#include "core/maps/versemap.h"
#include "core/refs/typedreference.h"

namespace vbl::cli {

struct WrittenReference {
  std::string text;       // as given, UTF-8, for messages
  TypedReference typed;   // with a known book and numbers from 1
};

// The 1-based book that `bytes` (code page bytes) names in the recognition
// lists, the active short names or the active full names, in that order;
// blanks and letter case do not count ("1 jn" is 1Jn). 0 when none does.
int BookOfName(const ProgramData& data, const std::string& bytes);

// Reads BOOK, BOOK CHAPTER or BOOK CHAPTER:VERSE (or "."); the book name may
// hold blanks ("Song of Solomon 2:1"). Throws VblError (kInvalidArgument)
// naming the reference when it has another shape or no book has that name.
WrittenReference ReadWrittenReference(const ProgramData& data, const std::string& utf8);

// The verse number of `reference` in `map`, the map of `mapOwner` (a version's
// short name, or words such as "map 0"); a lone number after a book of one
// chapter is its verse. Throws VblError (kInvalidArgument) naming the
// reference and what `map` lacks: the book, the chapter or the verse.
int VerseNumberIn(const ProgramData& data, const WrittenReference& reference, const VerseMap& map,
                  const std::string& mapOwner);

// ReadWrittenReference, then VerseNumberIn.
int VerseOfWrittenReference(const ProgramData& data, const std::string& utf8, const VerseMap& map,
                            const std::string& mapOwner);

}  // namespace vbl::cli
