/*
 * Appends each item of a copy to one growing byte string, in a layout fixed by the style number
 * given at construction. The book and chapter of the previous verse are kept, so styles 1 and 2
 * print a heading just where either changes. Nothing is sorted here: verses must come in the order
 * they are to appear, and the range line after the last of them.
 */
#include "core/copier/copytextwriter.h"

#include "core/base/error.h"

namespace vbl {
namespace {

constexpr std::string_view kCrLf = "\r\n";

}  // namespace

CopyTextWriter::CopyTextWriter(int style) : m_style(style) {
  if (style < kFirstCopyStyle || style > kLastCopyStyle) {
    throw VblError::InvalidArgument("copy style " + std::to_string(style) + " is not 1 to 5");
  }
}

void CopyTextWriter::AddVerse(const VerseRef& position, std::string_view bookName,
                              std::string_view text, std::string_view fullReference,
                              std::string_view shortReference) {
  // The flag makes the first verse start a chapter even if its book and chapter equal the zeros
  // the fields begin with.
  const bool newChapter = !m_hasChapter || position.book != m_book || position.chapter != m_chapter;
  if (newChapter) {
    m_hasChapter = true;
    m_book = position.book;
    m_chapter = position.chapter;
    if (m_style == 1 || m_style == 2) {
      // Sets a later chapter off from the text before it; the first heading needs no line above
      // it.
      if (!m_text.empty()) m_text += kCrLf;
      m_text += bookName;
      m_text += ' ';
      m_text += std::to_string(position.chapter);
      m_text += kCrLf;
      m_text += kCrLf;
    }
  }
  switch (m_style) {
    case 1:
    case 2:
      m_text += std::to_string(position.verse);
      m_text += ' ';
      m_text += text;
      m_text += kCrLf;
      if (m_style == 2) m_text += kCrLf;
      break;
    case 3:
      m_text += fullReference;
      m_text += kCrLf;
      m_text += text;
      m_text += kCrLf;
      m_text += kCrLf;
      break;
    case 4:
      m_text += text;
      m_text += kCrLf;
      m_text += shortReference;
      m_text += kCrLf;
      m_text += kCrLf;
      break;
    default:
      m_text += text;
      m_text += kCrLf;
      m_text += kCrLf;
      break;
  }
}

void CopyTextWriter::AddTopic(std::string_view name, std::string_view text, const CodePage& codePage) {
  std::string heading(name);
  // One byte is one character in a code page, so changing byte 0 is enough; an empty name has
  // none.
  if (!heading.empty()) heading[0] = char(codePage.Upper(uint8_t(heading[0])));
  m_text += heading;
  m_text += kCrLf;
  m_text += kCrLf;
  m_text += text;
  m_text += kCrLf;
  m_text += kCrLf;
  m_text += kCrLf;
}

void CopyTextWriter::AddRangeLine(std::string_view firstReference, std::string_view lastReference) {
  if (m_style != 5) return;
  m_text += firstReference;
  m_text += " - ";
  m_text += lastReference;
  m_text += kCrLf;
}

}  // namespace vbl
