// vbl build sync SOURCE.tsv OUT.sync --map versesN.map
#include <cstdio>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "core/base/files.h"
#include "core/build/outputfile.h"
#include "core/build/syncbuilder.h"
#include "core/maps/versemap.h"

namespace vbl::cli {

int BuildSync(const std::vector<std::string>& args) {
  // The map is the one option accepted, so --utf8 or --code-page is a usage error here.
  const Arguments arguments(args, {"map"});
  const auto& files = arguments.Positional(2, "build sync SOURCE.tsv OUT.sync --map versesN.map");
  const VerseMap map = VerseMap::FromBytes(ReadWholeFile(arguments.Required("map")), arguments.Required("map"));
  const SourceLines source = SourceLines::FromFile(files[0]);
  // As the references are built before anything is written, a source that fails to build does not
  // reach the output file.
  const std::string bytes = BuildSyncReferences(source, map);
  WriteOutputFile(files[1], bytes);
  // The first count is the source's lines, the second the whole map's verses: 12 lines against a
  // map of 1000 verses report 12 of 1000.
  std::printf("%s: %s numbered differently, of %s\n", files[1].c_str(),
              Counted(int(source.Lines().size()), "verse", "verses").c_str(),
              Counted(map.VerseCount(), "verse", "verses").c_str());
  return 0;
}

}  // namespace vbl::cli
