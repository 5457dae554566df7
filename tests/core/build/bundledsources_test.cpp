// Reads the sources of the bundled data (data/sources/*.tsv) as text: every
// added word, in brackets, is parted from the words around it, so that the
// program's italics never run two words together ("allí[también]bdelio"
// reads "allítambiénbdelio"). Only a Spanish pronoun written onto its verb
// ("sáca[lo]") touches the letter before it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace vbl {
namespace {

const std::filesystem::path kSourcesDir = VBL_SOURCES_DIR;

// The code point of the UTF-8 character that starts at `i`, and its length.
char32_t CodePointAt(const std::string& s, size_t i, size_t* length) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (i + n > s.size()) n = 1;
  char32_t c = n == 1 ? lead : lead & (0x3F >> (n - 1));
  for (size_t k = 1; k < n; ++k) c = (c << 6) | (byte(i + k) & 0x3F);
  *length = n;
  return c;
}

// Letters of the scripts the sources hold: Latin, Greek, Hebrew.
bool IsLetter(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) ||
         (c >= 0x370 && c <= 0x3FF) || (c >= 0x1F00 && c <= 0x1FFF) || (c >= 0x5D0 && c <= 0x5EA);
}

// The character that ends just before `i`.
char32_t CodePointBefore(const std::string& s, size_t i) {
  size_t start = i;
  do --start;
  while (start > 0 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80);
  size_t length = 0;
  return CodePointAt(s, start, &length);
}

// Where in `text` a bracket touches a letter outside it, as short excerpts.
std::vector<std::string> TouchingBrackets(const std::string& text) {
  static const std::set<std::string> kEnclitics = {"lo", "la", "los", "las", "le", "les", "me", "te",
                                                   "nos", "os", "se", "selo", "sela", "melo", "telo"};
  std::vector<std::string> found;
  for (size_t open = text.find('['); open != std::string::npos; open = text.find('[', open + 1)) {
    const size_t close = text.find(']', open);
    if (close == std::string::npos) break;
    const std::string added = text.substr(open + 1, close - open - 1);
    const bool letterBefore = open > 0 && IsLetter(CodePointBefore(text, open));
    size_t length = 0;
    const bool letterAfter = close + 1 < text.size() && IsLetter(CodePointAt(text, close + 1, &length));
    if ((letterBefore && !kEnclitics.count(added)) || letterAfter) {
      const size_t from = open >= 12 ? open - 12 : 0;
      found.push_back(text.substr(from, close + 12 - from));
    }
  }
  return found;
}

TEST(BundledSources, AddedWordsArePartedFromTheWordsAroundThem) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kSourcesDir)) {
    if (entry.path().extension() != ".tsv") continue;
    ++files;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string line;
    std::ostringstream touching;
    int count = 0;
    for (int number = 1; std::getline(in, line); ++number) {
      for (const std::string& excerpt : TouchingBrackets(line)) {
        if (++count <= 5) touching << "\n  line " << number << ": ..." << excerpt << "...";
      }
    }
    EXPECT_EQ(count, 0) << entry.path().filename().string() << ": " << count
                        << " added words touch a letter" << touching.str();
  }
  EXPECT_GT(files, 5);
}

TEST(BundledSources, TheCheckFindsWhatItLooksFor) {
  const struct {
    const char* text;
    size_t touching;
  } cases[] = {
      {"hay allí [también] bdelio", 0},
      {"hay allí[también]bdelio", 1},
      {"hay allí [también]bdelio", 1},
      {"sáca[lo] de este lugar", 0},  // a pronoun on its verb
      {"díjo[le]Dios", 1},
      {"and [it was] so.", 0},
      {"[In] the beginning", 0},
      {"Ἡ χάρις[x]", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(TouchingBrackets(c.text).size(), c.touching) << c.text;
}

}  // namespace
}  // namespace vbl
