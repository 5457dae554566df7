/*
 * Checks the building of a Bible module from tab-separated lines of book, chapter, verse and text.
 * Good sources are built in memory, written to a temporary folder and loaded again by the
 * program's own version reader, so builder and reader are tested against each other. Bad ones must
 * be refused with the file, the line and the reason. A small verse map is shared by the tests, and
 * the text encoder decides between code page and UTF-8 output.
 */
#include "core/build/biblebuilder.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/base/error.h"
#include "core/modules/moduleheader.h"
#include "core/modules/bibleversion.h"
#include "support/fixturewriter.h"
#include "support/tempdir.h"

namespace vbl {
namespace {

// Map: book 1 with chapters of 3 and 2 verses, book 2 with one of 2.
const VerseMap& SmallMap() {
  // Seven verses numbered from 0: chapter 1 1 has 0 to 2, chapter 1 2 has 3 and 4, and book 2 has
  // 5 and 6. The expected numbers below rest on this.
  static const VerseMap map = VerseMap::FromBytes(test::MapBytes({{3, 2}, {2}}), "verses0.map");
  return map;
}

BibleOptions Options() {
  BibleOptions options;
  options.names = {"TST", "Test Bible"};
  return options;
}

// Without a replacement, a character outside code page 1252 makes the build fail; with one, it is
// written in its place and counted.
BuiltModule Build(const std::string& source, std::optional<char32_t> replacement = std::nullopt) {
  static const CodePage codePage(1252);
  TextEncoder encoder(codePage, replacement);
  return BuildBible(SourceLines(source, "bible.tsv"), SmallMap(), Options(), encoder);
}

// The built module read back through the core's version reader.
struct LoadedVersion {
  explicit LoadedVersion(const BuiltModule& built) {
    dir.Write("v.dat", built.bytes);
    head = ParseModuleHeader(built.bytes);
    // Set before the version is made from the header, since the tables are then loaded by folder
    // and the file just written must be found there.
    head.fileName = "v.dat";
    version = std::make_unique<BibleVersion>(head, 0);
    version->LoadVersionTables(dir.Path(), SmallMap().VerseCount());
  }
  // Gives the verses holding the word as indices counted from the version's first verse, not as
  // map verse numbers. A word that is not in the list gives an empty result.
  std::vector<uint16_t> PostingsOf(const std::string& word) const {
    const auto& words = version->Words();
    // A plain search, so that the result does not depend on the word list being in the right
    // order.
    const auto it = std::find(words.begin(), words.end(), word);
    if (it == words.end()) return {};
    const PostingRange r = version->PostingRangeOf(int(it - words.begin()));
    return {version->Postings().begin() + r.begin, version->Postings().begin() + r.end};
  }
  // Declared before version, so the folder is removed only after the version that reads from it is
  // gone.
  test::TempDir dir;
  ModuleHeader head;
  std::unique_ptr<BibleVersion> version;
};

TEST(BuildBible, RoundTripsThroughTheVersionReader) {
  // Lines out of order; the middle verse has no text.
  const BuiltModule built = Build(
      "1\t1\t2\t\n"
      "1\t1\t1\tIn the beginning [was] the Word. The Word, the word!\n"
      "1\t1\t3\tÉl dijo: «Sea la luz»; y fué la luz.\n");
  // The verse without text still counts and keeps its place, so verse 1 1:3 stays at number 2.
  EXPECT_EQ(built.verseCount, 3);
  EXPECT_EQ(built.firstVerseNumber, 0);
  LoadedVersion v(built);
  EXPECT_TRUE(v.head.IsBible());
  EXPECT_EQ(v.head.abbreviation, "TST");
  EXPECT_EQ(v.head.title, "Test Bible");
  EXPECT_EQ(v.head.mapNumber, 0);
  ASSERT_EQ(v.version->VerseCount(), 3);
  EXPECT_EQ(v.version->ReadVerseText(0), "In the beginning [was] the Word. The Word, the word!");
  EXPECT_EQ(v.version->ReadVerseText(1), "");
  // The source is UTF-8 and the module code page 1252: the two bytes of each accented letter
  // become one.
  EXPECT_EQ(v.version->ReadVerseText(2), "\xC9l dijo: \xABSea la luz\xBB; y fu\xE9 la luz.");
  // Lower-cased, punctuation gone, sorted with accents beside their letters.
  const std::vector<std::string> words = {"beginning", "dijo", "\xE9l",  "fu\xE9", "in",
                                          "la",        "luz",  "sea",    "the",    "was",
                                          "word",      "y"};
  // Sorted by byte value, \xE9l would come after "y"; here it stands between "dijo" and "fu\xE9".
  EXPECT_EQ(std::vector<std::string>(v.version->Words().begin(), v.version->Words().end()), words);
  EXPECT_EQ(built.wordCount, int(words.size()));
  EXPECT_EQ(v.PostingsOf("word"), std::vector<uint16_t>{0});  // once, though it occurs thrice
  EXPECT_EQ(v.PostingsOf("la"), std::vector<uint16_t>{2});
  // Each of the twelve words is found in one verse only: five in the first and seven in the third.
  EXPECT_EQ(built.postingCount, 12u);
}

TEST(BuildBible, PostingsAreAscendingVerseIndicesOfAVersionStartingMidMap) {
  // The version starts at 1 2:1 (verse number 3) and runs to the end.
  const BuiltModule built = Build(
      "2\t1\t2\tlight and darkness\n"
      "1\t2\t1\tlight\n"
      "2\t1\t1\tno darkness\n"
      "1\t2\t2\tlight again\n");
  EXPECT_EQ(built.firstVerseNumber, 3);
  LoadedVersion v(built);
  EXPECT_EQ(v.head.firstVerseNumber, 3);
  // ReadVerseText takes map verse numbers, and 2 lies before the version's start, which reads as
  // dashes.
  EXPECT_EQ(v.version->ReadVerseText(2), "---");
  EXPECT_EQ(v.version->ReadVerseText(3), "light");
  EXPECT_EQ(v.version->ReadVerseText(6), "light and darkness");
  // "light" is in map verses 3, 4 and 6; less the starting number 3 that gives 0, 1 and 3.
  EXPECT_EQ(v.PostingsOf("light"), (std::vector<uint16_t>{0, 1, 3}));
  EXPECT_EQ(v.PostingsOf("darkness"), (std::vector<uint16_t>{2, 3}));
}

TEST(BuildBible, KeepsAWordOfFiftyBytes) {
  // Fifty bytes is the longest word allowed; the table of bad sources below has one of 51.
  const std::string fifty(50, 'a');
  LoadedVersion v(Build("1\t1\t1\t" + fifty + " b\n"));
  EXPECT_EQ(v.version->Words(), (std::vector<std::string_view>{fifty, "b"}));
}

TEST(BuildBible, WritesAReplacementAndCountsIt) {
  const BuiltModule built = Build("1\t1\t1\t→ one → two\n", U'»');
  EXPECT_EQ(built.replacedCount, 2u);
  LoadedVersion v(built);
  EXPECT_EQ(v.version->ReadVerseText(0), "\xBB one \xBB two");
}

TEST(BuildBible, RefusesBadSourcesNamingTheLine) {
  struct Case {
    std::string source;
    std::string reason;
  };
  const std::string ok = "1\t1\t1\tone\n";
  // Byte positions in a line count from 1 and include the fields before the text: in the "bad" row
  // six bytes of numbers and tabs and four of "bad " come first, so the broken sequence starts at
  // byte 11.
  const Case cases[] = {
      {ok + "1\t1\t4\tfour\n", "line 2: verse 1 1:4 is not in the map"},
      {ok + "1\t3\t1\tx\n", "line 2: verse 1 3:1 is not in the map"},
      {ok + "3\t1\t1\tx\n", "line 2: verse 3 1:1 is not in the map"},
      {ok + "1\t1\t1\tagain\n", "line 2: verse 1 1:1 is already given on line 1"},
      {ok + "1\t1\t3\tthree\n", "line 2: gap before this verse: 1 1:2 (map numbering) is missing"},
      {"1\t1\t1\tthe [word\n", "line 1: a \"[\" has no \"]\" after it"},
      {"1\t1\t1\tthe word]\n", "line 1: a \"]\" has no \"[\" before it"},
      {"1\t1\t1\t[the [word]]\n", "line 1: a \"[\" opens inside another \"[\""},
      {"1\t1\t1\tno\xC2\xA0" "break\n",
       "line 1: the text holds a no-break space (U+00A0), which marks verse starts"},
      {"1\t1\t1\ta\x01z\n", "line 1: the text holds the control character U+0001"},
      {"1\t1\t1\t\xE2\x86\x92 x\n",
       "line 1: U+2192 \"\xE2\x86\x92\" is not in code page 1252 (choose a replacement to write it)"},
      {"1\t1\t1\t" + std::string(51, 'w') + "\n",
       "line 1: the word \"" + std::string(51, 'w') + "\" is 51 bytes long; a word has at most 50"},
      {"1\t1\t1\tbad \xC3(\n", "line 1: not UTF-8 text (byte 11 of the line)"},
      {"1\t1\t1\n", "line 1: expected 4 tab-separated fields, found 3"},
      {"1\t0\t1\tx\n", "line 1: chapter \"0\" is not a number from 1 to 255"},
      {"", "no verses given"},
  };
  for (const Case& c : cases) {
    try {
      Build(c.source);
      ADD_FAILURE() << "accepted: " << c.source;
    } catch (const VblError& e) {
      EXPECT_EQ(e.File(), "bible.tsv");
      EXPECT_EQ(e.Reason(), c.reason) << c.source;
    }
  }
}

TEST(BuildBible, RefusesNamesThatDoNotFitTheHeader) {
  const CodePage codePage(1252);
  TextEncoder encoder(codePage);
  BibleOptions options = Options();
  options.names.abbreviation = "RV1909";
  EXPECT_THROW(BuildBible(SourceLines("1\t1\t1\tx\n", "b.tsv"), SmallMap(), options, encoder), VblError);
  // Starts afresh, so that the title is the only fault in the second build.
  options = Options();
  options.names.title = std::string(51, 't');
  EXPECT_THROW(BuildBible(SourceLines("1\t1\t1\tx\n", "b.tsv"), SmallMap(), options, encoder), VblError);
}

TEST(TextEncoder, RefusesAReplacementOutsideTheCodePage) {
  const CodePage codePage(1252);
  EXPECT_THROW(TextEncoder(codePage, U'→'), VblError);
  // Code page 1252 does have U+00A0, but modules use it to mark where verses start, so it is
  // refused as a replacement too.
  EXPECT_THROW(TextEncoder(codePage, char32_t(0xA0)), VblError);
}

TEST(BuildBible, Utf8ModuleKeepsItsTextAndIndexesFoldedWordsWithoutMarks) {
  static const CodePage codePage(1252);
  TextEncoder encoder = TextEncoder::Utf8(codePage);
  const BuiltModule built = BuildBible(
      SourceLines("1\t1\t1\tἘν ἀρχῇ ἦν ὁ λόγος, καὶ ὁ λόγος ἦν πρὸς τὸν θεόν\n"
                  "1\t1\t2\tבְּרֵאשִׁית בָּרָא אֱלֹהִים אֵת הַשָּׁמַיִם וְאֵת הָאָרֶץ׃\n",
                  "bible.tsv"),
      SmallMap(), Options(), encoder);
  const LoadedVersion loaded(built);
  EXPECT_EQ(loaded.head.encoding, TextEncoding::kUtf8);
  EXPECT_EQ(loaded.version->Encoding(), TextEncoding::kUtf8);
  EXPECT_EQ(loaded.version->ReadVerseText(0), "Ἐν ἀρχῇ ἦν ὁ λόγος, καὶ ὁ λόγος ἦν πρὸς τὸν θεόν");
  // Folding removes the accents and turns the final ς into σ, so a search must fold its words the
  // same way.
  EXPECT_EQ(loaded.PostingsOf("λογοσ"), (std::vector<uint16_t>{0}));
  EXPECT_EQ(loaded.PostingsOf("εν"), (std::vector<uint16_t>{0}));
  EXPECT_EQ(loaded.PostingsOf("בראשית"), (std::vector<uint16_t>{1}));
  // The final form ץ stays as it is, unlike the Greek sigma, while the vowel points and the
  // closing ׃ are gone.
  EXPECT_EQ(loaded.PostingsOf("הארץ"), (std::vector<uint16_t>{1}));
  // Compares plain bytes: in a UTF-8 module the word list is in byte order, not in the
  // accent-aware order of code page modules.
  EXPECT_TRUE(std::is_sorted(loaded.version->Words().begin(), loaded.version->Words().end()));
}

TEST(BuildBible, Utf8SourceMustBeWellFormed) {
  static const CodePage codePage(1252);
  // An overlong form, a surrogate, and a lead byte cut off by the end of the line.
  for (const std::string bad : {"\xC0\xAF", "\xED\xA0\x80", "\xCE"}) {
    TextEncoder encoder = TextEncoder::Utf8(codePage);
    try {
      BuildBible(SourceLines("1\t1\t1\tλόγος" + bad + "\n", "bible.tsv"), SmallMap(), Options(), encoder);
      ADD_FAILURE() << "accepted";
    } catch (const VblError& e) {
      EXPECT_NE(std::string(e.what()).find("bible.tsv: line 1: not UTF-8 text"), std::string::npos)
          << e.what();
    }
  }
}

TEST(BuildBible, EightBitModulesStayByteForByteWithoutTheMark) {
  // Plain ASCII, whose bytes are the same in code page 1252 and UTF-8, so the two builds can be
  // compared whole.
  const std::string source = "1\t1\t1\tIn the beginning [was] the Word.\n";
  const BuiltModule built = Build(source);
  // A module in a code page leaves the five bytes of the mark at zero.
  EXPECT_EQ(built.bytes.substr(kEncodingMarkOffset, 5), std::string(5, '\0'));
  static const CodePage codePage(1252);
  TextEncoder encoder = TextEncoder::Utf8(codePage);
  const BuiltModule utf8 = BuildBible(SourceLines(source, "bible.tsv"), SmallMap(), Options(), encoder);
  // ASCII text: the same file but for the mark.
  EXPECT_EQ(utf8.bytes, std::string(built.bytes).replace(kEncodingMarkOffset, 5, "UTF-8"));
}

}  // namespace
}  // namespace vbl
