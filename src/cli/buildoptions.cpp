/*
 * Turns the builders' shared options into checked values and reports replaced characters after a
 * build. Misuse that the option parser cannot see, such as half of a pair, is thrown as
 * UsageError. The builders call these helpers after Positional and before building, except
 * ReportReplaced, which needs the finished module's count.
 */
#include "cli/buildoptions.h"

#include <charconv>
#include <cstdio>
#include <filesystem>

#include "cli/output.h"
#include "core/base/utf8.h"

namespace vbl::cli {

std::optional<char32_t> ReplacementOption(const Arguments& arguments) {
  const auto value = arguments.Value("replace");
  if (!value) return std::nullopt;
  size_t pos = 0;
  // Decoding moves pos past one character, so the value is valid only if pos lands on its end: "é"
  // has 2 bytes and ends at 2, while "ab" stops at 1 of 2 and is refused.
  const char32_t c = value->empty() ? 0 : DecodeUtf8(*value, pos);
  if (value->empty() || pos != value->size()) {
    throw UsageError("--replace takes exactly one character");
  }
  return c;
}

ModuleNames NamesOption(const Arguments& arguments) {
  return {arguments.Required("abbr"), arguments.Required("title")};
}

BookOrder BookOrderOption(const Arguments& arguments) {
  const auto own = arguments.Value("books");
  const auto reference = arguments.Value("order-like");
  if (!own && !reference) return {};
  if (!own || !reference) throw UsageError("--books and --order-like go together");
  return BookOrder(SourceLines::FromFile(*own), SourceLines::FromFile(*reference));
}

std::optional<int> MapNumberOfFile(const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  constexpr std::string_view kPrefix = "verses", kSuffix = ".map";
  // The length must exceed 10, the prefix and suffix together, so that something is left between
  // them: "verses.map" is refused here.
  if (name.size() <= kPrefix.size() + kSuffix.size() || name.compare(0, kPrefix.size(), kPrefix) != 0 ||
      name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0) {
    return std::nullopt;
  }
  // For "verses12.map", 12 characters long, this takes 12 - 6 - 4 = 2 characters from position 6:
  // "12".
  const std::string digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
  int n = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // Overflow and trailing text such as "3a" fail the first two tests. Comparing with the number
  // written out again refuses "03", so one number has one file name.
  if (ec != std::errc() || end != digits.data() + digits.size() || std::to_string(n) != digits) {
    return std::nullopt;
  }
  return n;
}

// A nonzero count requires that --replace was given, since its value is dereferenced for the
// message.
void ReportReplaced(const std::string& output, size_t replaced, const Arguments& arguments) {
  if (replaced == 0) return;
  std::printf("%s: %s outside the code page written as \"%s\"\n", output.c_str(),
              Counted(replaced, "character", "characters").c_str(), arguments.Value("replace")->c_str());
}

}  // namespace vbl::cli
