// ShortQuote keeps what a message quotes from outside data short: a word, a
// name or a value of a damaged file can be megabytes long, and a message that
// quotes it whole helps no one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vbl {

inline constexpr size_t kShortQuoteCharacters = 40;

// `utf8` when it has at most `maxCharacters` characters; otherwise its first
// `maxCharacters` characters (never a cut sequence) and "...". Control
// characters (line breaks, tabs) become spaces, so a quote stays on its line.
std::string ShortQuote(std::string_view utf8, size_t maxCharacters = kShortQuoteCharacters);

}  // namespace vbl
