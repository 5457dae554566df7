/*
 * Checks that study data is woven into a verse as bracketed text at the positions it refers to,
 * and that the StudyShown flags choose which kinds appear. Both tests run the same path: a codec
 * for the verse's encoding, a VerseStudy with positions, then the finished UTF-8 string.
 */
#include "core/study/inlinestudy.h"

#include <gtest/gtest.h>

namespace vbl {
namespace {

// Positions are offsets into "For God so loved the world", with the end not included: 4 to 7 is
// "God", 11 to 16 is "loved", and 26 is the end of the verse.
VerseStudy JohnThreeSixteen() {
  VerseStudy study;
  study.headings = {"The New Birth"};
  study.words = {{4, 7, "G2316", "N-NSM"}, {11, 16, "G0025 G3588", "V-AAI-3S"}};
  study.footnotes = {{16, "Or, \xD7\x90\xD7\x94\xD7\x91"}};
  study.crossReferences = {{26, "Matt.5.18; Mark.3.28"}};
  return study;
}

// Numbers lose their padding, so G0025 prints as G25, and number and parsing share one bracket. At
// offset 16 the word's bracket comes before the note. Headings never appear inside the verse;
// StudyHeadings returns them.
TEST(InlineStudyText, PrintsWhatIsAskedForWhereItStands) {
  const std::string text = "For God so loved the world";
  const CodePage page(1252);
  const TextCodec codec(TextEncoding::kUtf8, page);
  const struct {
    StudyShown shown;
    const char* printed;
  } cases[] = {
      {{}, "For God so loved the world"},
      {{.strongs = true}, "For God[G2316] so loved[G25 G3588] the world"},
      {{.strongs = true, .morphology = true}, "For God[G2316 N-NSM] so loved[G25 G3588 V-AAI-3S] the world"},
      {{.morphology = true}, "For God[N-NSM] so loved[V-AAI-3S] the world"},
      {{.strongs = true, .footnotes = true}, "For God[G2316] so loved[G25 G3588][note: Or, \xD7\x90\xD7\x94\xD7\x91] the world"},
      {{.crossReferences = true}, "For God so loved the world[see: Matt.5.18; Mark.3.28]"},
      {{.headings = true}, "For God so loved the world"},
  };
  for (const auto& c : cases) EXPECT_EQ(InlineStudyText(text, JohnThreeSixteen(), c.shown, codec), c.printed) << c.printed;
  EXPECT_EQ(StudyHeadings(JohnThreeSixteen(), {.headings = true}), std::vector<std::string>{"The New Birth"});
  EXPECT_TRUE(StudyHeadings(JohnThreeSixteen(), {.strongs = true}).empty());
}

TEST(InlineStudyText, ReadsACodePageTextAndTakesPositionsPastItsEndAsTheEnd) {
  const std::string text = "Caf\xE9 God";  // code page 1252
  VerseStudy study;
  // Offsets count in the stored text, where the accented letter is one byte, so "God" is 5 to 8.
  // In the UTF-8 result it starts one byte later. The note at 200 lands at the end, after the
  // number.
  study.words = {{5, 8, "G2316", ""}};
  study.footnotes = {{200, "\xE2\x80\x9Cquoted\xE2\x80\x9D"}};
  const CodePage page(1252);
  const TextCodec codec(TextEncoding::kCodePage, page);
  EXPECT_EQ(InlineStudyText(text, study, {.strongs = true, .footnotes = true}, codec),
            "Caf\xC3\xA9 God[G2316][note: \xE2\x80\x9Cquoted\xE2\x80\x9D]");
}

}  // namespace
}  // namespace vbl
