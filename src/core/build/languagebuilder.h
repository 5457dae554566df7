// Builders of language files (*.lng) and recognition files (*.rcg) from
// UTF-8 sources; the file layouts are in core/lang/languagefile.h.
//
// Language source: one record per line, tab-separated; lines that are empty
// or begin with "#" are skipped. Texts are taken exactly, blanks included.
//   language <TAB> name
//   book <TAB> number <TAB> short name <TAB> full name
//   message <TAB> number <TAB> text
// Books run from 1 without gaps; messages are numbered 0 to kMessageCount-1.
//
// Recognition source: one book name per line, book 1 first; lines beginning
// with "#" are skipped.
#pragma once

#include <string>

#include "core/build/sourcelines.h"
#include "core/build/textencoder.h"
#include "core/lang/languagefile.h"

namespace vbl {

// How a language source's missing messages are treated.
enum class MissingMessages {
  kRefuse,          // every message must be given
  kEnglishDefault,  // a message not given takes the program's English text
};

// Reads a language source into code-page strings. Refuses, naming the line: a
// malformed or unknown record, no or a second language name, a name longer
// than 23 bytes, a string longer than 100 bytes, a book or message number
// given twice, a gap in the book numbers, a message number the program does
// not use, a missing message (unless `missing` fills it), and whatever
// `encoder` refuses.
LanguageFile ReadLanguageSource(const SourceLines& source, TextEncoder& encoder,
                                MissingMessages missing = MissingMessages::kRefuse);

// Reads a recognition source into code-page names. Refuses an empty name, a
// name longer than 100 bytes and whatever `encoder` refuses.
std::vector<std::string> ReadRecognitionSource(const SourceLines& source, TextEncoder& encoder);

}  // namespace vbl
