/*
 * Feeds arbitrary bytes to the language file parser and the string section reader, and traps if a
 * string from either is longer than kMaxSectionStringLength.
 */
#include <cstdint>
#include <string_view>

#include "core/base/error.h"
#include "core/lang/languagefile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    const vbl::LanguageFile language = vbl::ParseLanguageFile(bytes, "fuzz.lng");
    for (const auto* list : {&language.shortNames, &language.fullNames, &language.messages}) {
      for (const std::string& s : *list) {
        if (s.size() > vbl::kMaxSectionStringLength) __builtin_trap();
      }
    }
  } catch (const vbl::VblError&) {
  }
  // Runs even when the parser refused the bytes, and outside the try, so an exception here fails
  // the run.
  for (const std::string& s : vbl::ReadStringSection(bytes, 0, bytes.size())) {
    if (s.size() > vbl::kMaxSectionStringLength) __builtin_trap();
  }
  return 0;
}
