#include "core/modules/bibleversion.h"

#include <gtest/gtest.h>

#include "core/base/error.h"
#include "core/base/files.h"
#include "support/fixturewriter.h"
#include "support/inplacerewrite.h"
#include "support/tempdir.h"

namespace vbl {
namespace {

volatile size_t g_bytesTouched = 0;  // keeps the reads from being optimised away

// Loads `bytes` as a version from a fresh directory.
class VersionFile {
 public:
  // The header is parsed from the bytes in memory, so the file name has to be filled in by hand
  // before loading. Members are destroyed in reverse order, which lets go of the version before
  // its directory.
  explicit VersionFile(const std::string& bytes, int largestVerseCount = 1000) {
    m_dir.Write("v.dat", bytes);
    ModuleHeader head = ParseModuleHeader(bytes);
    head.fileName = "v.dat";
    m_version = std::make_unique<BibleVersion>(head, 0);
    m_version->LoadVersionTables(m_dir.Path(), largestVerseCount, [this] { ++steps; });
  }
  BibleVersion& operator*() { return *m_version; }
  BibleVersion* operator->() { return m_version.get(); }
  std::filesystem::path File() const { return m_dir / "v.dat"; }
  int steps = 0;

 private:
  test::TempDir m_dir;
  std::unique_ptr<BibleVersion> m_version;
};

TEST(BibleVersion, LoadsTablesInFiveStepsAndReadsVerses) {
  // Words are numbered by first appearance: in, the, beginning, word, amen. So "the" is word 1
  // with postings 0 and 1, and "amen" is word 4 with posting 2.
  VersionFile v(test::VersionBytes(test::IndexedVersion({"in the beginning", "the [word]", "amen"})));
  EXPECT_EQ(v.steps, 5);
  EXPECT_EQ(v->VerseCount(), 3);
  EXPECT_EQ(v->ReadVerseText(0), "in the beginning");
  EXPECT_EQ(v->ReadVerseText(1), "the [word]");
  EXPECT_EQ(v->ReadVerseText(2), "amen");  // the last verse runs to the end of the file
  // A verse number outside the version gives the placeholder "---" and no error.
  EXPECT_EQ(v->ReadVerseText(3), "---");
  EXPECT_EQ(v->ReadVerseText(-1), "---");
  ASSERT_EQ(v->WordCount(), 5);
  EXPECT_EQ(v->Words()[1], "the");
  const PostingRange the = v->PostingRangeOf(1);
  ASSERT_EQ(the.end - the.begin, 2u);
  EXPECT_EQ(v->Postings()[the.begin], 0);
  EXPECT_EQ(v->Postings()[the.begin + 1], 1);
  const PostingRange amen = v->PostingRangeOf(4);  // the last word's list ends with section 2
  ASSERT_EQ(amen.end - amen.begin, 1u);
  EXPECT_EQ(v->Postings()[amen.begin], 2);
}

TEST(BibleVersion, ReadsARunOfVersesInOneGo) {
  test::VersionFixture f;
  // The explicit length 8 keeps the zero byte and the tail in the string. Reading must stop at
  // that zero byte and give "two".
  f.verses = {"one", std::string("two\0tail", 8), "", "four"};
  f.firstVerseNumber = 10;
  VersionFile v(test::VersionBytes(f), 100);
  std::vector<std::string_view> texts;
  v->ReadVerseTexts(11, 3, texts);
  EXPECT_EQ(texts, (std::vector<std::string_view>{"two", "", "four"}));  // the last runs to the end
  v->ReadVerseTexts(10, 1, texts);
  EXPECT_EQ(texts, std::vector<std::string_view>{"one"});
  // The version holds verses 10 to 13. Three verses from 12 would need 14, and a run from 9 starts
  // too early. Unlike ReadVerseText, a run that leaves the version throws.
  EXPECT_THROW(v->ReadVerseTexts(12, 3, texts), VblError);
  EXPECT_THROW(v->ReadVerseTexts(9, 2, texts), VblError);
}

TEST(BibleVersion, VersionStartingInTheMiddleOfItsMap) {
  test::VersionFixture f = test::IndexedVersion({"first", "second"});
  // Callers use verse numbers of the map, so number 1000 is the first text in the file and 999
  // lies outside.
  f.firstVerseNumber = 1000;
  VersionFile v(test::VersionBytes(f), 2000);
  EXPECT_EQ(v->ReadVerseText(999), "---");
  EXPECT_EQ(v->ReadVerseText(1000), "first");
  EXPECT_EQ(v->ReadVerseText(1001), "second");
  EXPECT_EQ(v->LastVerseNumber(), 1001);
}

TEST(BibleVersion, LastVerseWithoutItsZeroByteAndTextCutAtZero) {
  test::VersionFixture f;
  f.verses = {std::string("cut\0here", 8), "tail"};
  std::string bytes = test::VersionBytes(f);
  bytes.pop_back();  // the last verse loses its 0 byte
  VersionFile v(bytes);
  EXPECT_EQ(v->ReadVerseText(0), "cut");
  EXPECT_EQ(v->ReadVerseText(1), "tail");
}

TEST(BibleVersion, FiftyByteWordsAndEmptyPostingLists) {
  test::VersionFixture f;
  f.verses = {"a"};
  // A 50-byte word must come back whole and must not disturb the word stored after it. "unused"
  // has no postings, so its range has to be empty.
  f.words = {std::string(50, 'w'), "next", "unused"};
  f.postings = {{0}, {0}, {}};
  std::string bytes = test::VersionBytes(f);
  VersionFile v(bytes);
  ASSERT_EQ(v->WordCount(), 3);
  EXPECT_EQ(v->Words()[0], std::string(50, 'w'));
  EXPECT_EQ(v->Words()[1], "next");
  EXPECT_TRUE(v->PostingRangeOf(2).empty());
}

TEST(BibleVersion, RejectsMalformedFilesNamingThem) {
  const std::string good = test::VersionBytes(test::IndexedVersion({"in the beginning", "amen"}));
  const ModuleHeader head = ParseModuleHeader(good);
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::vector<Case> cases;
  {
    std::string b = good;
    // The five section starts are 4-byte numbers from offset 76 on, so the fifth is at 76 + 16 =
    // 92.
    WriteLE32(b, 76 + 4 * 4, int32_t(good.size() + 10));  // section 5 past the end
    cases.push_back({"section past the end", b});
  }
  {
    std::string b = good;
    WriteLE32(b, 76 + 4, head.sectionStarts[0] - 1);  // section 2 before section 1
    cases.push_back({"sections out of order", b});
  }
  {
    std::string b = good;
    // With two verses the valid postings are 0 and 1, so 2 is the smallest value that must be
    // refused.
    WriteLE32(b, size_t(head.sectionStarts[1]), 0x0002);  // a posting equal to the verse count
    cases.push_back({"posting value at the verse count", b});
  }
  {
    std::string b = good;
    // The second verse offset becomes 1048576, far beyond this small file.
    WriteLE32(b, size_t(head.sectionStarts[3]) + 4, 1 << 20);  // verse offset past the end
    cases.push_back({"verse offset past the end", b});
  }
  {
    std::string b = good;
    WriteLE32(b, size_t(head.sectionStarts[2]) + 4, 1 << 20);  // posting offset outside section 2
    cases.push_back({"posting offset outside the postings", b});
  }
  for (const Case& c : cases) {
    try {
      VersionFile v(c.bytes);
      // A non-fatal failure lets the remaining cases run.
      ADD_FAILURE() << c.what << " was accepted";
    } catch (const VblError& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::kCorruption) << c.what;
      EXPECT_NE(e.File().find("v.dat"), std::string::npos) << c.what;
    }
  }
}

TEST(BibleVersion, PostingValueAtTheLargestMapCountIsRejected) {
  // The postings of "a" are 0 and 2. Verse 2 exists among the three verses, but the largest verse
  // count passed in is 2, so that limit alone must refuse it.
  EXPECT_THROW(VersionFile(test::VersionBytes(test::IndexedVersion({"a", "b", "a"})), 2), VblError);
}

// Another program shortens the file while the version has it mapped: to its
// header, inside the page that holds the last verse, and by a byte. Reading
// must neither crash (SIGBUS) nor hand out what the lost bytes now read as.
TEST(BibleVersion, FileShortenedWhileOpenIsReportedNotCrashedOn) {
  std::vector<std::string> verses;
  for (int i = 0; i < 3000; ++i) verses.push_back("verse number " + std::to_string(i) + " of the test");
  const std::string bytes = test::VersionBytes(test::IndexedVersion(verses));
  // The last size loses only the 0 byte that ends the final verse. Its text could still read
  // correctly, so the error cannot depend on the text looking wrong.
  for (const uint64_t size : {uint64_t(kModuleHeaderSize), uint64_t(bytes.size() - 100), uint64_t(bytes.size() - 1)}) {
    SCOPED_TRACE(size);
    VersionFile v(bytes, 65536);
    ASSERT_EQ(v->ReadVerseText(2999), "verse number 2999 of the test");
    std::filesystem::resize_file(v.File(), size);
    try {
      v->ReadVerseText(2999);
      ADD_FAILURE() << "the shortened file was read";
    } catch (const VblError& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::kIo);
      EXPECT_EQ(e.File(), v.File().string());
    }
    // A run read in place and every byte of it touched, as a search does.
    std::vector<std::string_view> texts;
    // Reading a run does not report the shortened file: a throw here would fail the test. The
    // views point into the mapping, so touching their bytes is what would crash.
    v->ReadVerseTexts(0, 3000, texts);
    size_t bytesSeen = 0;
    for (std::string_view text : texts) {
      for (char c : text) bytesSeen += c != 0;
    }
    for (int w = 0; w < v->WordCount(); ++w) {
      const PostingRange r = v->PostingRangeOf(w);
      // Postings must stay below the verse count even after bytes are lost.
      for (uint32_t k = r.begin; k < r.end; ++k) EXPECT_LT(v->Postings()[k], 3000);
    }
    // Whoever uses runs or postings learns of the change only through this call, so it belongs
    // after the reading and before the results are relied on.
    EXPECT_THROW(v->CheckUnchanged(), VblError);
    g_bytesTouched = bytesSeen;
  }
}

// Another program writes other texts into the file, keeping its size: what
// was read since must not be handed out, read one verse or many at a time.
TEST(BibleVersion, FileRewrittenInPlaceWhileOpenIsReported) {
  const std::string bytes = test::VersionBytes(test::IndexedVersion({"in the beginning", "the word", "amen"}));
  const std::string other = test::WithOtherVerseTexts(bytes);
  for (const test::InPlaceRewrite how : test::kInPlaceRewrites) {
    SCOPED_TRACE(int(how));
    VersionFile v(bytes);
    ASSERT_EQ(v->ReadVerseText(1), "the word");
    test::RewriteInPlace(v.File(), other, how);
    try {
      ADD_FAILURE() << "read " << v->ReadVerseText(1);
    } catch (const VblError& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::kIo);
      EXPECT_EQ(e.File(), v.File().string());
    }
    std::vector<std::string_view> texts;
    v->ReadVerseTexts(0, 3, texts);
    EXPECT_EQ(v->VerseTextInPlace(2), "AMEN");
    EXPECT_THROW(v->CheckUnchanged(), VblError);
  }
}

TEST(BibleVersion, MissingFileIsNotFound) {
  test::TempDir dir;
  ModuleHeader head;
  head.fileName = "gone.dat";
  BibleVersion v(head, 0);
  try {
    v.LoadVersionTables(dir.Path(), 10);
    FAIL();
  } catch (const VblError& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::kNotFound);
  }
  // A failed load must leave the version marked as not loaded.
  EXPECT_FALSE(v.IsLoaded());
}

}  // namespace
}  // namespace vbl
