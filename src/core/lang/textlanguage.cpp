/*
 * Counts letters by script and, in the same pass, words that stand in short lists for eight
 * languages. The script decides first: one holding more than half of the letters is the answer.
 * Otherwise the word counts choose, and a weak best count gives the empty string. Counts run over
 * all texts together, but a word ends with its text.
 */
#include "core/lang/textlanguage.h"

#include <array>
#include <cctype>
#include <map>
#include <string_view>

namespace vbl {
namespace {

struct Script {
  const char* language;
  char32_t first;
  char32_t last;
};
constexpr std::array<Script, 6> kScripts = {{{"el", 0x0370, 0x03FF},
                                             {"el", 0x1F00, 0x1FFF},
                                             {"he", 0x0590, 0x05FF},
                                             {"ru", 0x0400, 0x04FF},
                                             {"ar", 0x0600, 0x06FF},
                                             {"zh", 0x4E00, 0x9FFF}}};

// The commonest short words of each language written in Latin letters,
// lower case, as UTF-8.
struct Words {
  const char* language;
  std::array<std::string_view, 12> words;
};
constexpr std::array<Words, 8> kWords = {{
    {"en", {"the", "and", "of", "to", "that", "in", "he", "shall", "unto", "his", "is", "for"}},
    {"es", {"el", "la", "de", "que", "y", "los", "las", "en", "su", "por", "con", "se"}},
    {"de", {"und", "der", "die", "das", "zu", "nicht", "er", "sie", "den", "ist", "mit", "ein"}},
    {"fr", {"et", "le", "les", "des", "il", "qui", "que", "ne", "pas", "du", "au", "est"}},
    {"pt", {"e", "o", "os", "do", "da", "que", "em", "não", "um", "seu", "para", "ao"}},
    {"it", {"e", "di", "il", "che", "non", "per", "del", "della", "si", "un", "gli", "sono"}},
    {"nl", {"en", "de", "het", "van", "dat", "die", "niet", "een", "hij", "zij", "met", "zijn"}},
    {"la", {"et", "in", "est", "non", "ad", "qui", "quod", "cum", "ut", "eius", "sunt", "enim"}},
}};

// Decodes one UTF-8 character at `i` and steps past it; a bad byte reads as itself.
char32_t NextCharacter(const std::string& text, size_t& i) {
  const auto byte = static_cast<unsigned char>(text[i++]);
  if (byte < 0x80) return byte;
  // The lead byte tells how many bytes follow, and the mask drops its length bits. For 0xCE 0xB1,
  // 0xCE & 0x1F is 0x0E, and the loop makes it 0x3B1, in the first Greek range.
  int more = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
  char32_t c = byte & (0x3F >> more);
  for (; more > 0 && i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80; --more) {
    c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  return c;
}

}  // namespace

std::string GuessTextLanguage(const std::vector<std::string>& texts) {
  std::map<std::string, int> scriptCounts;
  int letters = 0;
  std::map<std::string, int> wordCounts;
  int wordTotal = 0;
  for (const std::string& text : texts) {
    std::string word;
    const auto endWord = [&] {
      if (word.empty()) return;
      ++wordTotal;
      // A word may stand in several lists and counts for each: "que" adds one to "es", "fr" and
      // "pt".
      for (const Words& language : kWords) {
        for (std::string_view w : language.words) {
          if (w == word) ++wordCounts[language.language];
        }
      }
      word.clear();
    };
    for (size_t i = 0; i < text.size();) {
      const size_t start = i;
      const char32_t c = NextCharacter(text, i);
      bool inScript = false;
      for (const Script& script : kScripts) {
        if (c >= script.first && c <= script.last) {
          ++scriptCounts[script.language];
          inScript = true;
        }
      }
      // Characters from 0x80 up count as letters, which keeps "não" one word.
      const bool letter = inScript || c >= 0x80 || std::isalpha(static_cast<int>(c));
      if (letter) ++letters;
      if (!letter) {
        endWord();
      } else if (c < 0x80) {
        word += char(std::tolower(static_cast<int>(c)));
      } else {
        word.append(text, start, i - start);
      }
    }
    // The last word may have no character after it to end it.
    endWord();
  }
  for (const auto& [language, count] : scriptCounts) {
    // The ranges do not overlap, so at most one language can pass: 60 of 100 letters is enough, 50
    // is not.
    if (count * 2 > letters) return language;
  }
  std::string best;
  int bestCount = 0;
  for (const auto& [language, count] : wordCounts) {
    // On a tie the code first in map order stays, "es" before "pt". The best must also reach a
    // tenth of all words: 3 of 30 passes, 3 of 31 does not.
    if (count > bestCount) {
      best = language;
      bestCount = count;
    }
  }
  // Too few of the short words is no sign of any language.
  return bestCount * 10 >= wordTotal && bestCount > 0 ? best : std::string();
}

}  // namespace vbl
