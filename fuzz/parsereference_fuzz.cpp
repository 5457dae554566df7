// Input: byte 0 is the caret, the rest the text. Book names come from a
// language file written once to a temporary directory.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "core/base/codepage.h"
#include "core/lang/languagefile.h"
#include "core/lang/languages.h"
#include "core/maps/versemap.h"
#include "core/refs/parsereference.h"

namespace {

// The map, code page and book names that all inputs share. It is built once, since the constructor
// writes and scans files, and is then used as const.
struct World {
  vbl::CodePage codePage;
  vbl::VerseMap map0;
  vbl::Languages languages;

  World() {
    std::string map;
    // Book b gets 3b chapters and chapter c gets 4 + c verses, so book 1 has 5 + 6 + 7 = 18
    // verses. The uneven sizes make chapter and verse limits differ from place to place.
    for (int book = 1; book <= 5; ++book) {
      for (int chapter = 1; chapter <= book * 3; ++chapter) {
        for (int verse = 1; verse <= 4 + chapter; ++verse) {
          map += {char(book), char(chapter), char(verse)};
        }
      }
    }
    map0 = vbl::VerseMap::FromBytes(map, "verses0.map");
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("vbl-parsereference-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "english.lng", std::ios::binary)
        << vbl::LanguageFileBytes({"English",
                                   {"Gen", "Ex", "1 Kings", "2 Kings", "Jn"},
                                   {"Genesis", "Exodus", "1 Kings", "2 Kings", "John"},
                                   {}});
    std::ofstream(dir / "names.rcg", std::ios::binary)
        << vbl::RecognitionFileBytes({"Genesis", "Exodus", "Kings", "", "John"});
    std::vector<vbl::VblError> dropped;
    languages.ScanLanguages(dir, codePage, "English", dropped);
    languages.LoadRecognitionLists(dropped);
    // The directory may go only after both loading steps above have run.
    std::filesystem::remove_all(dir);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const World world;
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  // Byte 0 gives -8 and byte 255 gives 247, so the caret can also lie far beyond a short text.
  const int caret = int(data[0]) - 8;  // also a few positions before the text
  const int v = vbl::ParseReference(text, caret, int(size) * 7, world.map0, world.languages,
                                    world.codePage);
  // Whatever the text and caret, the result must be a verse number within the map. No exception is
  // caught, so a throw also fails the run.
  if (v < 0 || v > world.map0.LastVerseNumber()) __builtin_trap();
  return 0;
}
