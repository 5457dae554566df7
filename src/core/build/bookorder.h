// BookOrder renumbers the books of a source so that they line up with another
// versification: a book whose name (the books table's second column, such as
// "Matt") the reference table also lists takes the reference's number; the
// other books follow after the reference's last book, in their own order.
// That keeps book numbers the same across maps, which verse conversion needs.
//
// Books table: one line per book, tab-separated, at least
//   book number <TAB> name [<TAB> anything else]
#pragma once

#include <map>
#include <optional>

#include "core/build/sourcelines.h"

namespace vbl {

class BookOrder final {
 public:
  // The identity: every book keeps its number.
  BookOrder() = default;
  // Throws VblError naming the file and line of a repeated number or name or
  // a malformed line of either table.
  BookOrder(const SourceLines& ownBooks, const SourceLines& referenceBooks);

  bool IsIdentity() const { return m_identity; }
  // The new number of source book `book`, or nothing when the own books table
  // does not list it.
  std::optional<int> NewNumber(int book) const;

 private:
  bool m_identity = true;
  std::map<int, int> m_newNumbers;
};

}  // namespace vbl
