/*
 * Answers questions about single characters through ICU, converting between char32_t and ICU's own
 * types at each call. The functions keep no state besides the shared normalizer, and ICU's many
 * general categories are reduced to five classes.
 */
#include "core/unicode/unicodecharacters.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace vbl::unicode {
namespace {

// Looked up once and kept; ICU owns the instance. Null when ICU cannot provide it, and
// AppendDecomposition then passes characters through unchanged.
const icu::Normalizer2* Nfd() {
  static const icu::Normalizer2* const nfd = [] {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* n = icu::Normalizer2::getNFDInstance(status);
    return U_SUCCESS(status) ? n : nullptr;
  }();
  return nfd;
}

}  // namespace

void AppendDecomposition(char32_t c, std::u32string& out) {
  icu::UnicodeString decomposed;
  const icu::Normalizer2* nfd = Nfd();
  // No character below U+00C0 has a canonical decomposition, so the lookup is spared for them.
  if (c < 0xC0 || !nfd || !nfd->getDecomposition(UChar32(c), decomposed)) {
    out.push_back(c);
    return;
  }
  for (int32_t i = 0; i < decomposed.length();) {
    const UChar32 d = decomposed.char32At(i);
    out.push_back(char32_t(d));
    // ICU strings are UTF-16, so a character outside the basic plane takes two units.
    i += U16_LENGTH(d);
  }
}

char32_t FoldCase(char32_t c) { return char32_t(u_foldCase(UChar32(c), U_FOLD_CASE_DEFAULT)); }

CharacterClass ClassOf(char32_t c) {
  switch (u_charType(UChar32(c))) {
    case U_NON_SPACING_MARK:
    case U_ENCLOSING_MARK:
    case U_COMBINING_SPACING_MARK:
      return CharacterClass::kMark;
    case U_DASH_PUNCTUATION:
    case U_START_PUNCTUATION:
    case U_END_PUNCTUATION:
    case U_CONNECTOR_PUNCTUATION:
    case U_OTHER_PUNCTUATION:
    case U_INITIAL_PUNCTUATION:
    case U_FINAL_PUNCTUATION:
      return CharacterClass::kPunctuation;
    case U_SPACE_SEPARATOR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
      return CharacterClass::kSpace;
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_SURROGATE:
    case U_PRIVATE_USE_CHAR:
    case U_UNASSIGNED:
      return CharacterClass::kFormat;
    // Numbers and symbols land here along with the letters.
    default:
      return CharacterClass::kLetterOrDigit;
  }
}

uint8_t CombiningClass(char32_t c) { return u_getCombiningClass(UChar32(c)); }

}  // namespace vbl::unicode
