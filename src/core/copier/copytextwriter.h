// CopyTextWriter lays out the items of a copy (verses, hits, notes or
// dictionary topics) as text in one of the five copy styles. Texts are bytes
// of the code page; lines end with CR LF.
//
//   style 1  V " " T CRLF               (chapter headings before each chapter)
//   style 2  V " " T CRLF CRLF          (chapter headings before each chapter)
//   style 3  R CRLF T CRLF CRLF         (R: reference with full book names)
//   style 4  T CRLF S CRLF CRLF         (S: reference with short book names)
//   style 5  T CRLF CRLF, and after the last item "first - last" CRLF
//   topic    Name CRLF CRLF T CRLF CRLF CRLF (any style; first letter upper-cased)
#pragma once

#include <string>
#include <string_view>

#include "core/base/codepage.h"
#include "core/maps/verseref.h"

namespace vbl {

constexpr int kFirstCopyStyle = 1;
constexpr int kLastCopyStyle = 5;

class CopyTextWriter final {
 public:
  // Throws VblError (kInvalidArgument) for a style outside 1..5.
  explicit CopyTextWriter(int style);

  // One verse or note that has text. `position` is its book, chapter and verse
  // in the source's map; `bookName` the full name of its book.
  void AddVerse(const VerseRef& position, std::string_view bookName, std::string_view text,
                std::string_view fullReference, std::string_view shortReference);
  void AddTopic(std::string_view name, std::string_view text, const CodePage& codePage);
  // The closing line of style 5 (nothing in the other styles).
  void AddRangeLine(std::string_view firstReference, std::string_view lastReference);

  // Room for `bytes` of text, so that a long copy is not moved as it grows.
  void Reserve(size_t bytes) { m_text.reserve(bytes); }

  bool IsEmpty() const { return m_text.empty(); }
  const std::string& Text() const { return m_text; }
  std::string TakeText() { return std::move(m_text); }

 private:
  int m_style;
  std::string m_text;
  bool m_hasChapter = false;
  uint8_t m_book = 0;
  uint8_t m_chapter = 0;
};

}  // namespace vbl
