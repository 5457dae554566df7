// Writers of library book fixtures: a dictionary module from its topics and
// articles, and a commentary module from one note per verse.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/modules/moduleheader.h"

namespace vbl::test {

struct DictionaryFixture {
  std::string abbreviation = "Dic";
  std::string title = "Test dictionary";
  // Topic names and their articles, in display order.
  std::vector<std::pair<std::string, std::string>> entries;
};

// The module bytes: header (kind "dict"), topic list, article table, articles.
std::string DictionaryBytes(const DictionaryFixture& fixture);

struct CommentaryFixture {
  std::string abbreviation = "Com";
  std::string title = "Test commentary";
  std::vector<std::string> notes;  // one per verse of map 0, without the zero
};

// The module bytes: header (kind "comment", section 1 the verse table,
// section 2 the text area), the table, the notes each ended by a zero byte.
std::string CommentaryBytes(const CommentaryFixture& fixture);

}  // namespace vbl::test
