#include "core/exchange/markexchange.h"

#include <gtest/gtest.h>

#include "core/base/error.h"
#include "support/bundledreferences.h"

namespace vbl {
namespace {

using test::BundledReferences;

MarkSet SampleMarks() {
  MarkSet marks;
  marks.SetLabel("Faith, hope", "#3366ff");
  marks.SetLabel("Amor", "#ff0000");
  VerseMark webVerse;  // the WEB's 3 John 1:15, a verse the KJV lacks
  webVerse.map = 1;
  webVerse.verse = {64, 1, 15};
  marks.Highlight(webVerse, "#ffee00");
  marks.AddLabelTo(webVerse, "Amor");
  VerseMark run;
  run.verse = {43, 3, 16};
  run.words = WordRun{3, 5};
  run.version = "KJV";
  marks.AddLabelTo(run, "Faith, hope");
  marks.AddLabelTo(run, "Amor");
  VerseMark whole;
  whole.verse = {1, 1, 1};
  marks.Highlight(whole, "#00aa00");
  return marks;
}

TEST(MarkExchange, CsvCarriesHighlightsLabelsAndWordRunsThereAndBack) {
  const BundledReferences& r = BundledReferences::Get();
  const MarkSet marks = SampleMarks();
  const std::string csv = ExportMarksCsv(marks, r.maps, r.naming, [](const VerseMark&) { return "the verse"; });
  EXPECT_TRUE(csv.starts_with("reference,text,label,colour,map,words,version\r\n3 John 1:15,the verse,,#ffee00,1,,\r\n"))
      << csv;
  const ReadMarks read = ReadMarksCsv(csv, r.maps, r.naming, "marks.csv");
  EXPECT_EQ(read.unmappable, 0);
  EXPECT_EQ(read.marks.Marks(), marks.Marks());
  // Labels come back in the order rows name them first.
  for (const MarkLabel& label : marks.Labels()) {
    ASSERT_NE(read.marks.FindLabel(label.name), nullptr) << label.name;
    EXPECT_EQ(*read.marks.FindLabel(label.name), label);
  }
  EXPECT_EQ(read.marks.Labels().size(), marks.Labels().size());
}

TEST(MarkExchange, ImportMergesIntoMarksThereAndCountsWhatItCannotPlace) {
  const BundledReferences& r = BundledReferences::Get();
  const std::string csv =
      "reference,text,label,colour\r\n"
      "Genesis 1:1,,,#00aa00\r\n"        // the same highlight: skipped
      "Genesis 1:2,,Amor,#000000\r\n"    // a label there already keeps its colour
      "3 John 1:15,,,#ffee00\r\n"        // map 0 (the KJV) ends 3 John at 14
      "Nowhere 1:1,,,#ffee00\r\n";
  MarkSet marks = SampleMarks();
  const ReadMarks read = ReadMarksCsv(csv, r.maps, r.naming, "in.csv");
  const MergeReport report = MergeMarks(marks, read, r.maps);
  EXPECT_EQ(report, (MergeReport{1, 1, 2}));
  EXPECT_EQ(marks.FindLabel("Amor")->colour, "#ff0000");
  EXPECT_EQ(marks.Marks().size(), SampleMarks().Marks().size() + 1);
}

TEST(MarkExchange, RefusesRowsItCannotRead) {
  const BundledReferences& r = BundledReferences::Get();
  for (const char* csv : {"reference,text\r\nGenesis 1:1,x\r\n", "reference,text,label,colour\r\nGenesis 1:1,,,yellow\r\n",
                          "reference,text,label,colour,map,words\r\nGenesis 1:1,,,#ffffff,0,3\r\n",
                          "reference,text,label,colour,map\r\nGenesis 1:1,,,#ffffff,one\r\n"}) {
    SCOPED_TRACE(csv);
    EXPECT_THROW(ReadMarksCsv(csv, r.maps, r.naming, "in.csv"), VblError);
  }
}

}  // namespace
}  // namespace vbl
