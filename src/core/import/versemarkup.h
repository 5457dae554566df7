// ConvertVerseMarkup turns the raw entry of one verse of a SWORD Bible (OSIS,
// ThML, GBF or plain text) into a verse text of our modules, by the rules the
// bundled texts were made with (data/README.md):
//   - translator-added words (OSIS <transChange type="added">, ThML <i> and
//     <added>, GBF <FI>) go in "[" "]"; blanks at a span's edges move
//     outside, touching spans merge, empty spans go;
//   - canonical Psalm titles (<title canonical="true">) stay as text at the
//     start of the verse; other headings, notes, speaker labels, Strong's
//     numbers and morphology go, the words inside other tags stay;
//   - a title-case word inside <divineName> is written in capitals (LORD);
//   - a literal "[" or "]" becomes "{" "}" (inside added words it goes), left-over
//     USFM markers ("\nd") go, other space characters become blanks,
//     invisible and control characters go, blanks collapse to one, and the
//     blank a removed note leaves before punctuation goes.
// Everything here is UTF-8; the code page comes later.
#pragma once

#include <string>
#include <string_view>

namespace vbl {

enum class SourceMarkup { kOsis, kThml, kGbf, kTei, kPlain };

// The markup named by a module's SourceType entry ("OSIS", "ThML", "GBF",
// "TEI"; anything else is plain text), case ignored.
SourceMarkup MarkupOfSourceType(std::string_view sourceType);

std::string ConvertVerseMarkup(std::string_view raw, SourceMarkup markup);

// The verse text of a chapter-heading slot (verse 0 of chapter N) split as
// the module's converter stored it: what stands before the chapter's start
// tag ends the previous chapter, what follows opens chapter N.
struct HeadingSlotText {
  std::string endsPrevious;
  std::string opensChapter;
};
HeadingSlotText ConvertHeadingSlot(std::string_view raw, SourceMarkup markup);

// `front` and `back` as one verse text (a blank between, finished again).
std::string JoinVerseTexts(const std::string& front, const std::string& back);

}  // namespace vbl
