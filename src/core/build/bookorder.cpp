/*
 * Matches two books tables by name to work out a new number for each book of the source. The
 * constructor reads both tables, remembers the reference's numbers by name and fills the lookup
 * that later queries use. A default-constructed object skips all this and returns numbers
 * unchanged.
 */
#include "core/build/bookorder.h"

#include <string>
#include <vector>

namespace vbl {
namespace {

struct Book {
  int number;
  std::string name;
};

// Returns the books in line order, not number order; the numbering of unmatched books depends on
// it.
std::vector<Book> ReadBooks(const SourceLines& source) {
  std::vector<Book> books;
  std::map<int, int> lineOfNumber;
  std::map<std::string, int> lineOfName;
  for (const SourceLine& line : source.Lines()) {
    const auto fields = source.FieldsAtLeast(line, 2);
    const int number = source.Number(line, fields[0], "book number", 1, 255);
    const std::string name(fields[1]);
    if (name.empty()) throw source.Fail(line, "the book name is empty");
    if (const auto [it, added] = lineOfNumber.emplace(number, line.number); !added) {
      throw source.Fail(line, "book " + std::to_string(number) + " is already listed on line " +
                                  std::to_string(it->second));
    }
    if (const auto [it, added] = lineOfName.emplace(name, line.number); !added) {
      throw source.Fail(line, "book name \"" + name + "\" is already listed on line " +
                                  std::to_string(it->second));
    }
    books.push_back({number, name});
  }
  return books;
}

}  // namespace

BookOrder::BookOrder(const SourceLines& ownBooks, const SourceLines& referenceBooks)
    : m_identity(false) {
  const std::vector<Book> own = ReadBooks(ownBooks);
  const std::vector<Book> reference = ReadBooks(referenceBooks);
  std::map<std::string, int> referenceNumber;
  int next = 1;
  for (const Book& book : reference) {
    referenceNumber[book.name] = book.number;
    // Ends one above the highest reference number, whatever the order of its lines.
    next = std::max(next, book.number + 1);
  }
  for (const Book& book : own) {
    const auto it = referenceNumber.find(book.name);
    // With reference Gen 1, Matt 2 and own books Matt, Tob, Gen, the new numbers are Matt 2, Tob
    // 3, Gen 1.
    m_newNumbers[book.number] = it != referenceNumber.end() ? it->second : next++;
  }
}

std::optional<int> BookOrder::NewNumber(int book) const {
  if (m_identity) return book;
  const auto it = m_newNumbers.find(book);
  if (it == m_newNumbers.end()) return std::nullopt;
  return it->second;
}

}  // namespace vbl
