// MarkHitText marks in one hit's verse text what the search matched: the
// words of the terms (or each occurrence of the phrase, as one stretch), the
// excluded words never. The text comes back whole, punctuation included, cut
// into pieces that are highlighted or not and italic or not (the module
// text's "[" and "]" enclose italics and are not shown). HitParagraph writes
// a hit as the results window's rich-text paragraph.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/base/textcodec.h"
#include "core/search/searchtextform.h"
#include "core/search/searchstate.h"

namespace vbl {

struct MarkedPiece {
  std::string text;  // the version's stored text (code page, or UTF-8)
  bool highlighted = false;
  bool italic = false;

  friend bool operator==(const MarkedPiece&, const MarkedPiece&) = default;
};

using MarkedText = std::vector<MarkedPiece>;

// The marked form of `verseText` (as read from the version) under the search
// state of a results window: its phrase flag, highlight query, excluded
// words and term copies. Adjacent pieces differ in a flag; the ends are
// trimmed of bytes up to 32.
// Malformed UTF-8 comes back with U+FFFD for each bad byte.
MarkedText MarkHitText(std::string_view verseText, const SearchState& state, const SearchTextForm& form);

// The text of the pieces without marks.
std::string PlainText(const MarkedText& text);

// One paragraph of a results page: "{\b " + reference + "}", a blank, the
// verse-start byte 0xA0 (U+00A0 in a UTF-8 page), the text with highlights as "{\cf1\b ...}" and
// italics as "{\i ...}" (an italic stretch closed around each highlight edge,
// so the groups nest), then " \par ". Backslashes and braces of the texts
// are escaped, and a 0xA0 of the verse text becomes a blank so that only
// verse starts carry it.
// `reference` is in the page's encoding and holds no 0xA0 of its own.
std::string HitParagraph(std::string_view reference, const MarkedText& text,
                         TextEncoding encoding = TextEncoding::kCodePage);

}  // namespace vbl
