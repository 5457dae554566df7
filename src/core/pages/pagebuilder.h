// PageBuilder writes the rich text (RTF) of one page of a text window: a
// header naming the display font and the 3-point left and right indents, then
// one paragraph per verse, then the closing brace. Text windows read verses
// one by one, append them here and load Rtf() into their pane, possibly after
// every verse; the builder keeps the open body so appending goes on after a
// load.
//
// Every verse paragraph carries the no-break space 0xA0 right before the verse
// text: the pane finds the display lines on which verses start by it. Verse
// texts are bytes of the code page, or UTF-8 on a UTF-8 page (the font says
// which, and the marker is then U+00A0 in UTF-8); "{", "}" and "\" in them are escaped, and
// "[" ... "]" become an italic group.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/textcodec.h"

namespace vbl {

constexpr char kVerseStartMarker = char(0xA0);
constexpr std::string_view kUtf8VerseStartMarker = "\xC2\xA0";
// Left and right paragraph indent of a page: 3 points, in twips.
constexpr int kPageIndentTwips = 60;

struct PageFont {
  std::string name = "Times New Roman";  // stored as `encoding` says
  int pointSize = 12;
  bool bold = false;
  bool italic = false;
  int codePage = 1252;
  // How the page's texts (the name above included) are stored: a page with
  // a UTF-8 version on it is UTF-8 throughout.
  TextEncoding encoding = TextEncoding::kCodePage;
  // The version's script runs right to left: its paragraphs say \rtlpar, so
  // the verse number stands at the start (the right) of each verse.
  bool rightToLeft = false;
};

class PageBuilder final {
 public:
  explicit PageBuilder(const PageFont& font);

  // Appends one verse of a normal page. The first verse of the page and a
  // verse 1 of a chapter are labelled with `reference` in bold (a later
  // chapter start after an empty paragraph); any other verse with
  // `verseInChapter` in bold.
  void AppendVerse(std::string_view reference, int verseInChapter, std::string_view text);
  // Appends one version's text of a compare page: `abbreviation` in bold, the
  // text, then an empty paragraph; the paragraph runs right to left when
  // `rightToLeft` (versions of both directions share one compare page).
  void AppendCompareVerse(std::string_view abbreviation, std::string_view text, bool rightToLeft = false);

  int VerseCount() const { return m_verseCount; }
  // The whole document so far, closed.
  std::string Rtf() const { return m_body + "}"; }
  // A document of the header and the last verse appended alone: read and
  // appended to the pane after Rtf() of the verses before, it gives what
  // Rtf() of all of them gives, for a fraction of the work.
  std::string LastVerseRtf() const { return m_header + m_body.substr(m_lastStart) + "}"; }

 private:
  std::string m_header;
  std::string m_body;
  size_t m_lastStart = 0;
  int m_verseCount = 0;
  bool m_rightToLeft = false;  // the direction the body's paragraphs have reached
  std::string_view m_marker;   // the verse-start marker of the page's encoding
};

// One cell of a parallel-columns page (ParallelRows), a document of its own:
// the page's header, `label` in bold, a blank, the verse-start marker and the
// verse text.
std::string ParallelCellRtf(const PageFont& font, std::string_view label, std::string_view text);

// The opening of a results window's page, before its hit paragraphs: the
// font, a colour table whose colour 1 is `highlight` (a Windows colour value
// 0x00BBGGRR), and paragraphs whose first line starts 3 points from the left
// edge and whose following lines start 15 points further in, with a right
// indent of 3 points (the first line's start and the hanging indent at the
// right in a right-to-left page). The document is closed by the caller's "}".
std::string ResultsPageHeader(const PageFont& font, int32_t highlight);

// `bytes` as RTF text: "{", "}" and "\" escaped.
std::string EscapeRtf(std::string_view bytes);

// A verse text as RTF: escaped, each "[" opening and each "]" closing an
// italic group. A "]" without an open "[" is dropped and groups still open at
// the end are closed, so a verse can never close the document early or leave
// the following verses in italics.
std::string VerseTextRtf(std::string_view text);

}  // namespace vbl
