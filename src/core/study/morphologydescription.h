// DescribeMorphology turns a word's morphology code, as a study layer keeps
// it, into words a reader understands: "V-AAI-3S" (Robinson's codes, which
// the SWORD Greek modules use) and "V-3AAI-S--" (MorphGNT's part of speech
// and parsing, joined by the study layer's conversion) both read "verb,
// aorist active indicative, third person singular"; "HC/Vqw3ms" (the Open
// Scriptures Hebrew Bible's codes) reads "conjunction + verb, qal sequential
// imperfect, third person masculine singular".
//
// A code may carry its scheme as a prefix ("robinson:", "oshm:", "morphgnt:");
// without one the scheme is told by the code's shape. Several codes of one
// word come blank-separated and are described "; "-separated.
#pragma once

#include <string>
#include <string_view>

namespace vbl {

// The description of `codes`; a code that no scheme reads comes back as
// written, so nothing a module carries is hidden.
std::string DescribeMorphology(std::string_view codes);

}  // namespace vbl
