/*
 * Checks the exact layout of copied text in the five styles by feeding verses or topics to a
 * writer and comparing all it has gathered. Copy gives every style the same calls, so the
 * differences come from the style alone.
 */
#include "core/copier/copytextwriter.h"

#include <gtest/gtest.h>

#include "core/base/error.h"

namespace vbl {
namespace {

// Genesis 1:31, 2:1 and 2:2 in every style.
std::string Copy(int style) {
  CopyTextWriter writer(style);
  // Both the full and the short reference are passed each time; the style decides whether either
  // is used.
  writer.AddVerse({1, 1, 31}, "Genesis", "very good.", "Genesis 1:31", "Gen 1:31");
  writer.AddVerse({1, 2, 1}, "Genesis", "Thus the heavens", "Genesis 2:1", "Gen 2:1");
  writer.AddVerse({1, 2, 2}, "Genesis", "And on the seventh", "Genesis 2:2", "Gen 2:2");
  // Called for all styles, but it adds text in style 5 alone.
  writer.AddRangeLine("Genesis 1:31", "Genesis 2:2");
  return writer.Text();
}

TEST(CopyTextWriter, LaysOutEachStyle) {
  // A heading comes when the chapter changes, with a blank line before it except at the very
  // start.
  EXPECT_EQ(Copy(1),
            "Genesis 1\r\n\r\n31 very good.\r\n"
            "\r\nGenesis 2\r\n\r\n1 Thus the heavens\r\n2 And on the seventh\r\n");
  EXPECT_EQ(Copy(2),
            "Genesis 1\r\n\r\n31 very good.\r\n\r\n"
            "\r\nGenesis 2\r\n\r\n1 Thus the heavens\r\n\r\n2 And on the seventh\r\n\r\n");
  EXPECT_EQ(Copy(3),
            "Genesis 1:31\r\nvery good.\r\n\r\nGenesis 2:1\r\nThus the heavens\r\n\r\n"
            "Genesis 2:2\r\nAnd on the seventh\r\n\r\n");
  EXPECT_EQ(Copy(4),
            "very good.\r\nGen 1:31\r\n\r\nThus the heavens\r\nGen 2:1\r\n\r\n"
            "And on the seventh\r\nGen 2:2\r\n\r\n");
  EXPECT_EQ(Copy(5),
            "very good.\r\n\r\nThus the heavens\r\n\r\nAnd on the seventh\r\n\r\n"
            "Genesis 1:31 - Genesis 2:2\r\n");
}

TEST(CopyTextWriter, StyleFiveOverOneVerseNamesItTwice) {
  CopyTextWriter writer(5);
  writer.AddVerse({43, 3, 16}, "John", "For God so loved", "John 3:16", "Jn 3:16");
  writer.AddRangeLine("John 3:16", "John 3:16");
  EXPECT_EQ(writer.Text(), "For God so loved\r\n\r\nJohn 3:16 - John 3:16\r\n");
}

TEST(CopyTextWriter, TopicsUpperCaseTheirFirstLetter) {
  CopyTextWriter writer(3);
  const CodePage cp(1252);
  // The code page decides what upper case means: byte E1, á, becomes C1, Á, while a topic already
  // in capitals is unchanged.
  writer.AddTopic("\xE1guila", "A bird.", cp);
  writer.AddTopic("ABEL", "Son of Adam.", cp);
  EXPECT_EQ(writer.Text(), "\xC1guila\r\n\r\nA bird.\r\n\r\n\r\nABEL\r\n\r\nSon of Adam.\r\n\r\n\r\n");
}

TEST(CopyTextWriter, RejectsUnknownStyles) {
  EXPECT_THROW(CopyTextWriter(0), VblError);
  EXPECT_THROW(CopyTextWriter(6), VblError);
}

}  // namespace
}  // namespace vbl
