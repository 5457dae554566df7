// RtfDocument is what the rich-text reader makes of an RTF document: a list of
// paragraphs, each a list of runs of text that share one character format,
// with the paragraph's indents and alignment. The rich edit control of the UI
// loads it; the Copier and the look-up commands take its plain text.
//
// Text stays bytes of the code page (the UI converts), or is UTF-8 in a
// document read as UTF-8 (`encoding`): then \'hh bytes and \uN characters of
// the RTF are UTF-8 too. Inside a run, '\t' is a
// tab and '\n' a line break within the paragraph (RTF \line); the verse-start
// marker 0xA0 and every other byte are kept as they are.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/textcodec.h"

namespace vbl {

struct RtfColour {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  bool operator==(const RtfColour&) const = default;
};

// Unset fields (no colour, size 0, empty font name) mean the pane's own
// default, the way the rich edit control takes a document that names none.
struct RtfCharFormat {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  std::optional<RtfColour> colour;
  int size = 0;  // half-points, as \fs counts
  std::string fontName;
  bool operator==(const RtfCharFormat&) const = default;
};

struct RtfRun {
  RtfCharFormat format;
  std::string text;
  bool operator==(const RtfRun&) const = default;
};

enum class RtfAlignment { kLeft, kCentre, kRight, kJustify };

// Indents are in twips (1/20 point), as RTF writes them; the first-line
// indent is relative to the left indent and may be negative.
struct RtfParagraph {
  std::vector<RtfRun> runs;
  int leftIndent = 0;
  int firstLineIndent = 0;
  int rightIndent = 0;
  RtfAlignment alignment = RtfAlignment::kLeft;
  // \rtlpar: the paragraph runs right to left (Hebrew, Arabic), its start,
  // its left alignment and its left and first-line indents at the right edge.
  bool rightToLeft = false;
  bool operator==(const RtfParagraph&) const = default;

  // The text of all runs, one after another.
  std::string Text() const;
};

struct RtfDocument {
  // How the runs' text (and font names) are stored.
  TextEncoding encoding = TextEncoding::kCodePage;
  // Never empty once read: a document without \par is one paragraph, and the
  // text after the last \par (often nothing) is the last paragraph, as in the
  // rich edit control.
  std::vector<RtfParagraph> paragraphs;

  // The paragraphs joined by CR LF; a line break within a paragraph is CR LF
  // as well.
  std::string PlainText() const;
};

}  // namespace vbl
