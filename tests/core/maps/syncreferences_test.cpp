#include "core/maps/syncreferences.h"

#include <gtest/gtest.h>

#include "core/base/error.h"
#include "core/build/sourcelines.h"
#include "core/build/syncbuilder.h"
#include "core/maps/versemap.h"
#include "support/fixturewriter.h"
#include "support/tempdir.h"

namespace vbl {
namespace {

// Two books shaped as the Hebrew Bible and the KJV number them: book 1 is
// Malachi (the KJV's chapter 4 is the Hebrew 3:19-24), book 2 a Psalms
// whose third Psalm has a title, the Hebrew verse 1, before the KJV's 3:1.
const std::vector<std::vector<int>> kEnglish = {{14, 17, 18, 6}, {6, 12, 8}};
const std::vector<std::vector<int>> kHebrew = {{14, 17, 24}, {6, 12, 9}};
constexpr const char* kHebrewDifferences =
    "1\t3\t19\t1\t4\t1\n1\t3\t20\t1\t4\t2\n1\t3\t21\t1\t4\t3\n"
    "1\t3\t22\t1\t4\t4\n1\t3\t23\t1\t4\t5\n1\t3\t24\t1\t4\t6\n"
    "2\t3\t2\t2\t3\t1\n2\t3\t3\t2\t3\t2\n2\t3\t4\t2\t3\t3\n2\t3\t5\t2\t3\t4\n"
    "2\t3\t6\t2\t3\t5\n2\t3\t7\t2\t3\t6\n2\t3\t8\t2\t3\t7\n2\t3\t9\t2\t3\t8\n";

class SyncReferencesTest : public ::testing::Test {
 protected:
  SyncReferencesTest() {
    const VerseMap bare = VerseMap::FromBytes(test::MapBytes(kHebrew), "verses2.map");
    const std::string sync = BuildSyncReferences(SourceLines(kHebrewDifferences, "sync.tsv"), bare);
    m_dir.Write("verses2.map", test::MapBytes(kHebrew));
    m_dir.Write("verses2.sync", sync);
  }
  test::TempDir m_dir;
  const VerseMap english = VerseMap::FromBytes(test::MapBytes(kEnglish), "verses0.map");
  const VerseMap same = VerseMap::FromBytes(test::MapBytes(kEnglish), "verses1.map");
};


TEST_F(SyncReferencesTest, ConvertsBetweenTheNumberingsBothWays) {
  const VerseMap hebrew = VerseMap::FromFile(m_dir / "verses2.map");
  ASSERT_TRUE(hebrew.HasOwnNumbering());
  struct Case {
    VerseRef hebrew;
    VerseRef english;
  };
  const Case bothWays[] = {
      {{1, 3, 19}, {1, 4, 1}},  {{1, 3, 24}, {1, 4, 6}}, {{1, 3, 18}, {1, 3, 18}},
      {{1, 1, 1}, {1, 1, 1}},   {{2, 3, 1}, {2, 3, 1}},  {{2, 3, 3}, {2, 3, 2}},
      {{2, 3, 9}, {2, 3, 8}},   {{2, 2, 12}, {2, 2, 12}},
  };
  for (const Case& c : bothWays) {
    const int h = hebrew.VerseNumberOf(c.hebrew.book, c.hebrew.chapter, c.hebrew.verse);
    const int e = english.VerseNumberOf(c.english.book, c.english.chapter, c.english.verse);
    EXPECT_EQ(ConvertVerse(hebrew, english, h), e) << int(c.hebrew.chapter) << ":" << int(c.hebrew.verse);
    EXPECT_EQ(ConvertVerse(english, hebrew, e), h) << int(c.english.chapter) << ":" << int(c.english.verse);
  }
  // The KJV's Psalm 3:1 meets the title first; the verse after it goes there too.
  EXPECT_EQ(ConvertVerse(hebrew, english, hebrew.VerseNumberOf(2, 3, 2)), english.VerseNumberOf(2, 3, 1));
  // A map without a numbering of its own takes the common references, clamped.
  EXPECT_EQ(ConvertVerse(hebrew, same, hebrew.VerseNumberOf(1, 3, 20)), same.VerseNumberOf(1, 4, 2));
}

TEST_F(SyncReferencesTest, AVerseStaysWithinItsOwnMap) {
  const VerseMap hebrew = VerseMap::FromFile(m_dir / "verses2.map");
  for (int n = 0; n < hebrew.VerseCount(); ++n) ASSERT_EQ(ConvertVerse(hebrew, hebrew, n), n);
}

TEST_F(SyncReferencesTest, AMapWithoutASyncFileKeepsItsOwnRecords) {
  m_dir.Write("verses3.map", test::MapBytes(kHebrew));
  const VerseMap plain = VerseMap::FromFile(m_dir / "verses3.map");
  EXPECT_FALSE(plain.HasOwnNumbering());
  EXPECT_EQ(ConvertVerse(plain, english, plain.VerseNumberOf(1, 3, 19)), english.VerseNumberOf(1, 3, 18));
  EXPECT_EQ(plain.SyncRefAt(5), plain.VerseRefAt(5));
}

TEST_F(SyncReferencesTest, RefusesABrokenSyncFileNamingIt) {
  const VerseMap bare = VerseMap::FromBytes(test::MapBytes(kHebrew), "verses2.map");
  const std::string good = BuildSyncReferences(SourceLines(kHebrewDifferences, "sync.tsv"), bare);
  struct Case {
    const char* what;
    std::string bytes;
    const char* expected;
  };
  std::string zero = good;
  zero[3 * 10 + 1] = '\0';
  const Case cases[] = {
      {"one record short", good.substr(0, good.size() - 3), "is not 3 bytes for each of the"},
      {"a record cut", good.substr(0, good.size() - 1), "is not 3 bytes for each of the"},
      {"zero byte", zero, "record 10 has a zero byte"},
  };
  for (const Case& c : cases) {
    m_dir.Write("verses2.sync", c.bytes);
    try {
      VerseMap::FromFile(m_dir / "verses2.map");
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const VblError& e) {
      EXPECT_NE(std::string(e.what()).find("verses2.sync"), std::string::npos) << c.what << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

TEST(BuildSyncReferences, RefusesBadTablesNamingTheLine) {
  const VerseMap map = VerseMap::FromBytes(test::MapBytes(kHebrew), "verses2.map");
  struct Case {
    const char* source;
    const char* expected;
  };
  const Case cases[] = {
      {"1\t3\t25\t1\t4\t1\n", "sync.tsv: line 1: the map has no verse 1 3:25"},
      {"1\t3\t19\t1\t4\t1\n1\t3\t19\t1\t4\t2\n", "sync.tsv: line 2: the verse is already listed on line 1"},
      {"1\t3\t19\t1\t4\n", "sync.tsv: line 1:"},
      {"1\t3\t19\t1\t0\t1\n", "sync.tsv: line 1:"},
  };
  for (const Case& c : cases) {
    try {
      BuildSyncReferences(SourceLines(c.source, "sync.tsv"), map);
      ADD_FAILURE() << c.source << ": accepted";
    } catch (const VblError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace vbl
