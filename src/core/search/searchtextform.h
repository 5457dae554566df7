// SearchTextForm is how the search sees the texts of one version: for an
// 8-bit version its code page's normalising and lower-casing (with
// SearchNormaliser as the search loop's fast path), for a UTF-8 version
// NormaliseUnicodeText. Everything in
// the engine that normalises, folds or compares text asks the form, so both
// kinds of version run through the one engine with one meaning of words and
// wildcards. An 8-bit form converts implicitly from its code page.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/codepage.h"
#include "core/base/textcodec.h"
#include "core/search/normalisetext.h"

namespace vbl {

class BibleVersion;

class SearchTextForm final {
 public:
  // The 8-bit form of `codePage`, which must outlive the form.
  SearchTextForm(const CodePage& codePage)  // NOLINT: an 8-bit form is its code page
      : m_codec(TextEncoding::kCodePage, codePage) {}
  // The form of `version`'s texts; `exactMarks` (UTF-8 texts only) matches
  // accents, breathings and Hebrew points and cantillation as they stand.
  static SearchTextForm Of(const BibleVersion& version, const CodePage& codePage, bool exactMarks = false);

  const TextCodec& Codec() const { return m_codec; }
  bool IsUtf8() const { return m_codec.IsUtf8(); }
  bool ExactMarks() const { return m_exactMarks; }

  // The normalised text (NormaliseText), not yet lower-cased for an 8-bit
  // form; folded already for a UTF-8 one. What the Finder searches for.
  std::string Normalise(std::string_view text, bool collapse) const;
  // Lower-cased: the 8-bit page's lower case; a UTF-8 text is folded already.
  std::string Lower(std::string_view normalised) const;
  // `text` normalised with collapse and lower-cased: the builders' words.
  std::string NormaliseLower(std::string_view text) const { return Lower(Normalise(text, true)); }
  // The same with, for every byte of the result, the offset in `text` of
  // the byte (8-bit) or character (UTF-8) it comes from, -1 for a blank set
  // beside "~". Without collapse.
  std::string NormaliseLowerWithOrigins(std::string_view text, std::vector<int>& origins) const;

  // A term, as the word list holds it: the word list of a UTF-8 version
  // holds words without marks, so with exact marks the term loses them for
  // finding candidates (the verses are then matched with them).
  std::string IndexForm(std::string_view term) const;
  // With exact marks a candidate of the word list may lack the marks: its
  // verse must be matched before it counts as a hit.
  bool CandidatesNeedMatching() const { return m_exactMarks; }

  // The search loop of a UTF-8 form (an 8-bit one uses SearchNormaliser):
  // " " + NormaliseLower(text) + " " written at `out`, returning its end.
  // REQUIRES: room for RoomFor(text.size()) bytes.
  size_t RoomFor(size_t textSize) const;
  char* NormaliseUtf8Into(char* out, std::string_view text) const;

  // `term` cut to at most `limit` bytes, never inside a UTF-8 character.
  std::string_view CutTerm(std::string_view term, size_t limit) const;

 private:
  SearchTextForm(TextCodec codec, bool exactMarks)
      : m_codec(codec), m_exactMarks(exactMarks) {}

  TextCodec m_codec;
  bool m_exactMarks = false;
};

}  // namespace vbl
