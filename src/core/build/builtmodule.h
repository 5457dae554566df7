// BuiltModule is what a module builder hands back: the whole file image and
// the counts the command line reports.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vbl {

struct BuiltModule {
  std::string bytes;           // the whole module file
  int firstVerseNumber = 0;    // Bible versions: in the map
  int verseCount = 0;          // verses, notes or articles written
  int wordCount = 0;           // Bible versions: entries of the word list
  size_t postingCount = 0;     // Bible versions: entries of the postings
  size_t replacedCount = 0;    // characters written as the replacement
};

// `value` as a file offset of the module built from `sourceFile`. Throws
// VblError (kCorruption) when it does not fit the header's signed 32 bits.
int32_t CheckedOffset(size_t value, const std::string& sourceFile);

}  // namespace vbl
