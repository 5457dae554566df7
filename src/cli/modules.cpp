// vbl modules [--data DIR]: the Bible versions (slot, short name, title, map,
// first verse number, verse count) and the library books (kind, short name,
// title) of a data directory, as the catalogue lists them, in UTF-8.
#include <cstdio>

#include "cli/commands.h"
#include "cli/datadirectoryoptions.h"

namespace vbl::cli {

int Modules(const std::vector<std::string>& args) {
  const Arguments arguments(args, {"data"});
  arguments.Positional(0, "modules [--data DIR]");
  const auto data = OpenDataDirectory(arguments, VersionTables::kTexts);
  const auto utf8 = [&](const std::string& bytes) { return data->codePage.ToUtf8(bytes); };

  std::printf("Bible versions (%zu):\n", data->catalogue.Versions().size());
  std::printf("  %-4s  %-5s  %-50s  %3s  %5s  %6s\n", "slot", "abbr", "title", "map", "first",
              "verses");
  for (size_t i = 0; i < data->catalogue.Versions().size(); ++i) {
    const ModuleHeader& head = data->catalogue.Versions()[i];
    const BibleVersion* loaded = nullptr;
    int slot = -1;
    for (size_t s = 0; s < data->versions.size(); ++s) {
      if (data->versions[s]->listIndex == int(i)) {
        loaded = data->versions[s].get();
        slot = int(s);
      }
    }
    const std::string slotText = loaded ? std::to_string(slot) : "-";
    const std::string countText = loaded ? std::to_string(loaded->VerseCount()) : "not loaded";
    std::printf("  %-4s  %-5s  %-50s  %3d  %5d  %6s\n", slotText.c_str(),
                utf8(head.abbreviation).c_str(), utf8(head.title).c_str(), head.mapNumber,
                head.firstVerseNumber, countText.c_str());
  }
  std::printf("Library books (%zu):\n", data->catalogue.Library().size());
  std::printf("  %-10s  %-5s  %s\n", "kind", "abbr", "title");
  for (const ModuleHeader& head : data->catalogue.Library()) {
    std::printf("  %-10s  %-5s  %s\n", utf8(head.kindTag).c_str(), utf8(head.abbreviation).c_str(),
                utf8(head.title).c_str());
  }
  return 0;
}

}  // namespace vbl::cli
