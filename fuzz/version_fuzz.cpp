// Feeds arbitrary bytes as a version module file and reads every verse and
// posting range that loading accepted; a UTF-8 version's verses also go
// through the search loop's normalising (into exactly the room it asks for),
// which must give the bytes of the full steps.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/error.h"
#include "core/modules/moduleheader.h"
#include "core/modules/bibleversion.h"
#include "core/search/unicodenormalise.h"
#include "scratchdir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < vbl::kModuleHeaderSize) return 0;
  static const vbl::fuzz::ScratchDir scratch;
  const std::filesystem::path& dir = scratch.Path();
  {
    std::ofstream out(dir / "fuzz.dat", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  vbl::ModuleHeader head = vbl::ParseModuleHeader(std::string_view(reinterpret_cast<const char*>(data), size));
  head.fileName = "fuzz.dat";
  vbl::BibleVersion version(head, 0);
  try {
    version.CheckFitsMap(65536, dir);  // as the loader does before loading
    version.LoadVersionTables(dir, 65536);
    for (int k = 0; k < version.VerseCount(); ++k) {
      const std::string text = version.ReadVerseText(version.FirstVerseNumber() + k);
      if (version.Encoding() != vbl::TextEncoding::kUtf8) continue;
      for (const bool exact : {false, true}) {
        std::vector<char> room(4 * text.size() + 4);
        const char* end = vbl::NormaliseUnicodeInto(room.data(), text, exact);
        if (std::string_view(room.data(), size_t(end - room.data())) !=
            " " + vbl::NormaliseUnicodeText(text, true, exact) + " ") {
          __builtin_trap();
        }
      }
    }
    for (int w = 0; w < version.WordCount(); ++w) {
      const vbl::PostingRange r = version.PostingRangeOf(w);
      if (r.end > version.Postings().size()) __builtin_trap();
    }
  } catch (const vbl::VblError&) {
  }
  return 0;
}
