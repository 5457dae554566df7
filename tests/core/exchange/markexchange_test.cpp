/*
 * Writes a set of marks as CSV and as Markdown, reads it back and compares, then feeds both
 * readers input written by hand or broken. SampleMarks supplies the cases that are hard to carry:
 * a verse from another map, a run of words, and a label with a comma in its name. Verses that
 * cannot be placed are counted and the rest is kept, whereas an item that cannot be read refuses
 * the whole text.
 */
#include "core/exchange/markexchange.h"

#include <gtest/gtest.h>

#include "core/base/error.h"
#include "support/bundledreferences.h"

namespace vbl {
namespace {

using test::BundledReferences;

MarkSet SampleMarks() {
  MarkSet marks;
  // The labels get their colours before any mark uses them. Faith comes first here although the
  // rows of the CSV name Amor first, so the order of labels differs after a CSV round trip.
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
  // A highlight is a row with an empty label and its own colour; the labels of the same verse
  // follow in rows of their own.
  EXPECT_TRUE(csv.starts_with("reference,text,label,colour,map,words,version\r\n3 John 1:15,the verse,,#ffee00,1,,\r\n"))
      << csv;
  const ReadMarks read = ReadMarksCsv(csv, r.maps, r.naming, "marks.csv");
  EXPECT_EQ(read.unmappable, 0);
  EXPECT_EQ(read.marks.Marks(), marks.Marks());
  // Labels come back in the order rows name them first.
  for (const MarkLabel& label : marks.Labels()) {
    // Looked up by name because the order may differ; the count below then rules out extra labels.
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
  // Genesis 1:2 is added, the highlight on Genesis 1:1 is there already, and two rows have no
  // place. Without a map column a row belongs to map 0, where 3 John 1:15 does not exist.
  EXPECT_EQ(report, (MergeReport{1, 1, 2}));
  EXPECT_EQ(marks.FindLabel("Amor")->colour, "#ff0000");
  EXPECT_EQ(marks.Marks().size(), SampleMarks().Marks().size() + 1);
}

TEST(MarkExchange, RefusesRowsItCannotRead) {
  const BundledReferences& r = BundledReferences::Get();
  // In turn: no label and colour columns, a colour by name, a single number where words needs a
  // run, and a map that is no number.
  for (const char* csv : {"reference,text\r\nGenesis 1:1,x\r\n", "reference,text,label,colour\r\nGenesis 1:1,,,yellow\r\n",
                          "reference,text,label,colour,map,words\r\nGenesis 1:1,,,#ffffff,0,3\r\n",
                          "reference,text,label,colour,map\r\nGenesis 1:1,,,#ffffff,one\r\n"}) {
    SCOPED_TRACE(csv);
    EXPECT_THROW(ReadMarksCsv(csv, r.maps, r.naming, "in.csv"), VblError);
  }
}

TEST(MarkExchange, MarkdownCarriesHighlightsLabelsAndWordRunsThereAndBack) {
  const BundledReferences& r = BundledReferences::Get();
  MarkSet marks = SampleMarks();
  marks.SetLabel("Line\nbreak \\ and slash", "#123456");
  VerseMark jude;
  jude.verse = {65, 1, 3};
  marks.AddLabelTo(jude, "Line\nbreak \\ and slash");
  // The verse text contains a line break too, but it is only quoted for the reader: it comes out
  // as a space and is not read back.
  const std::string md = ExportMarksMarkdown(marks, r.maps, r.naming, [](const VerseMark&) { return "the\nverse"; });
  EXPECT_NE(md.find("\n## 3 John 1:15\n\n- highlight #ffee00\n- label Amor\n- map 1\n\n> the verse\n"), std::string::npos)
      << md;
  EXPECT_NE(md.find("- words 3-5 KJV\n"), std::string::npos) << md;
  EXPECT_NE(md.find("- label #123456 Line\\nbreak \\\\ and slash\n"), std::string::npos) << md;
  std::string crlf;  // as an editor on another system may save it
  for (const char c : md) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  for (const std::string& form : {md, crlf}) {
    const ReadMarks read = ReadMarksMarkdown(form, r.maps, r.naming, "marks.md");
    EXPECT_EQ(read.unmappable, 0);
    // The whole sets can be compared, order of labels included, because Markdown lists the labels
    // with their colours apart from the marks.
    EXPECT_EQ(read.marks, marks);
  }
}

TEST(MarkExchange, MarkdownWrittenByHandIsReadAndWhatCannotBePlacedCounted) {
  const BundledReferences& r = BundledReferences::Get();
  const std::string md =
      "# My marks\n\nSome words of my own.\n\n"
      "## John 3:16\n\n- label Faith\n- highlight #AABBCC\n\n"
      "## Nowhere 1:1\n\n- highlight #ffee00\n\n"
      "## Genesis 1:1\n\nno items: nothing to mark\n";
  const ReadMarks read = ReadMarksMarkdown(md, r.maps, r.naming, "mine.md");
  // Counts the heading Nowhere 1:1. Free text is passed over, and Genesis 1:1, having no items,
  // makes no mark.
  EXPECT_EQ(read.unmappable, 1);
  ASSERT_EQ(read.marks.Marks().size(), 1u);
  EXPECT_EQ(read.marks.Marks()[0].verse, (VerseRef{43, 3, 16}));
  // The colour keeps its capital letters as written.
  EXPECT_EQ(read.marks.Marks()[0].colour, "#AABBCC");
  ASSERT_NE(read.marks.FindLabel("Faith"), nullptr);
  // The text gives Faith no colour, so the reader has to supply a valid one.
  EXPECT_TRUE(IsMarkColour(read.marks.FindLabel("Faith")->colour));
}

TEST(MarkExchange, RefusesMarkdownItemsItCannotReadNamingTheLine) {
  const BundledReferences& r = BundledReferences::Get();
  // Lines count from 1 and include empty ones. Before the first verse heading a label item needs
  // both a colour and a name; below a heading it needs a name. The last case fails as a whole
  // text, so its message speaks of UTF-8 and not of a line.
  const struct {
    const char* md;
    const char* line;
  } cases[] = {
      {"# M\n\n## John 3:16\n\n- highlight yellow\n", "line 5"},
      {"# M\n\n## John 3:16\n\n- words 3\n", "line 5"},
      {"# M\n\n## John 3:16\n- map one\n", "line 4"},
      {"# M\n- label red Faith\n", "line 2"},
      {"# M\n- label #ff0000\n", "line 2"},
      {"# M\n## John 3:16\n- label \n", "line 3"},
      {"# M\n## John 3:16\n- highlight #ff0000\n\xff\n", "UTF-8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.md);
    try {
      ReadMarksMarkdown(c.md, r.maps, r.naming, "in.md");
      ADD_FAILURE() << "read";
    } catch (const VblError& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::kCorruption);
      EXPECT_NE(std::string(e.what()).find(c.line), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace vbl
