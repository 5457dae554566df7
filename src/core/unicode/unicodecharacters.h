// UnicodeCharacters is the core's one adapter over ICU: what the search and the
// builders need to know of a character beyond the code pages (its canonical
// decomposition, its case folding and its general class). Nothing else in the
// core includes ICU.
#pragma once

#include <cstdint>
#include <string>

namespace vbl {

enum class CharacterClass : uint8_t {
  kLetterOrDigit,  // letters, numbers, symbols: what words are made of
  kMark,           // combining marks: accents, breathings, Hebrew points and cantillation
  kPunctuation,
  kSpace,          // separators of every kind
  kFormat,         // invisible format and control characters
};

namespace unicode {

// Appends the canonical decomposition of `c` (NFD), or `c` itself.
void AppendDecomposition(char32_t c, std::u32string& out);
// The simple case folding of `c` (final sigma folds to sigma).
char32_t FoldCase(char32_t c);
CharacterClass ClassOf(char32_t c);
// The canonical combining class (0 for a starter).
uint8_t CombiningClass(char32_t c);

}  // namespace unicode
}  // namespace vbl
