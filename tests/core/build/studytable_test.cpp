/*
 * Takes a Bible's study data through its two forms: the tab-separated table, and the layer that is
 * built into a module. The first test writes a table and reads it back; the second feeds bad lines
 * and checks the error text. The last one carries a table all the way, from ReadStudyTable through
 * BuildBible to a loaded version, and compares the result with a module built without it. All of
 * them use one small map, so a verse can be missing from the map or only from the Bible's source,
 * and the two are refused at different steps.
 */
#include "core/build/studytable.h"

#include <gtest/gtest.h>

#include "core/base/error.h"
#include "core/base/files.h"
#include "core/build/mapbuilder.h"
#include "core/build/biblebuilder.h"
#include "support/fixturewriter.h"
#include "support/studyversion.h"

namespace vbl {
namespace {

// Book 1 with two chapters of 3 verses, book 2 with one of 2.
VerseMap SmallStudyMap() { return VerseMap::FromBytes(test::MapBytes({{3, 3}, {2}}), "t.map"); }

// The name given here is what the error messages begin with, and the refusal test looks for it.
SourceLines Table(const std::string& text) { return SourceLines(text, "study.tsv"); }

TEST(StudyTable, ReadsBackWhatItWrote) {
  const VerseMap map = SmallStudyMap();
  VerseStudies studies;
  const int john = map.VerseNumberOf(1, 2, 3), last = map.VerseNumberOf(2, 1, 2);
  studies[john].headings = {"The New Birth"};
  // The second word leaves its fourth value empty but has a fifth. The table must keep the empty
  // field, seen below as two tabs in a row, or the last value would slide into the wrong column.
  studies[john].words = {{4, 7, "G2316", "N-NSM"}, {11, 16, "G25", "", "\xE1\xBC\x80\xCE\xB3\xCE\xB1\xCF\x80\xCE\xAC\xCF\x89"}};
  studies[john].footnotes = {{26, "Or, \xD7\x90\xD7\x94\xD7\x91 only"}};
  studies[last].crossReferences = {{14, "Matt.5.18; Mark.3.28"}};
  studies[last].wordsOfChrist = {{0, 28}};
  const std::string table = WriteStudyTable(studies, map);
  EXPECT_NE(table.find("1\t2\t3\tw\t11\t16\tG25\t\t\xE1\xBC\x80"), std::string::npos) << table;
  EXPECT_EQ(ReadStudyTable(Table(table), map), studies);
}

TEST(StudyTable, RefusesWhatItCannotPlaceNamingTheLine) {
  const VerseMap map = SmallStudyMap();
  const struct {
    const char* line;
    const char* reason;
  } cases[] = {
      {"1\t1\t4\th\tBeyond", "line 2: verse 1 1:4 is not in the map"},
      {"1\t1\t1\tq\t0", "line 2: unknown kind \"q\""},
      {"1\t1\t1\tw\t5\t3\tG1\t", "line 2: the word ends before it starts"},
      {"1\t1\t1\tw\t3\t5\tG1", "line 2: a word has 8 or 9 fields"},
      {"1\t1\t1\tn\tx\tnote", "line 2"},
      {"1\t1\t1\tj\t9\t2", "line 2: the words of Christ end before they start"},
      {"1\t1\t1\tw\t0\t70000\tG1\t", "line 2"},
  };
  for (const auto& c : cases) {
    try {
      ReadStudyTable(Table(std::string("1\t1\t1\th\tFine\n") + c.line + "\n"), map);
      ADD_FAILURE() << c.line;
    } catch (const VblError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("study.tsv: ") + c.reason), std::string::npos)
          << c.line << ": " << e.what();
    }
  }
}

// A code-page module keeps its verse texts byte for byte; the study's
// positions move with the bytes before them, its texts stay UTF-8.
TEST(StudyTable, ACodePageBibleTakesItsStudyAtTheSameCharacters) {
  const VerseMap map = SmallStudyMap();
  // The accented letter takes two bytes in UTF-8 and one in the code page. So "loved" lies at 6 to
  // 11 in the source but at 5 to 10 in the module, and the footnote at 11 moves to 10, the end of
  // the text.
  const std::string source = "1\t1\t1\tCaf\xC3\xA9 loved\n1\t1\t2\tamen\n";
  const CodePage page(1252);
  BibleOptions options;
  options.names = {"TST", "Test Bible"};
  TextEncoder plainEncoder(page, std::nullopt);
  const BuiltModule plain = BuildBible(SourceLines(source, "bible.tsv"), map, options, plainEncoder);
  options.studies = ReadStudyTable(Table("1\t1\t1\tw\t6\t11\tG25\tV-AAI-3S\n1\t1\t1\tn\t11\t\xD7\x90 Hebrew\n"), map);
  TextEncoder encoder(page, std::nullopt);
  const BuiltModule built = BuildBible(SourceLines(source, "bible.tsv"), map, options, encoder);
  ASSERT_GT(built.bytes.size(), plain.bytes.size());
  // The layer follows the plain module's bytes, and only its offset in the header differs. With
  // that set back to 0, the two must be equal.
  std::string pointerCleared = built.bytes.substr(0, plain.bytes.size());
  WriteLE32(pointerCleared, kStudyLayerOffsetInHeader, 0);
  EXPECT_EQ(pointerCleared, plain.bytes);

  test::StudyVersion loaded(built.bytes);
  const int first = map.VerseNumberOf(1, 1, 1);
  const std::string text = loaded.version->ReadVerseText(first);
  const VerseStudy study = loaded.version->ReadVerseStudy(first);
  ASSERT_EQ(study.words.size(), 1u);
  EXPECT_EQ(text.substr(study.words[0].start, study.words[0].end - study.words[0].start), "loved");
  ASSERT_EQ(study.footnotes.size(), 1u);
  EXPECT_EQ(study.footnotes[0].at, text.size());
  EXPECT_EQ(study.footnotes[0].text, "\xD7\x90 Hebrew");

  // A study past its verse's text, or of a verse the source lacks, is refused.
  for (const char* bad : {"1\t1\t1\tw\t6\t40\tG25\t\n", "1\t1\t3\th\tNone\n"}) {
    // Both tables must be read without error, as this line stands outside EXPECT_THROW; the
    // refusal has to come from BuildBible. Verse 1:3 is in the map but not in the source, and 40
    // lies beyond the 11 bytes of verse 1:1.
    options.studies = ReadStudyTable(Table(bad), map);
    TextEncoder again(page, std::nullopt);
    EXPECT_THROW(BuildBible(SourceLines(source, "bible.tsv"), map, options, again), VblError) << bad;
  }
}

}  // namespace
}  // namespace vbl
