// ConvertEntryMarkup turns the raw entry of a SWORD commentary or dictionary
// (OSIS, ThML, TEI, GBF or plain) into paragraphs of styled runs, by the
// rules the bundled commentary and dictionary were made with: block elements
// (paragraphs, line breaks, titles, list items) break paragraphs, list items
// may be indented, bold and italic spans keep their style, the words of every
// other element stay (references as their text), and blanks collapse.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/import/versemarkup.h"

namespace vbl {

struct EntryRun {
  std::string text;  // UTF-8
  bool bold = false;
  bool italic = false;
};
struct EntryParagraph {
  bool indented = false;  // a list item
  std::vector<EntryRun> runs;
};
using EntryText = std::vector<EntryParagraph>;

// `indentItems`: list items become indented paragraphs.
EntryText ConvertEntryMarkup(std::string_view raw, SourceMarkup markup, bool indentItems);

// The paragraphs as plain UTF-8 lines (an indented one begins with two
// blanks), without a line break after the last.
std::vector<std::string> EntryLines(const EntryText& text);

}  // namespace vbl
