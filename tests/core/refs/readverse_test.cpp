/*
 * Checks ReadVerse, which fetches a verse's text from a loaded version and writes its full
 * reference. LoadedVersion builds a three-verse version on disk and loads it, and the test class
 * supplies the verse map and languages. Text comes from the version and the reference from the
 * map, so the two can run out at different verses.
 */
#include "core/refs/readverse.h"

#include <gtest/gtest.h>

#include "core/base/error.h"
#include "support/referencefixture.h"

namespace vbl {
namespace {

// A version of three verses in map 0, starting at `firstVerseNumber`.
class LoadedVersion {
 public:
  explicit LoadedVersion(int firstVerseNumber, int mapNumber = 0) {
    test::VersionFixture v = test::IndexedVersion({"in the beginning", "and [the] earth", "amen"});
    v.firstVerseNumber = firstVerseNumber;
    v.mapNumber = mapNumber;
    const std::string bytes = test::VersionBytes(v);
    m_dir.Write("v.dat", bytes);
    ModuleHeader head = ParseModuleHeader(bytes);
    // The name is set by hand because loading is given just the directory.
    head.fileName = "v.dat";
    version = std::make_unique<BibleVersion>(head, 0);
    version->LoadVersionTables(m_dir.Path(), 65536);
  }
  std::unique_ptr<BibleVersion> version;

 private:
  test::TempDir m_dir;
};

class ReadVerseTest : public ::testing::Test {
 protected:
  test::ReferenceFixture fixture;
  // Copies map0, so it must stay declared after fixture. Map 0 is the single map held.
  VerseMaps maps{std::vector<VerseMap>{fixture.map0}};
};

TEST_F(ReadVerseTest, GivesTextAndFullReference) {
  const int john316 = fixture.map0.VerseNumberOf(5, 3, 16);
  LoadedVersion v(john316);
  std::string text, reference;
  EXPECT_TRUE(ReadVerse(*v.version, maps, fixture.languages, john316 + 1, text, reference));
  EXPECT_EQ(text, "and [the] earth");
  EXPECT_EQ(reference, "John 3:17");
}

TEST_F(ReadVerseTest, OutsideTheVersionGivesDashesAndKeepsTheReference) {
  LoadedVersion v(1000);
  std::string text, reference = "Genesis 50:20";
  // The version holds 1000 to 1002, so 999 and 1003 are its nearest misses. The text is replaced,
  // but the reference keeps its earlier value.
  for (int verseNumber : {999, 1003, -1}) {
    EXPECT_FALSE(ReadVerse(*v.version, maps, fixture.languages, verseNumber, text, reference));
    EXPECT_EQ(text, "---");
    EXPECT_EQ(reference, "Genesis 50:20");
  }
  EXPECT_TRUE(ReadVerse(*v.version, maps, fixture.languages, 1000, text, reference));
  EXPECT_EQ(text, "in the beginning");
  EXPECT_EQ(reference, "Exodus 1:1");  // Genesis holds verses 0..999
}

TEST_F(ReadVerseTest, ReferencePastTheMapIsItsLastVerse) {
  LoadedVersion v(fixture.map0.LastVerseNumber());
  std::string text, reference;
  // Two past the map's end is still the third verse of the version, so the text is real while the
  // reference is clamped.
  ASSERT_TRUE(ReadVerse(*v.version, maps, fixture.languages, fixture.map0.LastVerseNumber() + 2,
                        text, reference));
  EXPECT_EQ(text, "amen");
  EXPECT_EQ(reference, "John 21:40");
}

// A missing map throws, whereas a verse outside the version just returns false.
TEST_F(ReadVerseTest, VersionOfAMapNotLoadedIsAnError) {
  LoadedVersion v(0, /*mapNumber=*/3);
  std::string text, reference;
  EXPECT_THROW(ReadVerse(*v.version, maps, fixture.languages, 0, text, reference), VblError);
}

}  // namespace
}  // namespace vbl
