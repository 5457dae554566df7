// vbl build comment SOURCE.tsv OUT.dat --map verses0.map --abbr A --title T
//     [--code-page 1252] [--replace C | --utf8] [--ranges-from-headings]
// --ranges-from-headings also writes the ranges file beside OUT (OUT's name
// with .cov): the verses each note covers, from its "Verses A-B" headings.
#include <cstdio>

#include "cli/buildoptions.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "core/base/files.h"
#include "core/build/commentbuilder.h"
#include "core/build/outputfile.h"
#include "core/notes/noteranges.h"

namespace vbl::cli {

int BuildComment(const std::vector<std::string>& args) {
  std::set<std::string> options = kModuleOptions;
  options.insert("map");
  std::set<std::string> flags = kModuleFlags;
  flags.insert("ranges-from-headings");
  const Arguments arguments(args, options, flags);
  const auto& files = arguments.Positional(
      2, "build comment SOURCE.tsv OUT.dat --map verses0.map --abbr A --title T "
         "[--code-page 1252] [--replace C | --utf8] [--ranges-from-headings]");
  const ModuleNames names = NamesOption(arguments);
  const std::string mapFile = arguments.Required("map");
  const VerseMap map = VerseMap::FromFile(mapFile);
  const CodePage codePage(arguments.Integer("code-page", 1252));
  TextEncoder encoder = EncoderOption(arguments, codePage);
  const SourceLines source = SourceLines::FromFile(files[0]);
  const BuiltModule built = BuildComment(source, map, names, encoder);
  if (arguments.Flag("ranges-from-headings")) {
    const std::vector<NoteRanges::Range> ranges = RangesOfHeadings(source, map);
    WriteOutputFile(NoteRanges::FileOf(files[1]), NoteRanges::Format(ranges));
    std::printf("%s: %s\n", NoteRanges::FileOf(files[1]).c_str(), Counted(int(ranges.size()), "range", "ranges").c_str());
  }
  WriteOutputFile(files[1], built.bytes);
  std::printf("%s: %s over %s\n", files[1].c_str(), Counted(built.verseCount, "note", "notes").c_str(),
              Counted(map.VerseCount(), "verse", "verses").c_str());
  ReportReplaced(files[1], built.replacedCount, arguments);
  return 0;
}

}  // namespace vbl::cli
