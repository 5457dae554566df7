#include "core/search/searchtextform.h"

#include <cstring>

#include "core/modules/bibleversion.h"
#include "core/search/unicodenormalise.h"

namespace vbl {
namespace {

// Canonical decomposition makes a character at most three times its UTF-8
// bytes (a Hangul syllable: three jamo of three bytes each); folding keeps
// the length of a decomposed character's bytes or shortens it.
constexpr size_t kUtf8Growth = 4;

}  // namespace

SearchTextForm SearchTextForm::Of(const BibleVersion& version, const CodePage& codePage, bool exactMarks) {
  const TextCodec codec(version.Encoding(), codePage);
  return SearchTextForm(codec, codec.IsUtf8() && exactMarks);
}

std::string SearchTextForm::Normalise(std::string_view text, bool collapse) const {
  if (IsUtf8()) return NormaliseUnicodeText(text, collapse, m_exactMarks);
  return NormaliseText(text, collapse, m_codec.Page());
}

std::string SearchTextForm::Lower(std::string_view normalised) const {
  if (IsUtf8()) return std::string(normalised);
  return m_codec.Page().LowerString(normalised);
}

std::string SearchTextForm::NormaliseLowerWithOrigins(std::string_view text, std::vector<int>& origins) const {
  if (IsUtf8()) return NormaliseUnicodeText(text, false, m_exactMarks, &origins);
  return m_codec.Page().LowerString(NormaliseText(text, false, m_codec.Page(), origins));
}

std::string SearchTextForm::IndexForm(std::string_view term) const {
  if (!m_exactMarks) return std::string(term);
  return NormaliseUnicodeText(term, false, false);
}

size_t SearchTextForm::RoomFor(size_t textSize) const {
  return (IsUtf8() ? kUtf8Growth * textSize : textSize) + SearchNormaliser::kSlack;
}

char* SearchTextForm::NormaliseUtf8Into(char* out, std::string_view text) const {
  return NormaliseUnicodeInto(out, text, m_exactMarks);
}

std::string_view SearchTextForm::CutTerm(std::string_view term, size_t limit) const {
  if (term.size() <= limit) return term;
  size_t end = limit;
  // Back to the start of the character the cut falls into.
  if (IsUtf8()) {
    while (end > 0 && (uint8_t(term[end]) & 0xC0) == 0x80) --end;
  }
  return term.substr(0, end);
}

}  // namespace vbl
