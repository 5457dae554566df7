/*
 * Brings written Strong's numbers to one canonical text and derives from it an integer key for the
 * index. Both the key and the list search go through the canonical form, so they refuse the same
 * input.
 */
#include "core/study/strongsnumber.h"

#include <cctype>

namespace vbl {

std::optional<std::string> CanonicalStrongsNumber(std::string_view written) {
  if (written.size() < 2) return std::nullopt;
  const char letter = char(std::toupper(static_cast<unsigned char>(written[0])));
  if (letter != 'G' && letter != 'H') return std::nullopt;
  size_t digits = 1;
  while (digits < written.size() && std::isdigit(static_cast<unsigned char>(written[digits]))) ++digits;
  // `digits` also counts the letter, so at most seven digits pass; StrongsNumberKey relies on
  // this, as 9999999 * 2 + 1 fits in 32 bits.
  if (digits == 1 || digits > 8) return std::nullopt;
  const std::string_view rest = written.substr(digits);
  if (rest.size() > 1 || (rest.size() == 1 && !std::isalpha(static_cast<unsigned char>(rest[0])))) {
    return std::nullopt;
  }
  std::string_view number = written.substr(1, digits - 1);
  while (number.size() > 1 && number[0] == '0') number.remove_prefix(1);
  std::string out(1, letter);
  out += number;
  if (!rest.empty()) out.push_back(char(std::tolower(static_cast<unsigned char>(rest[0]))));
  return out;
}

std::optional<uint32_t> StrongsNumberKey(std::string_view written) {
  const std::optional<std::string> canonical = CanonicalStrongsNumber(written);
  if (!canonical) return std::nullopt;
  uint32_t number = 0;
  for (size_t i = 1; i < canonical->size() && std::isdigit(static_cast<unsigned char>((*canonical)[i])); ++i) {
    number = number * 10 + uint32_t((*canonical)[i] - '0');
  }
  // The lowest bit tells the languages apart: "H430" gives 861, "G430" gives 860. A trailing
  // letter does not reach the key.
  return number * 2 + ((*canonical)[0] == 'H' ? 1 : 0);
}

bool HoldsStrongsNumber(std::string_view numbers, std::string_view canonical) {
  for (size_t start = 0; start < numbers.size();) {
    size_t end = numbers.find(' ', start);
    if (end == std::string_view::npos) end = numbers.size();
    const std::optional<std::string> number = CanonicalStrongsNumber(numbers.substr(start, end - start));
    // The comparison includes a trailing letter, so "G26a" does not match "G26".
    if (number && *number == canonical) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace vbl
