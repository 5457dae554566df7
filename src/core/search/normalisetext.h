// NormaliseText is the one text normaliser of search: queries, the verse texts
// the engine counts in, and the copies the results window marks hits in all
// go through it, and module builders split its output into the word list, so
// the index and the engine always agree on what a word is.
//
// Normalising removes the punctuation of the strip set, keeps a "*" only at
// the edge of a word, sets the first "~" apart by blanks (later ones become
// blanks) and trims the ends; with collapse it also reduces every run of
// blanks to one. What the strip set holds depends on the characters the
// text's code page gives its bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/codepage.h"

namespace vbl {

// Marks a removed byte while normalising; any 0xA4 of the text goes as well.
constexpr uint8_t kPlaceholderByte = 0xA4;

// True for the characters whose bytes normalising removes (see IsStripByte).
bool IsStripCharacter(char32_t c);

// True for the bytes that normalising removes: control bytes 0x00, 0x0A,
// 0x0D, most ASCII punctuation (not "$", "'", "*", "-", "/", "~") and the
// bytes of typographic marks and symbols (quotes, dashes, "\u2026", "\u00A7",
// "\u00B0", no-break space, ...): 65 bytes in code pages 1250 and 1252, and
// in 1251 the 56 that are no Cyrillic letters.
bool IsStripByte(uint8_t byte, const CodePage& codePage);
inline bool IsStripByte(char c, const CodePage& codePage) { return IsStripByte(uint8_t(c), codePage); }

// True for the bytes that decide whether a "*" stands at a word's edge: the
// blank, "*", "~" and the placeholder 0xA4.
bool IsSeparatorByte(uint8_t byte);
inline bool IsSeparatorByte(char c) { return IsSeparatorByte(uint8_t(c)); }

// The normalised form of the 8-bit `text`. Without `collapse`, blanks stay as
// they were, so every removed byte shortens the text by exactly one and a
// text without "~", 0xA4 or blank ends keeps its other bytes in place.
std::string NormaliseText(std::string_view text, bool collapse, const CodePage& codePage);

// Appends NormaliseText(text, collapse, codePage) to `out`: for loops that
// normalise many texts into one buffer.
void AppendNormalised(std::string& out, std::string_view text, bool collapse, const CodePage& codePage);

// Normalising joined with lower-casing for the search loop, which normalises
// and lower-cases every candidate verse: one pass over the text with one
// table (with SSSE3, sixteen bytes at a time: dropping and lower-casing, then
// collapsing in place), the same bytes as the separate steps.
class SearchNormaliser final {
 public:
  // Without `useVectors` every byte goes through the tables one by one, as
  // on a processor without SSSE3 (for tests, which compare the two).
  explicit SearchNormaliser(const CodePage& codePage, bool useVectors = true);
  // Room NormaliseInto needs beyond the text's own size: the two padding
  // blanks, the two blanks the first "~" of a text gets, and the sixteen
  // bytes that the last step of a block loop may read and write past what
  // it keeps.
  static constexpr size_t kSlack = 20;

  // Sets `out` to " " + NormaliseText(text, true, codePage) + " ", every
  // byte then lower-cased.
  void NormaliseForSearch(std::string& out, std::string_view text) const;
  // Writes the same bytes at `out` and returns the end of what it wrote: for
  // loops that normalise many texts into one buffer without a string each.
  // REQUIRES: `out` has room for text.size() + kSlack bytes, which may all be
  // written; `out` and `text` do not overlap.
  char* NormaliseInto(char* out, std::string_view text) const;

 private:
  // The code page's byte classes of normalising (static, shared).
  const std::array<uint8_t, 256>* m_pageClasses;
  std::array<uint8_t, 256> m_lower;
  std::array<uint8_t, 256> m_classes;
  // The one pass holds only when lower-casing keeps " " and keeps the bytes
  // up to 32 (that the trim removes) apart from the others; otherwise the
  // steps run one after the other.
  bool m_onePass = false;
  // The dropped ASCII bytes by low nibble: bit h is set for byte 16 h + l.
  std::array<uint8_t, 16> m_droppedByLow{};
  // Sixteen bytes at a time: one pass holds, ASCII lower-cases as ASCII and
  // the processor has SSSE3.
  bool m_blocks = false;
};

// The same, and `origins` receives for every byte of the result the index in
// `text` it comes from, or -1 for a blank set beside the "~". A "*" turned
// into a blank keeps its origin. Lets a caller put back what was removed.
std::string NormaliseText(std::string_view text, bool collapse, const CodePage& codePage,
                          std::vector<int>& origins);

}  // namespace vbl
