// VerseRef names one verse of a verse map: book, chapter and verse, each an
// unsigned byte, 1-based as stored in the map file.
#pragma once

#include <cstdint>

namespace vbl {

struct VerseRef {
  uint8_t book = 0;
  uint8_t chapter = 0;
  uint8_t verse = 0;

  friend bool operator==(const VerseRef&, const VerseRef&) = default;
};

}  // namespace vbl
