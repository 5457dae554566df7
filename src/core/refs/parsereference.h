// ParseReference reads the reference nearest a caret in free text (a line of
// a library book or a note) and turns it into a verse number of map 0. The
// book is recognised through the recognition lists and the active language's
// short book names; whatever the text lacks is taken from a default verse, so
// a verse of map 0 always comes out.
#pragma once

#include <string_view>

#include "core/base/codepage.h"
#include "core/lang/languages.h"
#include "core/maps/versemap.h"

namespace vbl {

// Whether byte `c` of `codePage` separates words of a reference: controls 0,
// 9, 10, 13, blank and ASCII punctuation, and typographic marks and symbols
// (74 codes in code pages 1250 and 1252). Whether a byte is one is decided by
// the character the code page gives it, so letters and digits of every code
// page never are.
bool IsReferenceDelimiter(unsigned char c, const CodePage& codePage);

// The book (1-based) that `name` names, looked up as ParseReference does:
// the recognition lists in their order, then the active short book names,
// and, when none holds it and it starts with a digit and a blank ("1 Kings"),
// the rest alone. 0 when no list names it.
int RecognisedBook(std::string_view name, const Languages& language, const CodePage& codePage);

// The map-0 verse number of the reference at `caret` (1-based position in
// `text`, the code page's bytes). `defaultVerse` (a map-0 verse number)
// supplies the book, chapter and verse the text does not give. Book names are
// compared with the code page's case-insensitive comparison. A caret outside
// the text is moved to its nearest end. Parsed numbers 0 count as 1 and those
// above 255 as 255; the result is then clamped to what `map0` has.
// REQUIRES: `map0` has verses.
int ParseReference(std::string_view text, int caret, int defaultVerse, const VerseMap& map0,
                   const Languages& language, const CodePage& codePage);

}  // namespace vbl
