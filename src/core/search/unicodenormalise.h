// NormaliseUnicodeText is NormaliseText with lower-casing for UTF-8 text: the
// same steps (strip punctuation, keep a "*" only at a word's edge, set the
// first "~" apart, trim, collapse) over characters instead of bytes, so a
// query means the same in a UTF-8 module as in an 8-bit one. Characters of
// code page 1252 follow its rules exactly, so an English text finds the same
// in either form; other punctuation (by Unicode class) is stripped as well,
// spaces of every kind and the Hebrew maqaf separate words, and invisible
// format characters go. Case is folded (final sigma is sigma); combining
// marks (accents, breathings, Hebrew points and cantillation) go unless
// `exactMarks`, which keeps them in canonical order (NFD).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vbl {

// The normalised, folded UTF-8 of `utf8` (malformed bytes read as U+FFFD).
// `origins`, when given, receives for every byte of the result the offset in
// `utf8` of the character it comes from, or -1 for a blank set beside the
// "~".
std::string NormaliseUnicodeText(std::string_view utf8, bool collapse, bool exactMarks,
                                 std::vector<int>* origins = nullptr);

// The search loop's form: writes " " + NormaliseUnicodeText(utf8, true,
// exactMarks) + " " at `out` and returns its end, looking each character up
// in a table filled as characters are first met (a text with "*" or "~", or
// with marks that need reordering, takes the full steps). REQUIRES: room
// for 4 x utf8.size() + 4 bytes. Not for use by two threads at once.
char* NormaliseUnicodeInto(char* out, std::string_view utf8, bool exactMarks);

}  // namespace vbl
