// vbl build comment SOURCE.tsv OUT.dat --map verses0.map --abbr A --title T
//     [--code-page 1252] [--replace C | --utf8]
#include <cstdio>

#include "cli/buildoptions.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "core/base/files.h"
#include "core/build/commentbuilder.h"
#include "core/build/outputfile.h"

namespace vbl::cli {

int BuildComment(const std::vector<std::string>& args) {
  std::set<std::string> options = kModuleOptions;
  options.insert("map");
  const Arguments arguments(args, options, kModuleFlags);
  const auto& files = arguments.Positional(
      2, "build comment SOURCE.tsv OUT.dat --map verses0.map --abbr A --title T "
         "[--code-page 1252] [--replace C | --utf8]");
  const ModuleNames names = NamesOption(arguments);
  const std::string mapFile = arguments.Required("map");
  const VerseMap map = VerseMap::FromFile(mapFile);
  const CodePage codePage(arguments.Integer("code-page", 1252));
  TextEncoder encoder = EncoderOption(arguments, codePage);
  const BuiltModule built = BuildComment(SourceLines::FromFile(files[0]), map, names, encoder);
  WriteOutputFile(files[1], built.bytes);
  std::printf("%s: %s over %s\n", files[1].c_str(), Counted(built.verseCount, "note", "notes").c_str(),
              Counted(map.VerseCount(), "verse", "verses").c_str());
  ReportReplaced(files[1], built.replacedCount, arguments);
  return 0;
}

}  // namespace vbl::cli
