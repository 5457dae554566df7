// FindReferenceLinks finds the Bible references in a text (a library article,
// a commentary note, a user's note) so that a window can show them as links.
// A reference is a book name that the recognition lists or the active
// language's short names know, followed by a chapter and optionally a verse,
// a verse range ("12:1-3", "15:7-21", "3:1-4:2") and further verses or
// chapters of the same book (", 27", "; 14:13"); each number that starts a
// reference of its own is a link of its own, so that a click goes where the
// reference parser reads the text at that place. Nothing that the map does
// not hold becomes a link: "David 2" (no book), "Ge 51:1" (no chapter 51) and
// "Jn 3:99" stay text.
#pragma once

#include <string_view>
#include <vector>

#include "core/base/codepage.h"
#include "core/lang/languages.h"
#include "core/maps/versemap.h"

namespace vbl {

struct ReferenceLink {
  int start = 0;   // first byte of the link text (0-based)
  int length = 0;  // bytes of the link text
  int firstVerse = 0;  // map-0 verse numbers; equal for one verse
  int lastVerse = 0;

  bool operator==(const ReferenceLink&) const = default;
};

// The references of `text` (the code page's bytes), in text order and never
// overlapping. Linear in the text's length.
std::vector<ReferenceLink> FindReferenceLinks(std::string_view text, const VerseMap& map0,
                                              const Languages& language,
                                              const CodePage& codePage);

}  // namespace vbl
