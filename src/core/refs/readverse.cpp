/*
 * Looks a verse up in a version and labels it through the map whose number the version gives.
 */
#include "core/refs/readverse.h"

#include "core/base/error.h"
#include "core/refs/formatreference.h"

namespace vbl {

bool ReadVerse(const BibleVersion& version, const VerseMaps& maps, const Languages& language,
               int verseNumber, std::string& text, std::string& reference) {
  // Tested before the map, so a missing verse gives the placeholder even when the version's map is
  // not loaded.
  if (!version.HasVerse(verseNumber)) {
    text = kMissingVerseText;
    return false;
  }
  // Throws before either output is changed.
  if (!maps.Has(version.MapNumber())) {
    throw VblError::InvalidArgument(version.FileName() + " uses map " +
                                    std::to_string(version.MapNumber()) + ", which is not loaded");
  }
  text = version.ReadVerseText(verseNumber);
  reference = FormatReference(verseNumber, maps.Map(version.MapNumber()), language, false);
  return true;
}

}  // namespace vbl
