// A reference the user types to go somewhere ("jn 3:16", "Juan 3",
// "1 Jn 2:3", "Jude 5", "3:16"), in the text window's reference box and on
// vbl's command line: both read it here, so a reference means the same in
// each. The box then clamps what it read to its version; vbl refuses what the
// version lacks.
//
// Unlike ParseReference, which always finds a verse near a caret in free
// text, a typed reference is a book name followed by numbers, or numbers
// alone, and anything else is not read. The book name is one of the active
// language (full or short), or one the recognition lists know, or the start
// of a full name of the active language ("Exo"); blanks and letter case do
// not count ("1 jn" is 1Jn). A chapter without a verse goes to the chapter's
// first verse, and a number after a book of one chapter is its verse.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/codepage.h"
#include "core/lang/languages.h"
#include "core/maps/versemap.h"

namespace vbl {

// A typed reference as written, before any map is asked.
struct TypedReference {
  std::string bookName;  // the name as typed; empty when numbers stand alone
  int book = 0;          // the book (1-based) bookName names; 0 when none does
  std::string chapter;   // the first number's digits; empty when none is given
  std::string verse;     // the second number's digits; empty when none is given
  bool more = false;     // something followed the verse ("-18" of "3:16-18")
};

// Book, chapter and verse as a typed reference gives them in one map: the
// numbers as written (0 kept, anything above 255 read as 256), so that a
// caller can clamp them or refuse them.
struct TypedVerse {
  int book = 0;
  int chapter = 1;
  int verse = 1;
};

// Splits `text` (the code page's bytes) into a book name and up to two
// numbers: NAME, NAME N, NAME N:N (":" or any reference delimiter, blanks
// around allowed), the same without NAME, and anything after the verse that
// follows a delimiter. The name must be parted from the numbers by a
// delimiter ("Jn3:16" is not read). Nothing when `text` has another shape;
// a name that names no book gives book 0.
std::optional<TypedReference> SplitTypedReference(std::string_view text, const Languages& language,
                                                  const CodePage& codePage);

// The book (1-based) that `name` names as a typed reference reads it; 0 when
// none does.
int BookOfTypedName(std::string_view name, const Languages& language, const CodePage& codePage);

// What `reference` says in `map`: its book, or `defaultBook` when numbers
// stand alone; numbers not given are 1; a lone number after a book that has
// one chapter in `map` is its verse.
TypedVerse TypedVerseIn(const TypedReference& reference, const VerseMap& map, int defaultBook);

// The verse of `map` that `text` names, or nothing when it has not the shape
// of a typed reference or names no known book. Numbers beyond the book or
// chapter clamp to its last, 0 counts as 1. Numbers alone stay in the book of
// `defaultVerse` (a verse of `map`).
// REQUIRES: `map` has verses.
std::optional<int> ReadTypedReference(std::string_view text, int defaultVerse, const VerseMap& map,
                                      const Languages& language, const CodePage& codePage);

// The books (1-based, in book order) whose full name in the active language
// starts with `typed`, compared case-insensitively (so none once a chapter
// follows the name); none for an empty `typed`.
std::vector<int> BookCompletions(std::string_view typed, const Languages& language,
                                 const CodePage& codePage);

}  // namespace vbl
