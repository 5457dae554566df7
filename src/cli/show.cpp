// vbl show [--data DIR] [--version ABBR] [--to REF | --count N]
//          [--strongs] [--morph] [--footnotes] [--xrefs] [--headings] REF
//
// Prints verses of a version from REF on, one a line: the full reference, a
// tab and the text, in UTF-8 whatever the version stores; "---" stands for a verse the version does not
// have. REF is read as the text window's reference box reads it, by any name
// of the recognition lists or the active language, so "John 3:16", "Jn 3:16"
// and "Juan 3:16" all name the same verse, and "Jude 5" is a verse of Jude.
// As for `vbl copy`, an unknown book name, or a book, chapter or verse the
// version lacks (Tobit 1:1 of the KJV), is an error naming the reference.
// --to gives the last verse, --count the number of verses (default 1). REF
// may come unquoted: its words are read as one reference.
//
// The study options print what a study module carries in line
// (InlineStudyText): "loved[G25]", "loved[G25 V-AAI-3S]" with --morph, a
// footnote as "[note: ...]", a cross-reference as "[see: ...]"; with
// --headings each heading above a verse is a line of its own (no tab)
// before it. A version without a study layer prints as without them.
#include <cstdio>

#include "cli/commands.h"
#include "cli/datadirectoryoptions.h"
#include "cli/writtenreference.h"
#include "core/lang/languages.h"
#include "core/refs/formatreference.h"
#include "core/refs/readverse.h"
#include "core/study/inlinestudy.h"

namespace vbl::cli {

int Show(const std::vector<std::string>& args) {
  const Arguments arguments(args, {"data", "version", "to", "count"},
                            {"strongs", "morph", "footnotes", "xrefs", "headings"});
  // An unquoted reference arrives as several words: they are read as one.
  std::string ref;
  for (const std::string& word :
       arguments.PositionalAtLeast(1, "show [--data DIR] [--version ABBR] [--to REF | --count N] [--strongs] "
                                      "[--morph] [--footnotes] [--xrefs] [--headings] REF")) {
    ref += (ref.empty() ? "" : " ") + word;
  }
  if (arguments.Value("to") && arguments.Value("count")) {
    throw UsageError("give --to or --count, not both");
  }
  const int count = arguments.Integer("count", 1);
  if (count < 1) throw UsageError("--count needs a number of at least 1");

  const auto data = OpenDataDirectory(arguments, VersionTables::kTexts);
  const Languages& languages = data->languages;
  const BibleVersion* version = &ChosenVersion(*data, arguments);
  const std::string owner = data->codePage.ToUtf8(version->Abbreviation());
  const VerseMap& map = data->maps.Map(version->MapNumber());
  const int first = VerseOfWrittenReference(*data, ref, map, owner);
  int last = std::min(first + count - 1, map.LastVerseNumber());
  if (const auto to = arguments.Value("to")) {
    last = VerseOfWrittenReference(*data, *to, map, owner);
    if (last < first) throw UsageError("--to " + *to + " comes before " + ref);
  }

  StudyShown shown;
  shown.strongs = arguments.Flag("strongs");
  shown.morphology = arguments.Flag("morph");
  shown.footnotes = arguments.Flag("footnotes");
  shown.crossReferences = arguments.Flag("xrefs");
  shown.headings = arguments.Flag("headings");

  const TextCodec codec(version->Encoding(), data->codePage);
  for (int v = first; v <= last; ++v) {
    std::string text, reference = FormatReference(v, map, languages, false);
    const bool present = ReadVerse(*version, data->maps, languages, v, text, reference);
    std::string shownText = codec.ToUtf8(text);
    if (shown.Any() && present && version->HasStudyLayer()) {
      const VerseStudy study = version->ReadVerseStudy(v);
      for (const std::string& heading : StudyHeadings(study, shown)) std::printf("%s\n", heading.c_str());
      shownText = InlineStudyText(text, study, shown, codec);
    }
    std::printf("%s\t%s\n", data->codePage.ToUtf8(reference).c_str(), shownText.c_str());
  }
  return 0;
}

}  // namespace vbl::cli
