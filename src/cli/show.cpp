// vbl show [--data DIR] [--version ABBR] [--to REF | --count N] REF
//
// Prints verses of a version from REF on, one a line: the full reference, a
// tab and the text, in UTF-8; "---" stands for a verse the version does not
// have. REF is read as the program reads a reference in a note (with the
// caret on its first letter), so "John 3:16", "Jn 3:16" and "Juan 3:16" all
// name the same verse. It is read against the map with the most books rather
// than map 0 alone, so that "Tobit 1:1" reaches the deuterocanon of a version
// that has it, and a version lacking the verse shows "---" instead of the
// verse that clamping to its map would give. --to gives the last verse,
// --count the number of verses (default 1).
#include <cstdio>

#include "cli/commands.h"
#include "cli/datadirectoryoptions.h"
#include "core/lang/languages.h"
#include "core/refs/formatreference.h"
#include "core/refs/readverse.h"

namespace vbl::cli {
namespace {

// The map with the most books (the lowest number among equals).
int WidestMap(const VerseMaps& maps) {
  int widest = 0;
  for (int m = 1; m < maps.Count(); ++m) {
    if (maps.Map(m).BookCount() > maps.Map(widest).BookCount()) widest = m;
  }
  return widest;
}

}  // namespace

int Show(const std::vector<std::string>& args) {
  const Arguments arguments(args, {"data", "version", "to", "count"});
  const std::string& ref = arguments.Positional(
      1, "show [--data DIR] [--version ABBR] [--to REF | --count N] REF")[0];
  if (arguments.Value("to") && arguments.Value("count")) {
    throw UsageError("give --to or --count, not both");
  }
  const int count = arguments.Integer("count", 1);
  if (count < 1) throw UsageError("--count needs a number of at least 1");

  const auto data = OpenDataDirectory(arguments);
  const Languages& languages = data->languages;
  const BibleVersion* version = &ChosenVersion(*data, arguments);
  const int mapNumber = version->MapNumber();
  const VerseMap& map = data->maps.Map(mapNumber);
  const int widest = WidestMap(data->maps);
  const int named = VerseOfReference(*data, ref, widest);
  const VerseRef start = data->maps.Map(widest).VerseRefAt(named);
  if (start.book > map.BookCount() || start.chapter > map.ChapterCount(start.book) ||
      start.verse > map.VerseCountOf(start.book, start.chapter)) {
    std::printf("%s\t%s\n",
                data->codePage.ToUtf8(FormatReference(named, data->maps.Map(widest), languages, false)).c_str(),
                std::string(kMissingVerseText).c_str());
    return 0;
  }
  const int first = map.VerseNumberOf(start.book, start.chapter, start.verse);
  int last = std::min(first + count - 1, map.LastVerseNumber());
  if (const auto to = arguments.Value("to")) {
    last = data->maps.ConvertVerse(widest, mapNumber, VerseOfReference(*data, *to, widest));
    if (last < first) throw UsageError("--to " + *to + " comes before " + ref);
  }

  for (int v = first; v <= last; ++v) {
    std::string text, reference = FormatReference(v, map, languages, false);
    ReadVerse(*version, data->maps, languages, v, text, reference);
    std::printf("%s\t%s\n", data->codePage.ToUtf8(reference).c_str(),
                data->codePage.ToUtf8(text).c_str());
  }
  return 0;
}

}  // namespace vbl::cli
