// CopyItems builds the text of a copy from one of the four sources: a range
// of a Bible version, the hits of a search, the notes of a note set, or
// dictionary topics. Items are laid out by CopyTextWriter in the chosen style.
// A copy can be cancelled between items; a cancelled copy yields nothing.
// The text comes in the source's stored form (its TextCodec): an 8-bit
// source's copy is code-page bytes as ever, a UTF-8 source's copy is UTF-8
// throughout, its references and book names converted from `codePage`.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/base/codepage.h"
#include "core/base/textcodec.h"
#include "core/lang/languages.h"
#include "core/library/librarybook.h"
#include "core/maps/versemaps.h"
#include "core/modules/bibleversion.h"

namespace vbl {

struct CopyControl {
  // Asked before each item; true cancels the copy (or, for the example, skips
  // the item).
  std::function<bool()> cancelled;
  // Called after each item, for a progress bar.
  std::function<void()> step;
  // The style example of the Copier: a cancelled item is skipped, not the copy.
  bool example = false;
  // Verses of a version with a study layer carry their footnotes' numbers
  // ("(1)" after the word a note follows, counted through the copy), and the
  // notes follow the copy, one numbered line each. Off, a copy holds the
  // verse texts alone.
  bool footnotes = false;
};

// Verses `first` .. `last` (verse numbers of the version's map, REQUIRES
// first <= last) of `version`; a verse the version lacks is copied as "---".
// With control.footnotes, throws VblError (naming the file) for a damaged
// study layer; CopyHits likewise.
std::optional<std::string> CopyBibleRange(const BibleVersion& version, const VerseMaps& maps,
                                          const Languages& language, const CodePage& codePage,
                                          int first, int last, int style, const CopyControl& control = {});

// Items `first` .. `last` of `hitVerses` (the hits' verse numbers in the
// version's map, in list order). Throws VblError (kInvalidArgument) unless
// 0 <= first <= last < hitVerses.size(); CopyNotes likewise.
std::optional<std::string> CopyHits(const BibleVersion& version, const VerseMaps& maps,
                                    const Languages& language, const CodePage& codePage,
                                    const std::vector<int>& hitVerses, int first, int last, int style,
                                    const CopyControl& control = {});

// Items `first` .. `last` of `noteVerses` (map-0 verse numbers of a note
// list); `noteOf(verse)` gives the stored bytes of the note, its terminating
// zero included (NoteStore::ReadNote), as `notes` stores them. A note stored in at most one byte has
// no text and is not copied; the others are copied up to their zero.
std::optional<std::string> CopyNotes(const VerseMap& map0, const Languages& language,
                                     const TextCodec& notes, const std::vector<int>& noteVerses,
                                     const std::function<std::string(int)>& noteOf, int first,
                                     int last, int style, const CopyControl& control = {});

// The topics `selected` (indices into the book's topic list, ascending) of a
// dictionary: each topic's name and the plain text of its article. A topic
// whose article is shorter than 2 bytes is left out. Throws VblError
// (kInvalidArgument) for an index outside the topic list.
std::optional<std::string> CopyTopics(LibraryBook& book, const std::vector<int>& selected,
                                      const CodePage& codePage, const CopyControl& control = {});

}  // namespace vbl
