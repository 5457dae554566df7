// Strong's numbers as the study layer stores them ("G0026", "H430") and as
// a user writes them ("g26"): one form to compare.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vbl {

// "G26" for "G0026", "g26" or "G26"; also "H430a" kept with its letter.
// Nothing for what is not a G or H and digits.
std::optional<std::string> CanonicalStrongsNumber(std::string_view written);

// The key of a number in the study layer's number index: its digits' value
// times 2, plus 1 for a Hebrew one ("G26", "g0026" and "G26a" alike give 52).
// Nothing for what CanonicalStrongsNumber refuses.
std::optional<uint32_t> StrongsNumberKey(std::string_view written);

// Whether the blank-separated numbers in `numbers` hold `canonical` (a
// CanonicalStrongsNumber).
bool HoldsStrongsNumber(std::string_view numbers, std::string_view canonical);

}  // namespace vbl
