// How a library book is named on a command line or in a link: by its short
// name, or by the beginning of its title, letters and digits compared with
// case and everything else ignored ("Nave" names "Nave's Topical Bible",
// "StrongsGreek" names "Strong's Greek Dictionary").
#pragma once

#include <string>
#include <string_view>

namespace vbl {

// The letters and digits of `text`, lower-cased (ASCII): "Strong's Greek" ->
// "strongsgreek".
std::string LettersAndDigits(std::string_view text);

// Whether `name` is the short name `abbreviation` or begins the title `title`
// (both UTF-8), as above.
bool NamesLibraryBook(std::string_view name, std::string_view title, std::string_view abbreviation);

}  // namespace vbl
