// The one book numbering of every verse map: the 66 books of the Protestant
// canon are 1 to 66 in KJV order, and every further book a versification may
// hold has one fixed number from 67 on, the same in every map (67 to 83 are
// the deuterocanon of the bundled verses1.map, in NRSVA order). Books are
// named by their OSIS names, as SWORD's versifications name them. The
// language files name every book of this table.
#pragma once

#include <optional>
#include <string_view>

namespace vbl {

constexpr int kProtestantBookCount = 66;
// The number of books in the table: the highest book number.
int TableBookCount();

// The fixed number of the book named `osisName` (case counts), or nothing
// for a book the table does not hold.
std::optional<int> TableBookNumber(std::string_view osisName);
// The OSIS name of book `number`. REQUIRES: 1 <= number <= TableBookCount().
std::string_view TableBookName(int number);

}  // namespace vbl
