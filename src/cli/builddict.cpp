// vbl build dict SOURCE.tsv OUT.dat --abbr A --title T [--code-page 1252]
//     [--replace C]
#include <cstdio>

#include "cli/buildoptions.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "core/build/dictbuilder.h"
#include "core/build/outputfile.h"

namespace vbl::cli {

int BuildDict(const std::vector<std::string>& args) {
  const Arguments arguments(args, kModuleOptions, kModuleFlags);
  // The check of the positional arguments comes first, so --help gives the usage even when --abbr
  // or --title is missing.
  const auto& files = arguments.Positional(
      2, "build dict SOURCE.tsv OUT.dat --abbr A --title T [--code-page 1252] [--replace C | --utf8]");
  const ModuleNames names = NamesOption(arguments);
  const CodePage codePage(arguments.Integer("code-page", 1252));
  TextEncoder encoder = EncoderOption(arguments, codePage);
  // The module is built whole in memory before the output is written, so an error thrown while
  // reading or encoding the source leaves OUT untouched by this command.
  const BuiltDictionary built = BuildDict(SourceLines::FromFile(files[0]), names, encoder);
  WriteOutputFile(files[1], built.module.bytes);
  std::printf("%s: %s\n", files[1].c_str(), Counted(built.module.verseCount, "topic", "topics").c_str());
  // Repeated topic names are no error: the module is already written by now, and the exit code
  // stays 0.
  if (built.repeatedTopics > 0) {
    std::printf("%s: %s more than once; a look-up finds the first\n", files[1].c_str(),
                Counted(built.repeatedTopics, "topic name occurs", "topic names occur").c_str());
  }
  ReportReplaced(files[1], built.module.replacedCount, arguments);
  return 0;
}

}  // namespace vbl::cli
