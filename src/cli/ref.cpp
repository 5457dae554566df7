// vbl ref [--data DIR] [--caret N] [--default REF] TEXT
//
// Prints the map-0 verse number and the full reference that the program
// reads at position N of TEXT (1-based, in characters; default 1), with the
// data directory's languages and recognition lists, so a user can check how a
// reference in a note or a library book will be understood. REF is the verse
// that supplies what the text leaves out: a map-0 verse number or a reference
// (default 0, the first verse).
#include <algorithm>
#include <cstdio>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/datadirectoryoptions.h"
#include "core/base/codepage.h"
#include "core/refs/formatreference.h"
#include "core/refs/parsereference.h"

namespace vbl::cli {
namespace {

bool IsVerseNumber(const std::string& text) {
  return !text.empty() && text.size() <= 5 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

int Ref(const std::vector<std::string>& args) {
  const Arguments arguments(args, {"data", "caret", "default"});
  const std::string& text =
      arguments.Positional(1, "ref [--data DIR] [--caret N] [--default REF] TEXT")[0];
  const auto data = OpenDataDirectory(arguments, VersionTables::kNone);
  const CodePage& codePage = data->codePage;
  const Languages& languages = data->languages;
  const VerseMap& map0 = data->maps.Map(0);

  int defaultVerse = 0;
  if (const auto given = arguments.Value("default")) {
    defaultVerse = IsVerseNumber(*given)
                       ? std::min(std::stoi(*given), map0.LastVerseNumber())
                       : ParseReference(codePage.FromUtf8(*given), 1, 0, map0, languages, codePage);
  }
  const int caret = arguments.Integer("caret", 1);
  const int verse =
      ParseReference(codePage.FromUtf8(text), caret, defaultVerse, map0, languages, codePage);
  std::printf("%d %s\n", verse,
              codePage.ToUtf8(FormatReference(verse, map0, languages, false)).c_str());
  return 0;
}

}  // namespace vbl::cli
