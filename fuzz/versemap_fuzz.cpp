/*
 * Parses arbitrary bytes as a verse map and, unless they are refused with a VblError, checks that
 * each verse number turns into a reference and back into itself.
 */
#include <cstdint>
#include <string_view>

#include "core/base/error.h"
#include "core/maps/versemap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const vbl::VerseMap map =
        vbl::VerseMap::FromBytes(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.map");
    for (int n = 0; n < map.VerseCount(); ++n) {
      const vbl::VerseRef r = map.VerseRefAt(n);
      if (map.VerseNumberOf(r.book, r.chapter, r.verse) != n) __builtin_trap();
      vbl::ConvertVerse(map, map, n);
    }
  } catch (const vbl::VblError&) {
  }
  return 0;
}
