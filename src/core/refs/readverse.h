// ReadVerse gives the text and the reference of one verse of a loaded
// version: what every window shows for a verse.
#pragma once

#include <string>

#include "core/lang/languages.h"
#include "core/maps/versemaps.h"
#include "core/modules/bibleversion.h"

namespace vbl {

// For `verseNumber` (in the version's own map): `text` := the verse text and
// `reference` := its reference with full book names (the version's first
// verse number + k, clamped to the map's last verse), and returns true. When
// the version does not have the verse: `text` := "---", `reference` is left
// as it was, and returns false.
// REQUIRES: the version's tables are loaded. Throws VblError (kInvalidArgument)
// when `maps` has no map of the version's number, and what reading the module
// file throws.
bool ReadVerse(const BibleVersion& version, const VerseMaps& maps, const Languages& language,
               int verseNumber, std::string& text, std::string& reference);

}  // namespace vbl
