/*
 * Exercises the size limits on rich text documents and notes: text over a bound is cut and marked,
 * text exactly at it stays. Oversized documents are read and bounded inside a bounded run, which
 * hands the broken bounds back as report text; the other tests call the bounding functions
 * directly. Expected sizes follow the limit constants, but the hostile inputs have fixed sizes, so
 * a raised limit must stay below them.
 */
#include "core/rtf/textbounds.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/base/codepage.h"
#include "core/rtf/rtfreader.h"
#include "support/boundedrun.h"

namespace vbl {
namespace {

// Breaks between paragraphs add nothing to the sum: two paragraphs of 999 bytes give 1998.
size_t TextBytes(const RtfDocument& document) {
  size_t size = 0;
  for (const RtfParagraph& paragraph : document.paragraphs) size += paragraph.Text().size();
  return size;
}

// The last run is compared whole, so the mark must be a bold run of its own; ordinary text that
// merely ends in the same characters doesn't count.
bool EndsInCutMark(const RtfParagraph& paragraph) {
  return !paragraph.runs.empty() && paragraph.runs.back().text == kCutMark &&
         paragraph.runs.back().format.bold;
}

std::string Repeat(std::string_view piece, size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// Hostile shapes from the field: each is read as a module or page would be
// and bounded, in a child under a memory and time limit, then checked
// against every bound and for the mark.
struct HostileDocument {
  std::string name;
  std::string rtf;
  size_t paragraphs;  // expected after the bound
};

// What the bounded document breaks, one line each; empty when it keeps
// every bound and ends in the mark.
std::string BoundViolations(const RtfDocument& document, size_t paragraphs) {
  std::string violations;
  // Returning here also protects back() further down: with an expected count of at least 1, a
  // matching document can't be empty.
  if (document.paragraphs.size() != paragraphs) {
    return std::to_string(document.paragraphs.size()) + " paragraphs, not " + std::to_string(paragraphs) + "\n";
  }
  // The mark is added on top of the cut text, so each limit leaves room for it: its bytes here and
  // per paragraph, one extra run below.
  if (TextBytes(document) > kMaxDocumentBytes + kCutMark.size()) violations += "document too long\n";
  for (const RtfParagraph& paragraph : document.paragraphs) {
    if (paragraph.Text().size() > kMaxParagraphBytes + kCutMark.size()) violations += "paragraph too long\n";
    if (paragraph.runs.size() > kMaxRunsPerParagraph + 1) violations += "too many runs\n";
  }
  if (!EndsInCutMark(document.paragraphs.back())) violations += "no cut mark\n";
  return violations;
}

TEST(TextBounds, HostileDocumentsAreCutToEveryBoundWithAMark) {
  // In the last case the breaks don't count towards the size, so 1024 paragraphs hold 1,022,976
  // bytes of text. The bound falls inside the paragraph after kMaxDocumentBytes / 999 full ones,
  // hence the + 1.
  const std::vector<HostileDocument> cases = {
      {"one 2 MB line without breaks", std::string(2 << 20, 'x'), 1},
      {"one 10 MB line without breaks", "{\\rtf1 " + std::string(10 << 20, 'x') + "}", 1},
      {"600,000 alternating bold runs", "{\\rtf1 " + Repeat("{\\b a}b", 600000) + "}", 1},
      {"100,000 empty paragraphs", "{\\rtf1 " + Repeat("\\par ", 100000) + "}", kMaxParagraphs},
      {"1 MB of ordinary paragraphs", "{\\rtf1 " + Repeat(std::string(999, 'w') + "\\par ", 1024) + "}",
       kMaxDocumentBytes / 999 + 1},
  };
  const CodePage codePage;
  for (const HostileDocument& c : cases) {
    SCOPED_TRACE(c.name);
    // Reading happens inside the limits too, not just bounding. Failures are returned as text,
    // because an expectation failing in the child wouldn't reach this process.
    const test::BoundedResult result = test::RunBounded([&] {
      RtfDocument document = RtfReader(codePage).Read(c.rtf);
      if (!BoundDocument(document)) return std::string("not cut\n");
      return BoundViolations(document, c.paragraphs);
    });
    EXPECT_TRUE(result.finished) << result.report;
    EXPECT_EQ(result.report, "");
  }
}

// Neighbouring runs differ in bold, so they can't be joined for having equal formats. Ten surplus
// runs must lose no text, and the result is false because nothing was cut.
TEST(TextBounds, SurplusRunsKeepTheirTextInTheLastRun) {
  RtfDocument document;
  document.paragraphs.resize(1);
  for (size_t i = 0; i < kMaxRunsPerParagraph + 10; ++i) {
    RtfRun run;
    run.format.bold = i % 2 == 0;
    run.text = "ab";
    document.paragraphs[0].runs.push_back(run);
  }
  EXPECT_FALSE(BoundDocument(document));
  EXPECT_EQ(document.paragraphs[0].runs.size(), kMaxRunsPerParagraph);
  EXPECT_EQ(document.paragraphs[0].Text(), Repeat("ab", kMaxRunsPerParagraph + 10));
}

TEST(TextBounds, TextWithinTheBoundsStaysAsItIs) {
  const CodePage codePage;
  RtfDocument document = RtfReader(codePage).Read(
      "{\\rtf1 " + std::string(kMaxParagraphBytes, 'v') + "\\par {\\b bold}\\par last}");
  // BoundDocument works in place, so the comparison needs a copy taken beforehand.
  const RtfDocument before = document;
  EXPECT_FALSE(BoundDocument(document));
  EXPECT_EQ(document.paragraphs, before.paragraphs);
}

TEST(TextBounds, LongNoteLinesAndLongNotesAreCutAndMarked) {
  const std::string longLine(kMaxParagraphBytes + 1, 'n');
  const std::string mark(kCutMark);
  struct Case {
    std::string name;
    std::string note;
    std::function<void(const std::string&)> check;
  };
  // Line breaks don't count towards a line's length and survive the cut. The last note has 50,000
  // lines of 100 bytes, 5,000,000 in all; each line is short, so only the whole bound can cut it.
  const std::vector<Case> cases = {
      {"one long line", longLine,
       [&](const std::string& cut) { EXPECT_EQ(cut, longLine.substr(0, kMaxParagraphBytes) + mark); }},
      {"a long line among short ones", "first\r\n" + longLine + "\r\nlast",
       [&](const std::string& cut) {
         EXPECT_EQ(cut, "first\r\n" + longLine.substr(0, kMaxParagraphBytes) + mark + "\r\nlast");
       }},
      {"a note of many short lines beyond the whole bound", Repeat(std::string(98, 's') + "\r\n", 50000),
       [&](const std::string& cut) {
         EXPECT_EQ(cut.size(), kMaxNoteBytes + mark.size());
         EXPECT_TRUE(cut.ends_with(mark));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<std::string> cut = BoundNoteText(c.note);
    ASSERT_TRUE(cut.has_value());
    c.check(*cut);
  }
  // No value means no cut. The second line is exactly at the limit, and the limit holds per line,
  // so the first line's bytes don't add to it.
  EXPECT_FALSE(BoundNoteText("In the beginning\r\n" + std::string(kMaxParagraphBytes, 'w')));
}

TEST(TextBounds, LongUnbrokenStretchesAreFound) {
  // A blank restarts the count: 100 stretches at the limit pass, while a single one a byte longer
  // is found.
  EXPECT_FALSE(HasLongUnbrokenStretch(Repeat(std::string(kMaxUnbrokenStretch, 'a') + " ", 100)));
  EXPECT_TRUE(HasLongUnbrokenStretch("short " + std::string(kMaxUnbrokenStretch + 1, 'a')));
}

}  // namespace
}  // namespace vbl
