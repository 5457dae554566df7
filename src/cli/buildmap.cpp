// vbl build map SOURCE.tsv OUT.map [--books OWN.tsv --order-like REF.tsv]
#include <cstdio>

#include "cli/buildoptions.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "core/build/mapbuilder.h"
#include "core/build/outputfile.h"
#include "core/maps/versemap.h"

namespace vbl::cli {

// Builds a versification map; without --books and --order-like the order passed on is a default
// BookOrder.
int BuildMap(const std::vector<std::string>& args) {
  const Arguments arguments(args, {"books", "order-like"});
  const auto& files = arguments.Positional(
      2, "build map SOURCE.tsv OUT.map [--books OWN.tsv --order-like REFERENCE.tsv]");
  const BookOrder order = BookOrderOption(arguments);
  const std::string bytes = BuildMap(SourceLines::FromFile(files[0]), order);
  WriteOutputFile(files[1], bytes);
  // Reads the map back from the same bytes that went to the file, so the printed counts are those
  // a reader of the map gets. The path only names the source here.
  const VerseMap map = VerseMap::FromBytes(bytes, files[1]);
  std::printf("%s: %s, %s\n", files[1].c_str(), Counted(map.BookCount(), "book", "books").c_str(),
              Counted(map.VerseCount(), "verse", "verses").c_str());
  return 0;
}

}  // namespace vbl::cli
