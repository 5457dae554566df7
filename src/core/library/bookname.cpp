/*
 * Matches a name to a book by reducing both to lower-case letters and digits.
 */
#include "core/library/bookname.h"

#include <cctype>

namespace vbl {

std::string LettersAndDigits(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c))) out.push_back(char(std::tolower(static_cast<unsigned char>(c))));
  }
  return out;
}

bool NamesLibraryBook(std::string_view name, std::string_view title, std::string_view abbreviation) {
  const std::string wanted = LettersAndDigits(name);
  // A name such as "--" reduces to nothing, and the empty string would begin every title.
  if (wanted.empty()) return false;
  return LettersAndDigits(abbreviation) == wanted || LettersAndDigits(title).rfind(wanted, 0) == 0;
}

}  // namespace vbl
