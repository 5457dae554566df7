/*
 * Checks how study data for a verse, given at byte places in its text, becomes markup at the
 * places where the shown text has them. ShownColumns does the conversion from bytes to UTF-16
 * units, and MarkUpStudy places words, notes and runs by it, keeping just the parts whose toggles
 * are on. Additions are compared as a whole list, so their order counts as much as their places.
 * Footnote letters and the shortened form of Strong's numbers are tested on their own as well.
 */
#include "core/pages/studymarkup.h"

#include <gtest/gtest.h>

namespace vbl {
namespace {

using Kind = StudyMarkup::Kind;

StudyOptions AllShown() {
  StudyOptions options;
  options.strongsNumbers = options.morphology = options.footnotes = options.crossReferences = options.headings =
      options.wordsOfChrist = true;
  return options;
}

TEST(StudyMarkup, ColumnsSkipAddedWordBracketsAndCountUtf16Units) {
  const struct {
    const char* text;
    TextEncoding encoding;
    std::vector<int> columns;
  } cases[] = {
      {"ab", TextEncoding::kCodePage, {0, 1, 2}},
      // "[" and "]" of added words never show.
      {"a[b]c", TextEncoding::kCodePage, {0, 1, 1, 2, 2, 3}},
      // A code page byte is one character, also above 0x7F.
      {"\xE9t", TextEncoding::kCodePage, {0, 1, 2}},
      // UTF-8: a two-byte letter is one unit, a four-byte one a surrogate pair.
      {"\xCE\xB1x", TextEncoding::kUtf8, {0, 1, 1, 2}},
      {"\xF0\x9D\x90\x80y", TextEncoding::kUtf8, {0, 2, 2, 2, 2, 3}},
  };
  // There is one entry for each byte and one for the end. In "a[b]c" a bracket has the column of
  // the character after it, giving 0, 1, 1, 2, 2 and 3 at the end. The later bytes of a UTF-8
  // character already have the column after it, so a place inside a character moves to its end.
  for (const auto& c : cases) EXPECT_EQ(ShownColumns(c.text, c.encoding), c.columns) << c.text;
}

TEST(StudyMarkup, NothingShownWhileEveryToggleIsOff) {
  VerseStudy study;
  study.headings = {"The Word"};
  study.words = {{0, 2, "G26", "N-NSF"}};
  study.footnotes = {{2, "a note"}};
  study.wordsOfChrist = {{0, 2}};
  EXPECT_TRUE(MarkUpStudy("In love", TextEncoding::kCodePage, CodePage(), study, StudyOptions()).empty());
}

TEST(StudyMarkup, EachToggleShowsItsOwnPartAtTheShownPlaces) {
  // "For God so [loved] the world": loved is bytes 12..17, shown at 11..16.
  const std::string text = "For God so [loved] the world";
  VerseStudy study;
  study.headings = {"God's Love"};
  // Places are byte offsets with the end left out. The opening bracket takes one off every later
  // column and the closing one another, so 12..17 becomes 11..16 and the text's end goes from 28
  // to 26.
  study.words = {{4, 7, "G2316", "N-NSM"}, {12, 17, "G0025", "V-AAI-3S"}};
  // Byte 18 is just after the closing bracket, which takes no column, so this note lands at 16
  // together with the end of "loved".
  study.footnotes = {{18, "Or, cherished"}, {28, "Greek: kosmos"}};
  study.crossReferences = {{7, "Rom.5.8"}};
  study.wordsOfChrist = {{0, 28}};

  const StudyMarkup all = MarkUpStudy(text, TextEncoding::kCodePage, CodePage(), study, AllShown());
  EXPECT_EQ(all.headings, std::vector<std::string>{"God's Love"});
  // The third value is the word's index in study.words; a run of Christ's words has no such entry
  // and carries -1.
  EXPECT_EQ(all.taggedWords, (std::vector<StudyMarkup::Run>{{4, 7, 0}, {11, 16, 1}}));
  EXPECT_EQ(all.wordsOfChrist, (std::vector<StudyMarkup::Run>{{0, 26, -1}}));
  // By place; at one place a word's number, its code, then its notes.
  EXPECT_EQ(all.additions, (std::vector<StudyMarkup::Addition>{{7, Kind::kStrongsNumbers, "G2316", 0},
                                                               {7, Kind::kMorphology, "N-NSM", 0},
                                                               {7, Kind::kCrossReference, "\xE2\x80\xA0", 0},
                                                               {16, Kind::kStrongsNumbers, "G25", 1},
                                                               {16, Kind::kMorphology, "V-AAI-3S", 1},
                                                               {16, Kind::kFootnote, "a", 0},
                                                               {26, Kind::kFootnote, "b", 1}}));

  const struct {
    // A pointer to member lets each row of the table name the one toggle that the loop switches
    // on.
    bool StudyOptions::*toggle;
    size_t headings, additions, taggedWords, wordsOfChrist;
  } alone[] = {
      {&StudyOptions::strongsNumbers, 0, 2, 2, 0}, {&StudyOptions::morphology, 0, 2, 2, 0},
      {&StudyOptions::footnotes, 0, 2, 0, 0},      {&StudyOptions::crossReferences, 0, 1, 0, 0},
      {&StudyOptions::headings, 1, 0, 0, 0},       {&StudyOptions::wordsOfChrist, 0, 0, 0, 1},
  };
  for (const auto& a : alone) {
    StudyOptions options;
    options.*a.toggle = true;
    // Strong's numbers and morphology each tag both words even without the other, while footnotes
    // and cross references add marks but tag no word.
    const StudyMarkup markup = MarkUpStudy(text, TextEncoding::kCodePage, CodePage(), study, options);
    EXPECT_EQ(markup.headings.size(), a.headings);
    EXPECT_EQ(markup.additions.size(), a.additions);
    EXPECT_EQ(markup.taggedWords.size(), a.taggedWords);
    EXPECT_EQ(markup.wordsOfChrist.size(), a.wordsOfChrist);
  }
}

TEST(StudyMarkup, PlacesPastTheTextStopAtItsEndAndBackwardRunsAreLeftOut) {
  VerseStudy study;
  // The first word ends before it begins and is dropped, but the second keeps its index 1 in the
  // original list, so a tagged run still leads back to the right word.
  study.words = {{3, 1, "G1", ""}, {0, 2, "G2", ""}};
  study.footnotes = {{900, "late"}};
  // A run of no length is dropped too, and an end past the text is cut to 3.
  study.wordsOfChrist = {{2, 2}, {1, 500}};
  const StudyMarkup markup = MarkUpStudy("abc", TextEncoding::kCodePage, CodePage(), study, AllShown());
  EXPECT_EQ(markup.taggedWords, (std::vector<StudyMarkup::Run>{{0, 2, 1}}));
  EXPECT_EQ(markup.wordsOfChrist, (std::vector<StudyMarkup::Run>{{1, 3, -1}}));
  // One is the number G2 at the end of its word, the other the late footnote. An empty morphology
  // code adds nothing.
  ASSERT_EQ(markup.additions.size(), 2u);
  EXPECT_EQ(markup.additions[1].at, 3);
}

// A study's texts are UTF-8 in every version (a code-page version's
// footnote may quote Hebrew): they come out as they are.
TEST(StudyMarkup, CodePageNotesAndHeadingsComeOutAsUtf8) {
  VerseStudy study;
  // The literal is split because "d" and "a" are hex digits and would otherwise be read as part of
  // the \xAD escape.
  study.headings = {"Ca\xC3\xAD" "da \xD7\x90"};
  const StudyMarkup markup = MarkUpStudy("x", TextEncoding::kCodePage, CodePage(1252), study, AllShown());
  EXPECT_EQ(markup.headings, std::vector<std::string>{"Ca\xC3\xAD" "da \xD7\x90"});
}

TEST(StudyMarkup, MarkersAndNumbersAsShown) {
  // Markers count on like spreadsheet columns: 0..25 are a..z, 26..51 are aa..az, and 52 begins
  // with ba.
  const std::pair<int, const char*> markers[] = {{0, "a"}, {1, "b"}, {25, "z"}, {26, "aa"}, {27, "ab"}, {52, "ba"}};
  for (const auto& [index, marker] : markers) EXPECT_EQ(FootnoteMarker(index), marker) << index;
  EXPECT_EQ(ShownStrongsNumbers("G3588 G0026"), "G3588 G26");
  // The letter is made a capital, leading zeros go and two blanks become one; an entry that is not
  // a letter with digits stays as it is.
  EXPECT_EQ(ShownStrongsNumbers("h0430  strong:x"), "H430 strong:x");
  EXPECT_EQ(ShownStrongsNumbers(""), "");
}

}  // namespace
}  // namespace vbl
