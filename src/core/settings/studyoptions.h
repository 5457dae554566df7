// StudyOptions is what of a study module's layer the text windows show: each
// toggle of the Bible menu's Study submenu, and the colour the words of
// Christ take. All toggles start off, and a page then looks as it does for a
// version without the layer.
#pragma once

#include <cstdint>

namespace vbl {

struct StudyOptions {
  // A Windows colour value 0x00BBGGRR: a dark red that reads on white.
  static constexpr int32_t kDefaultWordsOfChristColour = 0x0000C0;

  bool strongsNumbers = false;
  bool morphology = false;
  bool footnotes = false;
  bool crossReferences = false;
  bool headings = false;
  bool wordsOfChrist = false;
  int32_t wordsOfChristColour = kDefaultWordsOfChristColour;

  bool AnyShown() const {
    return strongsNumbers || morphology || footnotes || crossReferences || headings || wordsOfChrist;
  }
  // Hovering and clicking a tagged word studies it while its numbers or
  // codes show.
  bool WordStudy() const { return strongsNumbers || morphology; }
  bool operator==(const StudyOptions&) const = default;
};

}  // namespace vbl
