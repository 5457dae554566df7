// What BibleTime keeps of the user's own, read for an import:
//
// Its bookmarks file (bookmarks.xml): <SwordBookmarks> holding <Folder
// caption="..."> elements, nested, and <Bookmark modulename="KJV" key="John
// 3:16" description="..."/>; keys are SWORD's English references ("I John
// 1:1", "Revelation of John 1:1", "John3:16-18": the first verse counts).
// Each bookmark becomes a mark on its verse (map 0) labelled with its folder
// (the innermost caption, "BibleTime" outside any), and its description a
// note on the verse.
//
// Its personal commentary: a SWORD raw-files module, a folder holding ot.vss
// and nt.vss (per verse, SwordTestamentIndex order, 6 bytes: 32-bit offset
// and 16-bit size, little-endian, into the file ot or nt) whose entries name
// the file of the folder that holds the verse's note (HTML, read as text).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/exchange/markexchange.h"
#include "core/exchange/noteexchange.h"

namespace vbl {

constexpr std::string_view kBibleTimeTopLabel = "BibleTime";
// The colour of a label made for a folder without a colour of its own.
constexpr std::string_view kImportedLabelColour = "#f0c040";

struct BibleTimeBookmarks {
  ReadMarks marks;
  ReadNotes notes;  // the descriptions
};

// Reads a bookmarks file's `text`. Throws VblError (kCorruption) naming
// `fileName` when it is not one (no <SwordBookmarks> element).
BibleTimeBookmarks ReadBibleTimeBookmarks(std::string_view text, const VerseMap& map0,
                                          const ReferenceNaming& naming, const std::string& fileName);

// The notes of a personal commentary in `folder` (map 0 numbers them).
// Throws VblError: kNotFound when the folder has neither ot.vss nor nt.vss,
// kCorruption for an index entry outside its data file.
ReadNotes ReadBibleTimeCommentary(const std::filesystem::path& folder, const VerseMap& map0);

}  // namespace vbl
