/*
 * Copies verses, search hits, notes and dictionary articles out of small modules written to a
 * temporary directory, and compares the resulting text byte for byte. One fixture builds the verse
 * map, the language file and the version, and a derived one adds footnotes. An optional
 * CopyControl turns footnotes on or hooks callbacks into a running copy, which is how cancelling
 * and a file changing under its reader are brought about. The expected strings follow from the
 * fixture's seven verses, so a change to its texts or verse counts changes them too.
 */
#include "core/copier/copyitems.h"

#include <gtest/gtest.h>

#include "core/base/error.h"
#include "core/base/files.h"
#include "core/lang/languagefile.h"
#include "core/notes/notestore.h"
#include "support/fixturewriter.h"
#include "support/inplacerewrite.h"
#include "support/tempdir.h"

namespace vbl {
namespace {

// Map 0: book 1 with chapters of 3 and 2 verses, book 2 with one chapter of
// 2 verses. The version covers verses 1 .. 5 (Genesis 1:2 .. Exodus 1:1).
class CopyItemsTest : public ::testing::Test {
 protected:
  // The version's verse index k carries `studies`[k] in a study layer.
  explicit CopyItemsTest(std::map<int, VerseStudy> studies = {}) {
    // The loads further down read these files, so each must be written first. Verses are numbered
    // through the whole map: 0 .. 2 are Genesis 1, 3 and 4 Genesis 2, 5 and 6 Exodus 1.
    m_dir.Write("verses0.map", test::MapBytes({{3, 2}, {2}}));
    LanguageFile english;
    english.name = "English";
    english.shortNames = {"Gen", "Ex"};
    english.fullNames = {"Genesis", "Exodus"};
    english.messages = {"&File"};
    m_dir.Write("english.lng", LanguageFileBytes(english));
    test::VersionFixture f = test::IndexedVersion({"two", "three", "four", "five", "exodus one"});
    // The five texts thus belong to verses 1 .. 5, text k to verse k + 1. Verses 0 and 6 are in
    // the map but not in the version, which gives the tests a missing verse at either end.
    f.firstVerseNumber = 1;
    f.studies = std::move(studies);
    m_bytes = test::VersionBytes(f);
    m_dir.Write("v.dat", m_bytes);
    ModuleHeader head = ParseModuleHeader(m_bytes);
    // The header is parsed from bytes alone, so the file name is set by hand, before BibleVersion
    // receives the header: LoadVersionTables is told only the directory.
    head.fileName = "v.dat";
    m_maps = LoadVerseMaps(m_dir.Path());
    std::vector<VblError> dropped;
    m_language.ScanLanguages(m_dir.Path(), m_codePage, "English", dropped);
    m_version = std::make_unique<BibleVersion>(head, 0);
    // Takes the largest verse count from the maps, so m_maps has to be loaded by now.
    m_version->LoadVersionTables(m_dir.Path(), m_maps.LargestVerseCount());
  }

  // Declared first and so destroyed last, after m_version, which reads a file inside it.
  test::TempDir m_dir;
  std::string m_bytes;  // of v.dat
  CodePage m_codePage;
  VerseMaps m_maps;
  Languages m_language;
  std::unique_ptr<BibleVersion> m_version;
};

// Style 1 writes a heading whenever the chapter changes and numbers verses within their chapter:
// verse 3 comes out as "1 four" below "Genesis 2".
TEST_F(CopyItemsTest, StyleOneAcrossAChapterWithAVerseTheVersionLacks) {
  // Verse 0 (Genesis 1:1) is before the version's first verse.
  EXPECT_EQ(CopyBibleRange(*m_version, m_maps, m_language, m_codePage, 0, 3, 1),
            "Genesis 1\r\n\r\n1 ---\r\n2 two\r\n3 three\r\n"
            "\r\nGenesis 2\r\n\r\n1 four\r\n");
}

TEST_F(CopyItemsTest, StyleFiveNamesTheRangeAndStylesThreeAndFourTheirReferences) {
  EXPECT_EQ(CopyBibleRange(*m_version, m_maps, m_language, m_codePage, 4, 5, 5),
            "five\r\n\r\nexodus one\r\n\r\nGenesis 2:2 - Exodus 1:1\r\n");
  // Style 3 puts the full reference above the text, style 4 the one with the short book name below
  // it.
  EXPECT_EQ(CopyBibleRange(*m_version, m_maps, m_language, m_codePage, 5, 5, 3), "Exodus 1:1\r\nexodus one\r\n\r\n");
  EXPECT_EQ(CopyBibleRange(*m_version, m_maps, m_language, m_codePage, 5, 5, 4), "exodus one\r\nEx 1:1\r\n\r\n");
  // A verse the version lacks keeps its own reference beside its "---".
  EXPECT_EQ(CopyBibleRange(*m_version, m_maps, m_language, m_codePage, 0, 1, 3),
            "Genesis 1:1\r\n---\r\n\r\nGenesis 1:2\r\ntwo\r\n\r\n");
}

// "three" (verse 2) has two footnotes, "exodus one" (verse 5) one.
class CopyFootnotesTest : public CopyItemsTest {
 protected:
  // The keys count the version's texts, not the map's verses: key 1 is "three", verse 2. Its
  // footnotes are given out of order, offset 5 (the end of "three") before offset 0, so that a
  // copy has to sort them.
  CopyFootnotesTest()
      : CopyItemsTest({{1, VerseStudy{{"A heading"}, {}, {{5, "Or, trio"}, {0, "Greek: treis"}}, {}, {}}},
                       {4, VerseStudy{{}, {}, {{6, "Hebrew: shemot"}}, {{6, "Exod.1.2"}}, {}}}}) {}
};

// Without a CopyControl argument neither numbers nor notes appear, although both verses have
// footnotes.
TEST_F(CopyFootnotesTest, OffTheCopyHoldsTheVerseTextsAlone) {
  EXPECT_EQ(CopyBibleRange(*m_version, m_maps, m_language, m_codePage, 2, 5, 5),
            "three\r\n\r\nfour\r\n\r\nfive\r\n\r\nexodus one\r\n\r\nGenesis 1:3 - Exodus 1:1\r\n");
}

TEST_F(CopyFootnotesTest, OnTheNotesAreNumberedThroughTheCopyAndFollowIt) {
  CopyControl control;
  control.footnotes = true;
  // Numbered in the order they stand, after the bytes they follow; headings
  // and cross-references stay out.
  EXPECT_EQ(CopyBibleRange(*m_version, m_maps, m_language, m_codePage, 2, 5, 5, control),
            "(1)three(2)\r\n\r\nfour\r\n\r\nfive\r\n\r\nexodus(3) one\r\n\r\nGenesis 1:3 - Exodus 1:1\r\n"
            "\r\n(1) Greek: treis\r\n(2) Or, trio\r\n(3) Hebrew: shemot\r\n");
  // Numbering starts again with each copy: the note on verse 5, (3) in the range above, is (1)
  // here. The arguments 0 and 1 are positions in the list {3, 5}, not verses.
  EXPECT_EQ(CopyHits(*m_version, m_maps, m_language, m_codePage, {3, 5}, 0, 1, 1, control),
            "Genesis 2\r\n\r\n1 four\r\n\r\nExodus 1\r\n\r\n1 exodus(1) one\r\n\r\n(1) Hebrew: shemot\r\n");
  // A copy without footnotes in it has nothing after it.
  EXPECT_EQ(CopyBibleRange(*m_version, m_maps, m_language, m_codePage, 3, 3, 1, control), "Genesis 2\r\n\r\n1 four\r\n");
}

TEST_F(CopyItemsTest, HitsCopyOnlyTheirVerses) {
  // Positions 1 .. 2 of the list pick verses 4 and 5; the hit on verse 1 stays out.
  EXPECT_EQ(CopyHits(*m_version, m_maps, m_language, m_codePage, {1, 4, 5}, 1, 2, 5),
            "five\r\n\r\nexodus one\r\n\r\nGenesis 2:2 - Exodus 1:1\r\n");
}

TEST_F(CopyItemsTest, NotesWithoutTextAreLeftOutAndLineBreaksKept) {
  const auto noteOf = [](int verse) -> std::string {
    if (verse == 2) return "line one\r\nline two";
    if (verse == 3) return "x";  // a single byte is no note
    return "";
  };
  // The closing range names only what was copied. Verses 3 and 6 drop out, so verse 2 is both its
  // first and its last end.
  EXPECT_EQ(CopyNotes(m_maps.Map(0), m_language, TextCodec(TextEncoding::kCodePage, m_codePage), {2, 3, 6}, noteOf, 0, 2, 5),
            "line one\r\nline two\r\n\r\nGenesis 1:3 - Genesis 1:3\r\n");
}

TEST_F(CopyItemsTest, NotesOfANoteStoreKeepOneCharacterNotes) {
  // The store is sized by the verse count of the same map that later turns its verses into
  // references.
  NoteStore store = NoteStore::CreateNoteSet(m_dir / "set.nts", m_maps.Map(0).VerseCount());
  store.SaveNote(0, "A");
  store.SaveNote(4, "two\r\nlines");
  store.SaveNote(6, "B");
  const std::vector<int> notes = store.VersesWithNotes();
  ASSERT_EQ(notes, (std::vector<int>{0, 4, 6}));
  // The test above drops a one-byte string, yet "A" and "B" are copied here, so what ReadNote
  // returns for them must be more than that single byte.
  const auto noteOf = [&](int verse) { return store.ReadNote(verse); };
  EXPECT_EQ(CopyNotes(m_maps.Map(0), m_language, TextCodec(TextEncoding::kCodePage, m_codePage), notes, noteOf, 0, 2, 3),
            "Genesis 1:1\r\nA\r\n\r\nGenesis 2:2\r\ntwo\r\nlines\r\n\r\n"
            "Exodus 1:2\r\nB\r\n\r\n");
  EXPECT_EQ(CopyNotes(m_maps.Map(0), m_language, TextCodec(TextEncoding::kCodePage, m_codePage), notes, noteOf, 0, 0, 5),
            "A\r\n\r\nGenesis 1:1 - Genesis 1:1\r\n");
}

TEST_F(CopyItemsTest, ItemsOutsideTheListAreRefused) {
  const std::vector<int> hits = {1, 4};
  const auto noteOf = [](int) { return std::string("note"); };
  // Positions into a list of two: the last past the end, the first negative, the two reversed, and
  // both past the end.
  const std::pair<int, int> ranges[] = {{0, 2}, {-1, 0}, {1, 0}, {2, 2}};
  for (const auto& [first, last] : ranges) {
    EXPECT_THROW(CopyHits(*m_version, m_maps, m_language, m_codePage, hits, first, last, 1), VblError)
        << first << " " << last;
    EXPECT_THROW(CopyNotes(m_maps.Map(0), m_language, TextCodec(TextEncoding::kCodePage, m_codePage), hits, noteOf, first, last, 1), VblError)
        << first << " " << last;
  }
  // An empty list has no valid position, so even 0 .. 0 is refused.
  EXPECT_THROW(CopyHits(*m_version, m_maps, m_language, m_codePage, {}, 0, 0, 1), VblError);
}

TEST_F(CopyItemsTest, CancellingEndsTheCopyButOnlySkipsItemsOfTheExample) {
  int asked = 0;
  CopyControl control;
  // True at the second question only. A plain copy gives up there and returns nullopt; an example
  // leaves out the second item, verse 2, and goes on to verse 3.
  control.cancelled = [&] { return ++asked == 2; };
  EXPECT_EQ(CopyBibleRange(*m_version, m_maps, m_language, m_codePage, 1, 3, 3, control), std::nullopt);
  // Without the reset the count would already be past 2 and nothing would be skipped.
  asked = 0;
  control.example = true;
  EXPECT_EQ(CopyBibleRange(*m_version, m_maps, m_language, m_codePage, 1, 3, 2, control),
            "Genesis 1\r\n\r\n2 two\r\n\r\n\r\nGenesis 2\r\n\r\n1 four\r\n\r\n");
}

// The texts are read in place; the file is asked once whether it changed,
// after the last of them, however many verses the copy holds.
TEST_F(CopyItemsTest, ACopyChecksItsFileOnceNotPerVerse) {
  // The counter runs on for the life of the version, so only the difference across one copy
  // counts.
  uint64_t before = m_version->FileStatusChecks();
  ASSERT_TRUE(CopyBibleRange(*m_version, m_maps, m_language, m_codePage, 0, 6, 1));
  EXPECT_EQ(m_version->FileStatusChecks() - before, 1u);
  before = m_version->FileStatusChecks();
  ASSERT_TRUE(CopyHits(*m_version, m_maps, m_language, m_codePage, {1, 2, 3, 4, 5}, 0, 4, 3));
  EXPECT_EQ(m_version->FileStatusChecks() - before, 1u);
}

// Another program writes other texts of the same size into the module while
// a copy reads it: the copy fails instead of mixing the two.
TEST_F(CopyItemsTest, AFileRewrittenWhileACopyReadsFailsTheCopy) {
  const std::string other = test::WithOtherVerseTexts(m_bytes);
  for (const test::InPlaceRewrite how : test::kInPlaceRewrites) {
    SCOPED_TRACE(int(how));
    // A fresh mapping of the first content.
    test::RewriteInPlace(m_dir / "v.dat", m_bytes, test::InPlaceRewrite::kOverwritten);
    // Needed in each round, since the round before left the other texts in the file and the
    // version tied to content that is gone.
    m_version->LoadVersionTables(m_dir.Path(), m_maps.LargestVerseCount());
    bool rewritten = false;
    CopyControl control;
    // The exchange lets only the first step rewrite the file, so the change falls inside the copy
    // and happens once.
    control.step = [&] {
      if (!std::exchange(rewritten, true)) test::RewriteInPlace(m_dir / "v.dat", other, how);
    };
    try {
      const std::optional<std::string> text = CopyBibleRange(*m_version, m_maps, m_language, m_codePage, 1, 5, 1, control);
      ADD_FAILURE() << "copied " << text.value_or("nothing");
    } catch (const VblError& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::kIo);
    }
    EXPECT_TRUE(rewritten);
    // The failure lasts: until the tables are loaded again, a new copy from this version is
    // refused as well.
    EXPECT_THROW(CopyHits(*m_version, m_maps, m_language, m_codePage, {1, 2}, 0, 1, 1), VblError);
  }
}

TEST_F(CopyItemsTest, TopicsCopyTheArticlesPlainText) {
  // A dictionary: topics, article offsets relative to section 3, articles.
  const std::string topics = std::string("abel\0cain\0seth\0", 15);
  const std::string articles[] = {"{\\rtf1 Son of {\\b Adam}.\\par Keeper of sheep.}", "", "{\\rtf1 Third son.}"};
  std::string offsets, body;
  for (const std::string& a : articles) {
    // The offset is taken before the article is appended. The empty second article therefore gets
    // the same offset as the third, which is how its length of 0 shows.
    AppendLE32(offsets, int32_t(body.size()));
    body += a;
  }
  ModuleHeader head;
  head.kindTag = "dict";
  head.title = "Names";
  head.fileName = "names.dat";
  // Each section starts where the one before it ends: 15 bytes of topics, then three offsets of 4
  // bytes, then the articles. The last two starts coincide at the end of the file.
  head.sectionStarts[0] = int32_t(kModuleHeaderSize);
  head.sectionStarts[1] = head.sectionStarts[0] + int32_t(topics.size());
  head.sectionStarts[2] = head.sectionStarts[1] + int32_t(offsets.size());
  head.sectionStarts[3] = head.sectionStarts[4] = head.sectionStarts[2] + int32_t(body.size());
  m_dir.Write("names.dat", SerializeModuleHeader(head) + topics + offsets + body);
  LibraryBook book(m_dir / "names.dat", head);
  // "cain" has an empty article and is left out together with its heading; the other topics get a
  // capital first letter.
  EXPECT_EQ(CopyTopics(book, {0, 1, 2}, m_codePage),
            "Abel\r\n\r\nSon of Adam.\r\nKeeper of sheep.\r\n\r\n\r\n"
            "Seth\r\n\r\nThird son.\r\n\r\n\r\n");
  // One bad index refuses the whole copy, even though topic 0 is valid.
  EXPECT_THROW(CopyTopics(book, {0, 3}, m_codePage), VblError);
  EXPECT_THROW(CopyTopics(book, {-1}, m_codePage), VblError);
}

}  // namespace
}  // namespace vbl
