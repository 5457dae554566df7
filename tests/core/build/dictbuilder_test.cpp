/*
 * Checks dictionary modules by building them in memory from tab-separated source and reading the
 * bytes back, so the writer is held to what the readers accept. Build turns source text into a
 * module; ReadBack puts the bytes in a temporary file, opens that as a library book and parses the
 * articles as RTF. Bad sources are judged by the exact reason of the VblError they raise.
 */
#include "core/build/dictbuilder.h"

#include <gtest/gtest.h>

#include "core/base/error.h"
#include "core/library/librarybook.h"
#include "core/modules/moduleheader.h"
#include "core/rtf/rtfreader.h"
#include "support/tempdir.h"

namespace vbl {
namespace {

const CodePage& Page() {
  static const CodePage page(1252);
  return page;
}

// With no replacement given, a character outside the code page makes the build throw; with one, it
// is written instead and counted.
BuiltDictionary Build(const std::string& source, std::optional<char32_t> replacement = std::nullopt) {
  TextEncoder encoder(Page(), replacement);
  return BuildDict(SourceLines(source, "dict.tsv"), {"DCT", "Test Dictionary"}, encoder);
}

// Topics and articles read back through the library book reader.
struct ReadBack {
  explicit ReadBack(const std::string& bytes) {
    head = ParseModuleHeader(bytes);
    LibraryBook book(dir.Write("d.dat", bytes), head);
    topics = book.Topics();
    for (size_t i = 0; i < topics.size(); ++i) {
      const std::optional<std::string> article = book.ReadArticle(int(i));
      // ASSERT macros cannot be used in a constructor, so a missing article is reported and stored
      // as an empty document, which keeps articles in step with topics.
      EXPECT_TRUE(article) << i;
      articles.push_back(RtfReader(Page()).Read(article.value_or("")));
    }
    // Nothing follows the articles, so both later section starts equal the file size.
    EXPECT_EQ(head.sectionStarts[3], int32_t(bytes.size()));
    EXPECT_EQ(head.sectionStarts[4], int32_t(bytes.size()));
  }
  test::TempDir dir;
  ModuleHeader head;
  std::vector<std::string> topics;
  std::vector<RtfDocument> articles;
};

TEST(BuildDict, ArticlesAreRtfTheReaderTakesBack) {
  const BuiltDictionary built = Build(
      "AARON\t→ Lineage of Ex 6:16-20\\n  Sons {of} \\\\ Aaron\\nSee MOSES\n"
      "ÉDEN\tThe garden\n",
      U'»');
  EXPECT_EQ(built.module.verseCount, 2);
  // The arrow is the one replaced character: É has a byte of its own in 1252.
  EXPECT_EQ(built.module.replacedCount, 1u);
  ReadBack back(built.module.bytes);
  EXPECT_EQ(back.head.kindTag, "dict");
  EXPECT_EQ(back.head.title, "Test Dictionary");
  // The literal is split because D and E are hex digits and would be read as part of the \xC9
  // escape.
  EXPECT_EQ(back.topics, (std::vector<std::string>{"AARON", "\xC9" "DEN"}));
  ASSERT_EQ(back.articles.size(), 2u);

  const std::vector<RtfParagraph>& aaron = back.articles[0].paragraphs;
  ASSERT_GE(aaron.size(), 4u);
  EXPECT_EQ(aaron[0].Text(), "AARON");
  EXPECT_TRUE(aaron[0].runs[0].format.bold);
  EXPECT_EQ(aaron[1].Text(), "\xBB Lineage of Ex 6:16-20");
  EXPECT_FALSE(aaron[1].runs[0].format.bold);
  EXPECT_EQ(aaron[2].Text(), "Sons {of} \\ Aaron");
  // The two blanks that begin this line in the source become an indent and are gone from the text.
  EXPECT_GT(aaron[2].leftIndent, 0);
  EXPECT_EQ(aaron[1].leftIndent, 0);
  EXPECT_EQ(aaron[3].Text(), "See MOSES");
  EXPECT_EQ(back.articles[1].paragraphs[0].Text(), "\xC9" "DEN");  // \'c9 read as the byte
}

TEST(BuildDict, KeepsARepeatedTopicAndCountsIt) {
  const BuiltDictionary built = Build("SIN\tthe desert\nSIN\tthe topic\n");
  EXPECT_EQ(built.repeatedTopics, 1);
  EXPECT_EQ(ReadBack(built.module.bytes).topics, (std::vector<std::string>{"SIN", "SIN"}));
}

TEST(BuildDict, RefusesBadSourcesNamingTheLine) {
  struct Case {
    std::string source;
    std::string reason;
  };
  const Case cases[] = {
      {"A\tok\nB\n", "line 2: expected 2 tab-separated fields, found 1"},
      {"\ttext\n", "line 1: the topic is empty"},
      {std::string(100, 'T') + "\ttext\n",
       "line 1: the topic is 100 bytes long; a topic has at most 99"},
      {"A\ttab \\t here\n", "line 1: unknown escape \"\\t\" (a line break is \\n, a backslash \\\\)"},
      {"A\tends \\\n", "line 1: the text ends in a lone backslash"},
      {"A\t→ sub\n",
       "line 1: U+2192 \"\xE2\x86\x92\" is not in code page 1252 (choose a replacement to write it)"},
      {"", "no topics given"},
  };
  for (const Case& c : cases) {
    try {
      Build(c.source);
      ADD_FAILURE() << "accepted: " << c.source;
    } catch (const VblError& e) {
      EXPECT_EQ(e.Reason(), c.reason) << c.source;
    }
  }
  // 99 bytes is the longest topic accepted, just under the refused 100 above.
  EXPECT_NO_THROW(Build(std::string(99, 'T') + "\ttext\n"));
}

}  // namespace
}  // namespace vbl
