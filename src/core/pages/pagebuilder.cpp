/*
 * Builds RTF for pages, cells and result lists by plain appending. PageBuilder begins its body
 * with the page header and keeps it without the closing brace, so verses can still be appended
 * after the document has been read out. Each append first notes where it begins, which lets the
 * last verse be cut out and put behind a copy of the header. Verse texts and labels are escaped on
 * the way in, so a brace in them can't open or close a group.
 */
#include "core/pages/pagebuilder.h"

namespace vbl {

std::string EscapeRtf(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + 8);
  for (char c : bytes) {
    // Of "a{b" this makes "a\{b"; all other bytes, those above 127 included, pass unchanged.
    if (c == '{' || c == '}' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

std::string VerseTextRtf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 16);
  // A count and not a flag, because brackets may nest: "[a[b]" opens two groups and closes one,
  // and the append after the loop supplies the missing brace.
  int open = 0;
  for (char c : text) {
    switch (c) {
      case '[':
        out += "{\\i ";
        ++open;
        break;
      case ']':
        // Without this test a stray "]" would write a brace that closes the page's outer group.
        if (open > 0) {
          out += '}';
          --open;
        }
        break;
      case '{':
      case '}':
      case '\\':
        out += '\\';
        out += c;
        break;
      default:
        out += c;
    }
  }
  out.append(size_t(open), '}');
  return out;
}

namespace {

// A font table entry ends at ';' and braces would break the table.
std::string FontTableName(std::string_view name) {
  std::string out;
  for (char c : name) {
    if (c == ';' || c == '{' || c == '}' || c == '\\') continue;
    out += c;
  }
  return out;
}

// The opening of a page: font table, the 3-point indents and the font.
std::string PageHeader(const PageFont& font) {
  // \fs counts half points, so the size is doubled: 12 points become \fs24. \plain has to come
  // before the font and style words because it resets character formatting.
  std::string header = "{\\rtf1\\ansi\\ansicpg" + std::to_string(font.codePage) +
                       "\\deff0{\\fonttbl{\\f0\\fnil " + FontTableName(font.name) + ";}}" +
                       "\\pard\\li" + std::to_string(kPageIndentTwips) + "\\ri" +
                       std::to_string(kPageIndentTwips) + "\\plain\\f0\\fs" +
                       std::to_string(font.pointSize * 2);
  if (font.bold) header += "\\b";
  if (font.italic) header += "\\i";
  if (font.rightToLeft) header += "\\rtlpar";
  // The blank ends the last control word, so that letters or digits after it are not read as part
  // of the word.
  header += ' ';
  return header;
}

std::string_view MarkerOf(const PageFont& font) {
  // The one-byte view points at a namespace constant, so it stays valid for as long as a builder
  // keeps it.
  return font.encoding == TextEncoding::kUtf8 ? kUtf8VerseStartMarker : std::string_view(&kVerseStartMarker, 1);
}

}  // namespace

PageBuilder::PageBuilder(const PageFont& font) : m_body(PageHeader(font)), m_marker(MarkerOf(font)) {
  // Copied before a verse is added, because LastVerseRtf() needs the header alone once m_body has
  // grown.
  m_header = m_body;
  m_lastStart = m_body.size();
}

void PageBuilder::AppendVerse(std::string_view reference, int verseInChapter,
                              std::string_view text) {
  // Taken before the separator is written, so that LastVerseRtf() includes the extra paragraph in
  // front of a chapter start.
  m_lastStart = m_body.size();
  // Verse 16 in mid-page is labelled "16", but as the first verse of the page it gets the full
  // reference.
  if (m_verseCount > 0 && verseInChapter >= 2) {
    m_body += "{\\b " + std::to_string(verseInChapter) + "}";
  } else {
    if (m_verseCount > 0) m_body += " \\par ";
    m_body += "{\\b " + EscapeRtf(reference) + "}";
  }
  m_body += ' ';
  m_body += m_marker;
  m_body += VerseTextRtf(text);
  m_body += " \\par ";
  ++m_verseCount;
}

void PageBuilder::AppendCompareVerse(std::string_view abbreviation, std::string_view text, bool rightToLeft) {
  m_lastStart = m_body.size();
  // A direction holds until the next one; the empty paragraph after the
  // verse takes it too, where it shows nothing. A right-to-left verse says
  // so itself, so that LastVerseRtf() has it.
  if (rightToLeft) {
    m_body += "\\rtlpar ";
  } else if (m_rightToLeft) {
    m_body += "\\ltrpar ";
  }
  m_rightToLeft = rightToLeft;
  m_body += "{\\b " + EscapeRtf(abbreviation) + "} ";
  m_body += m_marker;
  m_body += VerseTextRtf(text);
  m_body += " \\par\\par ";
  ++m_verseCount;
}

std::string ParallelCellRtf(const PageFont& font, std::string_view label, std::string_view text) {
  std::string cell = PageHeader(font);
  cell += "{\\b " + EscapeRtf(label) + "} ";
  cell += MarkerOf(font);
  cell += VerseTextRtf(text);
  cell += '}';
  return cell;
}

std::string ResultsPageHeader(const PageFont& font, int32_t highlight) {
  // First line at 3 points, the others at 3 + 15 points (twips).
  constexpr int kFirstLine = 60;
  // \fi is relative to \li, so \li360 with \fi-300 starts the first line at 60 twips and the
  // others at 360.
  constexpr int kHanging = 300;
  // The colour table begins with an empty entry 0, which makes the highlight entry 1. Red is the
  // lowest byte: 0x00804020 gives \red32\green64\blue128.
  std::string header = "{\\rtf1\\ansi\\ansicpg" + std::to_string(font.codePage) +
                       "\\deff0{\\fonttbl{\\f0\\fnil " + FontTableName(font.name) + ";}}" +
                       "{\\colortbl ;\\red" + std::to_string(highlight & 0xFF) + "\\green" +
                       std::to_string((highlight >> 8) & 0xFF) + "\\blue" +
                       std::to_string((highlight >> 16) & 0xFF) + ";}" + "\\pard\\li" +
                       std::to_string(kFirstLine + kHanging) + "\\fi-" + std::to_string(kHanging) +
                       "\\ri" + std::to_string(kPageIndentTwips) + "\\plain\\f0\\fs" +
                       std::to_string(font.pointSize * 2);
  if (font.bold) header += "\\b";
  if (font.italic) header += "\\i";
  if (font.rightToLeft) header += "\\rtlpar";
  header += ' ';
  return header;
}

}  // namespace vbl
