/*
 * Turns the parsed options of the module builders into the values they work with, and throws
 * UsageError for combinations that make no sense.
 */
#include "cli/buildoptions.h"

#include <cstdio>

#include "cli/output.h"
#include "core/base/utf8.h"

namespace vbl::cli {

std::optional<char32_t> ReplacementOption(const Arguments& arguments) {
  const auto value = arguments.Value("replace");
  if (!value) return std::nullopt;
  size_t pos = 0;
  // An empty value must not reach the decoder; the 0 put in its place is not returned, as the next
  // test throws.
  const char32_t c = value->empty() ? 0 : DecodeUtf8(*value, pos);
  // Decoding moves pos past one character, so anything left over means more than one: "é" ends at
  // 2 of 2 bytes and passes, "ab" stops at 1 of 2 and is refused.
  if (value->empty() || pos != value->size()) {
    throw UsageError("--replace takes exactly one character");
  }
  return c;
}

TextEncoder EncoderOption(const Arguments& arguments, const CodePage& codePage) {
  if (!arguments.Flag("utf8")) return TextEncoder(codePage, ReplacementOption(arguments));
  if (arguments.Value("replace")) throw UsageError("--replace is for modules in a code page, not with --utf8");
  return TextEncoder::Utf8(codePage);
}

ModuleNames NamesOption(const Arguments& arguments) {
  return {arguments.Required("abbr"), arguments.Required("title")};
}

BookOrder BookOrderOption(const Arguments& arguments) {
  const auto own = arguments.Value("books");
  const auto reference = arguments.Value("order-like");
  // With neither option given, the default BookOrder is returned and no file is read.
  if (!own && !reference) return {};
  if (!own || !reference) throw UsageError("--books and --order-like go together");
  return BookOrder(SourceLines::FromFile(*own), SourceLines::FromFile(*reference));
}

void ReportReplaced(const std::string& output, size_t replaced, const Arguments& arguments) {
  if (replaced == 0) return;
  // The value of --replace is dereferenced unchecked, so a count above 0 may be passed only when
  // that option was given.
  std::printf("%s: %s outside the code page written as \"%s\"\n", output.c_str(),
              Counted(replaced, "character", "characters").c_str(), arguments.Value("replace")->c_str());
}

}  // namespace vbl::cli
