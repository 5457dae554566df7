#include "core/marks/markset.h"

#include <gtest/gtest.h>

#include "core/base/error.h"
#include "core/maps/versemaps.h"

namespace vbl {
namespace {

// Map 0 numbers the verses as the KJV, map 1 as the WEB (NRSVA), whose
// 3 John has a verse 15 that the KJV's last verse 14 holds.
const VerseMaps& BundledMaps() {
  static const VerseMaps maps = LoadVerseMaps(VBL_BUNDLED_DATA_DIR);
  return maps;
}

constexpr int kKjvMap = 0, kWebMap = 1;
constexpr uint8_t kKjvThirdJohn = 64;

VerseMark WholeVerse(int map, VerseRef verse) {
  VerseMark mark;
  mark.map = map;
  mark.verse = verse;
  return mark;
}

// The WEB's reference of KJV 3 John 1:`verse`, moved on by `ahead` verses.
VerseRef WebThirdJohn(int verse, int ahead = 0) {
  const VerseMaps& maps = BundledMaps();
  const int kjv = maps.Map(kKjvMap).VerseNumberOf(kKjvThirdJohn, 1, verse);
  return maps.Map(kWebMap).VerseRefAt(maps.ConvertVerse(kKjvMap, kWebMap, kjv) + ahead);
}

TEST(MarkSet, MarksMoveAcrossVersificationsAsTheVerseMapsMoveVerses) {
  const VerseMaps& maps = BundledMaps();
  const VerseRef web14 = WebThirdJohn(14), web15 = WebThirdJohn(14, 1);
  ASSERT_EQ(web15.verse, 15);
  ASSERT_EQ(web15.chapter, 1);
  const int kjv13 = maps.Map(kKjvMap).VerseNumberOf(kKjvThirdJohn, 1, 13);
  const int kjv14 = maps.Map(kKjvMap).VerseNumberOf(kKjvThirdJohn, 1, 14);

  struct Case {
    const char* what;
    VerseMark mark;
    int map;
    int expected;
  };
  const int webOf14 = maps.Map(kWebMap).VerseNumberOf(web14.book, 1, 14);
  const Case cases[] = {
      {"WEB 1:15, which the KJV lacks, on KJV 1:14", WholeVerse(kWebMap, web15), kKjvMap, kjv14},
      {"WEB 1:14 on KJV 1:14", WholeVerse(kWebMap, web14), kKjvMap, kjv14},
      {"KJV 1:14 on WEB 1:14", WholeVerse(kKjvMap, {kKjvThirdJohn, 1, 14}), kWebMap, webOf14},
      {"KJV 1:13 stays 1:13 in its own map", WholeVerse(kKjvMap, {kKjvThirdJohn, 1, 13}), kKjvMap, kjv13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MarkSet marks;
    marks.Highlight(c.mark, "#ffee00");
    const std::vector<PlacedMark> placed = marks.MarksIn(maps, c.map);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].verse, c.expected);
  }
}

TEST(MarkSet, MarksOfVersesTheDataLacksAreLeftOutNotMoved) {
  MarkSet marks;
  marks.Highlight(WholeVerse(kKjvMap, {kKjvThirdJohn, 1, 15}), "#ffee00");  // the KJV ends at 14
  marks.Highlight(WholeVerse(7, {1, 1, 1}), "#ffee00");                    // no map 7
  EXPECT_TRUE(marks.MarksIn(BundledMaps(), kKjvMap).empty());
}

TEST(MarkSet, ALabelListsItsVersesInBibleOrderWhateverTheOrderTheyWereMade) {
  const VerseMaps& maps = BundledMaps();
  MarkSet marks;
  marks.SetLabel("Faith", "#3366ff");
  marks.SetLabel("Hope", "#33aa33");
  VerseMark romansRun = WholeVerse(kKjvMap, {45, 1, 17});
  romansRun.words = WordRun{4, 6};
  romansRun.version = "KJV";
  VerseMark romansStart = romansRun;
  romansStart.words = WordRun{0, 1};
  marks.AddLabelTo(WholeVerse(kWebMap, WebThirdJohn(14, 1)), "Faith");  // made first, last in the Bible
  marks.AddLabelTo(romansRun, "Faith");
  marks.AddLabelTo(WholeVerse(kKjvMap, {1, 15, 6}), "Faith");
  marks.AddLabelTo(WholeVerse(kKjvMap, {2, 1, 1}), "Hope");
  marks.AddLabelTo(romansStart, "Faith");

  std::vector<VerseRef> order;
  std::vector<int> firstWords;
  for (const PlacedMark& p : marks.MarksWithLabel(maps, "Faith")) {
    order.push_back(maps.Map(0).VerseRefAt(p.verse));
    firstWords.push_back(p.mark->words ? p.mark->words->first : -1);
  }
  const std::vector<VerseRef> expected = {{1, 15, 6}, {45, 1, 17}, {45, 1, 17}, {kKjvThirdJohn, 1, 14}};
  EXPECT_EQ(order, expected);
  EXPECT_EQ(firstWords, (std::vector<int>{-1, 0, 4, -1}));
}

TEST(MarkSet, AMarkLeftWithNeitherLabelNorColourGoes) {
  MarkSet marks;
  marks.SetLabel("Faith", "#3366ff");
  const VerseMark place = WholeVerse(kKjvMap, {1, 1, 1});
  marks.Highlight(place, "#ffee00");
  marks.AddLabelTo(place, "Faith");
  ASSERT_EQ(marks.Marks().size(), 1u);
  EXPECT_EQ(marks.PaintColour(marks.Marks()[0]), "#ffee00");
  marks.Highlight(place, "");
  ASSERT_EQ(marks.Marks().size(), 1u);
  EXPECT_EQ(marks.PaintColour(marks.Marks()[0]), "#3366ff") << "a label's colour shows without a highlight";
  marks.RemoveLabel("Faith");
  EXPECT_TRUE(marks.Empty());
}

TEST(MarkSet, RefusesColoursAndLabelsItCannotKeep) {
  MarkSet marks;
  EXPECT_THROW(marks.SetLabel("", "#000000"), VblError);
  for (const char* colour : {"red", "#12345", "#1234567", "#12345g", "123456#"}) {
    SCOPED_TRACE(colour);
    EXPECT_THROW(marks.SetLabel("x", colour), VblError);
    EXPECT_THROW(marks.Highlight(WholeVerse(0, {1, 1, 1}), colour), VblError);
  }
  EXPECT_THROW(marks.AddLabelTo(WholeVerse(0, {1, 1, 1}), "nobody made me"), VblError);
  EXPECT_THROW(marks.Highlight(WholeVerse(0, {1, 0, 1}), "#000000"), VblError);
  EXPECT_TRUE(marks.Empty());
}

TEST(MarkSet, MergeAddsWhatIsMissingAndNeverChangesWhatIsThere) {
  const VerseMaps& maps = BundledMaps();
  MarkSet mine;
  mine.SetLabel("Faith", "#3366ff");
  mine.Highlight(WholeVerse(0, {1, 1, 1}), "#ffee00");
  mine.AddLabelTo(WholeVerse(0, {1, 1, 2}), "Faith");

  MarkSet theirs;
  theirs.SetLabel("Faith", "#000000");  // same name, other colour: ours stays
  theirs.SetLabel("Love", "#ff0000");
  theirs.Highlight(WholeVerse(0, {1, 1, 1}), "#00ff00");  // ours has a colour: skipped
  theirs.AddLabelTo(WholeVerse(0, {1, 1, 2}), "Faith");   // already so: skipped
  theirs.AddLabelTo(WholeVerse(0, {1, 1, 1}), "Love");    // gains a label: added
  theirs.Highlight(WholeVerse(0, {1, 1, 3}), "#00ff00");  // new: added
  theirs.Highlight(WholeVerse(0, {1, 99, 1}), "#00ff00");  // Genesis has 50 chapters
  theirs.Highlight(WholeVerse(9, {1, 1, 1}), "#00ff00");   // no such map

  const MarkSet before = mine;
  const MergeReport report = mine.Merge(theirs, maps);
  EXPECT_EQ(report, (MergeReport{2, 1, 2}));
  EXPECT_EQ(mine.FindLabel("Faith")->colour, "#3366ff");
  ASSERT_NE(mine.FindLabel("Love"), nullptr);
  EXPECT_EQ(mine.Marks()[0].colour, "#ffee00");
  EXPECT_EQ(mine.Marks()[0].labels, std::vector<std::string>{"Love"});
  EXPECT_EQ(mine.Marks().size(), 3u);

  const MergeReport again = mine.Merge(theirs, maps);
  EXPECT_EQ(again.added, 0) << "a second merge of the same marks adds nothing";
  EXPECT_NE(mine, before);
}

}  // namespace
}  // namespace vbl
