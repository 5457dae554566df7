// vbl build bible SOURCE.tsv OUT.dat --map versesN.map --abbr A --title T
//     [--map-number N] [--code-page 1252] [--replace C | --utf8]
//     [--books OWN.tsv --order-like REF.tsv] [--study STUDY.tsv]
//
// --study adds a study layer from a study table (core/build/studytable.h):
// its books numbered as the map numbers them, its positions in the source's
// UTF-8 texts. The module is byte for byte the one without it but for the
// header's pointer and the layer after the last verse text.
#include <cstdio>

#include "cli/buildoptions.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "core/base/files.h"
#include "core/build/biblebuilder.h"
#include "core/build/outputfile.h"
#include "core/build/studytable.h"

namespace vbl::cli {

int BuildBible(const std::vector<std::string>& args) {
  std::set<std::string> names = kModuleOptions;
  names.insert({"map", "map-number", "books", "order-like", "study"});
  const Arguments arguments(args, names, kModuleFlags);
  const auto& files = arguments.Positional(
      2, "build bible SOURCE.tsv OUT.dat --map versesN.map --abbr A --title T [--map-number N] "
         "[--code-page 1252] [--replace C | --utf8] [--books OWN.tsv --order-like REFERENCE.tsv] "
         "[--study STUDY.tsv]");
  const std::string mapFile = arguments.Required("map");
  const std::optional<int> numberOfFile = MapNumberOfFile(mapFile);
  if (!numberOfFile && !arguments.Value("map-number")) {
    throw UsageError("--map-number is needed for a map not named verses<N>.map");
  }
  BibleOptions bible;
  bible.names = NamesOption(arguments);
  bible.mapNumber = arguments.Integer("map-number", numberOfFile.value_or(0));
  bible.order = BookOrderOption(arguments);
  const VerseMap map = VerseMap::FromFile(mapFile);
  if (const auto study = arguments.Value("study")) bible.studies = ReadStudyTable(SourceLines::FromFile(*study), map);
  const CodePage codePage(arguments.Integer("code-page", 1252));
  TextEncoder encoder = EncoderOption(arguments, codePage);

  const BuiltModule built = BuildBible(SourceLines::FromFile(files[0]), map, bible, encoder);
  WriteOutputFile(files[1], built.bytes);
  std::printf("%s: %s from verse number %d of map %d, %s, %s\n", files[1].c_str(),
              Counted(built.verseCount, "verse", "verses").c_str(), built.firstVerseNumber,
              bible.mapNumber, Counted(built.wordCount, "word", "words").c_str(),
              Counted(built.postingCount, "posting", "postings").c_str());
  ReportReplaced(files[1], built.replacedCount, arguments);
  return 0;
}

}  // namespace vbl::cli
