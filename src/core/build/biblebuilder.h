// BuildBible writes a Bible version module (*.dat, kind "bible") from a verse
// table: the header, then the five sections in order (word list, postings,
// posting offsets, verse offsets, verse texts; layout in core/modules/bibleversion.h).
//
// Source: one line per verse, tab-separated:
//   book <TAB> chapter <TAB> verse <TAB> text
// in any order. The verses must be dense in the map: from the first to the
// last, every verse of the map is present once (an empty text is a verse
// without text). "[" and "]" enclose italics and must pair up.
//
// The word list holds the distinct words of the texts as the search engine
// sees them: lower-cased NormaliseText (with collapse) split at blanks. It is
// sorted in the code page's case-insensitive, locale-aware order, and each
// word's postings are the indices of the verses holding it, ascending.
#pragma once

#include <functional>
#include <map>

#include "core/build/bookorder.h"
#include "core/build/builtmodule.h"
#include "core/build/modulenames.h"
#include "core/build/sourcelines.h"
#include "core/build/textencoder.h"
#include "core/maps/versemap.h"
#include "core/study/versestudy.h"

namespace vbl {

// What a study module carries beyond the texts, by verse number of the map;
// positions are in the verse texts as stored.
using VerseStudies = std::map<int, VerseStudy>;

struct BibleOptions {
  ModuleNames names;
  int mapNumber = 0;  // the verses<N>.map that `map` was read from
  BookOrder order;    // renumbers the source's books into the map's
  // A study layer for the verses, by verse number of the map, positions in
  // the source's UTF-8 texts (ReadStudyTable); empty: none.
  VerseStudies studies;
};

// Throws VblError naming the source's file and line for: a malformed line, a
// verse the map does not have, a verse given twice, a gap, an unpaired "[" or
// "]", a word longer than 50 bytes, a study of a verse the source lacks or
// past its text, and whatever `encoder` refuses; also for
// names that do not fit the header and a version too large for its offsets.
BuiltModule BuildBible(const SourceLines& source, const VerseMap& map, const BibleOptions& options,
                       TextEncoder& encoder);

// The verse texts a Bible module is made of: code-page bytes by verse number
// of the map, dense from the first one, "[" and "]" paired.
using VerseTexts = std::map<int, std::string>;
// The error that names verse `verseNumber` (of the source, for the user).
using VerseFailure = std::function<VblError(int verseNumber, const std::string& reason)>;

// The writing half of BuildBible: the module of `verses` under `head` (its
// kind and names set) over map `mapNumber`, with a study layer after the
// last verse text when `studies` holds anything (the rest of the file is
// then byte for byte the module without it). Throws `fail`'s error for a word
// longer than 50 bytes, and VblError for a version too large for its offsets
// (naming `fileName`). REQUIRES: `verses` is not empty and dense.
BuiltModule WriteBible(const VerseTexts& verses, ModuleHeader head, int mapNumber,
                       const CodePage& page, const std::string& fileName, const VerseFailure& fail,
                       const VerseStudies& studies = {});

}  // namespace vbl
