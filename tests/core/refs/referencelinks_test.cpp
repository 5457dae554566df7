/*
 * Checks how FindReferenceLinks picks Bible references out of running text and gives each one a
 * position, a length and a first and last verse. A table compares links with the text they cover,
 * a second test compares them with ParseReference, and a third uses a very long input. Unlike the
 * parser, which clamps numbers, the finder makes no link for a chapter or verse that does not
 * exist.
 */
#include "core/refs/referencelinks.h"

#include <gtest/gtest.h>

#include "core/refs/parsereference.h"
#include "support/referencefixture.h"

namespace vbl {
namespace {

struct Where {
  int book, chapter, verse;
};

struct Expected {
  std::string text;  // the link's text
  Where first, last;
};

class ReferenceLinksTest : public ::testing::Test {
 protected:
  test::ReferenceFixture fixture;

  int VerseOf(Where w) const { return fixture.map0.VerseNumberOf(w.book, w.chapter, w.verse); }

  std::vector<ReferenceLink> Find(std::string_view text) const {
    return FindReferenceLinks(text, fixture.map0, fixture.languages, fixture.codePage);
  }
};

TEST_F(ReferenceLinksTest, Cases) {
  struct Case {
    std::string text;
    std::vector<Expected> links;
  };
  // A later part inherits from the one before it: after "Gen 11:16", ",17" is a verse of chapter
  // 11, and after "Gen 15", "; 17:1-12" stays in Genesis. A chapter without a verse spans all of
  // it, so "Gen 15" runs from 15:1 to 15:20 and "gen 1-3" to 3:20. A backward range such as
  // "2:3-1" keeps its start alone.
  const std::vector<Case> cases = {
      {"Son of Terah Gen 11:16,17", {{"Gen 11:16", {1, 11, 16}, {1, 11, 16}}, {"17", {1, 11, 17}, {1, 11, 17}}}},
      {"Jn 3:16", {{"Jn 3:16", {5, 3, 16}, {5, 3, 16}}}},
      {"Genesis 12:1-3; Ex 2:4", {{"Genesis 12:1-3", {1, 12, 1}, {1, 12, 3}}, {"Ex 2:4", {2, 2, 4}, {2, 2, 4}}}},
      {"Gen 15; 17:1-12", {{"Gen 15", {1, 15, 1}, {1, 15, 20}}, {"17:1-12", {1, 17, 1}, {1, 17, 12}}}},
      {"Ex 3:6-8,9; 4:2", {{"Ex 3:6-8", {2, 3, 6}, {2, 3, 8}}, {"9", {2, 3, 9}, {2, 3, 9}}, {"4:2", {2, 4, 2}, {2, 4, 2}}}},
      {"1 Kings 2:3 and 2 Kings 3", {{"1 Kings 2:3", {3, 2, 3}, {3, 2, 3}}, {"2 Kings 3", {4, 3, 1}, {4, 3, 5}}}},
      {"John 3:1-4:2", {{"John 3:1-4:2", {5, 3, 1}, {5, 4, 2}}}},
      {"gen 1-3", {{"gen 1-3", {1, 1, 1}, {1, 3, 20}}}},
      {"(Gen. 2:3)", {{"Gen. 2:3", {1, 2, 3}, {1, 2, 3}}}},
      // Text that only looks like a reference.
      {"David 2:3, Gen 51:1, Jn 3:99, Ex 3a, Jn3:16, Gen", {}},
      {"Gen 2:3-1", {{"Gen 2:3", {1, 2, 3}, {1, 2, 3}}}},
      {"Gen 2:3, 99", {{"Gen 2:3", {1, 2, 3}, {1, 2, 3}}}},
      {"Genesisx 1:1", {}},
      {"chapter 3:4", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<ReferenceLink> links = Find(c.text);
    // Must stop the test on a mismatch, because the loop indexes c.links by the number of links
    // found.
    ASSERT_EQ(links.size(), c.links.size());
    for (size_t i = 0; i < links.size(); ++i) {
      EXPECT_EQ(c.text.substr(size_t(links[i].start), size_t(links[i].length)), c.links[i].text);
      EXPECT_EQ(links[i].firstVerse, VerseOf(c.links[i].first));
      EXPECT_EQ(links[i].lastVerse, VerseOf(c.links[i].last));
    }
  }
}

// A click goes where the reference parser reads the text at the link.
TEST_F(ReferenceLinksTest, EachLinkStartsWhereTheParserReadsIt) {
  const std::string text = "Of Gen 11:16,17; 12:1-3; Ex 2:4,5-7; Jn 21:2; 3:16 and John 1";
  const std::vector<ReferenceLink> links = Find(text);
  ASSERT_EQ(links.size(), 8u);
  for (const ReferenceLink& link : links) {
    SCOPED_TRACE(text.substr(size_t(link.start), size_t(link.length)));
    // Carets count from 1, so start + length is the link's last character and start + 1 its first.
    // Either may match: "5-7" ends on 7, but its first verse is Exodus 2:5.
    const int parsed = ParseReference(text, link.start + link.length, 0, fixture.map0,
                                      fixture.languages, fixture.codePage);
    const int parsedAtStart = ParseReference(text, link.start + 1, 0, fixture.map0,
                                             fixture.languages, fixture.codePage);
    EXPECT_TRUE(parsed == link.firstVerse || parsedAtStart == link.firstVerse);
  }
}

// Each repeat gives three links, "Gen 1:2", "3" and "4:5", over about half a million characters in
// total. No time is asserted; a search that rescanned the text for each link would show as a very
// slow run.
TEST_F(ReferenceLinksTest, IsLinearOnLongText) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "word Gen 1:2, 3; 4:5 more ";
  EXPECT_EQ(Find(text).size(), 60000u);
}

}  // namespace
}  // namespace vbl
