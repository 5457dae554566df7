// Reads the data directory that the build writes next to the executables.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>

#include "core/base/codepage.h"
#include "core/base/files.h"
#include "core/import/booktable.h"
#include "core/lang/languagefile.h"
#include "core/lang/languages.h"
#include "core/lang/messagetable.h"
#include "core/library/librarybook.h"
#include "core/maps/versemaps.h"
#include "core/notes/notestore.h"
#include "core/rtf/rtfreader.h"
#include "core/refs/formatreference.h"
#include "core/refs/parsereference.h"
#include "core/modules/modulecatalogue.h"
#include "core/modules/bibleversion.h"
#include "core/search/normalisetext.h"
#include "core/search/runsearch.h"
#include "core/build/biblebuilder.h"
#include "core/study/strongslexicon.h"
#include "support/tempdir.h"

namespace vbl {
namespace {

const std::filesystem::path kDataDir = VBL_BUNDLED_DATA_DIR;

// The maps and the catalogue are built once for the suite and after that only read, so the tests
// share them and may run in any order. A test reaches a verse in two steps: Map(n) turns book,
// chapter and verse into a verse number, and a BibleVersion from Version() reads by that number.
// Each call of Version() makes a new object, so no opened version is shared between tests.
class BundledData : public ::testing::Test {
 protected:
  // GoogleTest runs this once, before the suite's first test. ScanModules hands back its errors in
  // `dropped` instead of throwing them, so they must be looked at here or a bad module would show
  // up only as a wrong count later. ADD_FAILURE does not stop the loop, so one run names them all.
  static void SetUpTestSuite() {
    s_maps = new VerseMaps(LoadVerseMaps(kDataDir));
    s_catalogue = new ModuleCatalogue;
    std::vector<VblError> dropped;
    s_catalogue->ScanModules(kDataDir, CodePage(1252), {}, dropped);
    for (const VblError& e : dropped) ADD_FAILURE() << e.what();
  }
  static void TearDownTestSuite() {
    delete s_maps;
    delete s_catalogue;
  }

  // The loaded version whose abbreviation is `abbreviation`.
  static std::unique_ptr<BibleVersion> Version(const std::string& abbreviation) {
    const auto& versions = s_catalogue->Versions();
    const auto it = std::find_if(versions.begin(), versions.end(),
                                 [&](const ModuleHeader& h) { return h.abbreviation == abbreviation; });
    // An abbreviation the catalogue lacks gives null, which lets a caller assert on it and name
    // the version in the message.
    if (it == versions.end()) return nullptr;
    auto version = std::make_unique<BibleVersion>(*it, int(it - versions.begin()));
    // The count passed is the largest over all the maps, not that of the version's own map, so it
    // is the same for whichever version is opened.
    version->LoadVersionTables(kDataDir, s_maps->LargestVerseCount());
    return version;
  }
  static const VerseMap& Map(int n) { return s_maps->Map(n); }

  static VerseMaps* s_maps;
  static ModuleCatalogue* s_catalogue;
};

VerseMaps* BundledData::s_maps = nullptr;
ModuleCatalogue* BundledData::s_catalogue = nullptr;

TEST_F(BundledData, MapsHaveTheKjvAndNrsvaVersifications) {
  // Map numbers are positions, and the tests below use them as literals: 0 for the KJV numbering,
  // 1 for the NRSVA one with the deuterocanon, 2 for the originals. Reordering the maps would
  // break them all.
  ASSERT_EQ(s_maps->Count(), 3);
  EXPECT_EQ(Map(0).VerseCount(), 31102);
  EXPECT_EQ(Map(0).BookCount(), 66);
  EXPECT_EQ(Map(1).VerseCount(), 37791);
  EXPECT_EQ(Map(1).BookCount(), 83);
  // The shared books keep the KJV's numbers; the deuterocanon follows.
  EXPECT_EQ(Map(1).ChapterCount(40), 28);   // Matthew
  EXPECT_EQ(Map(1).ChapterCount(66), 22);   // Revelation
  EXPECT_EQ(Map(1).ChapterCount(67), 14);   // Tobit
  EXPECT_EQ(Map(1).ChapterCount(71), 51);   // Sirach
  // The same book may differ in length between maps: 3 John 1 has 15 verses here and 14 in map 0.
  // A verse number or a verse count is therefore good only with the map it came from.
  EXPECT_EQ(Map(1).VerseCountOf(64, 1), 15);  // 3 John 1 in NRSVA
  EXPECT_EQ(Map(0).VerseCountOf(64, 1), 14);
}

// The Hebrew Bible numbers as the WLC does (books 1-39), the Greek New
// Testament as the SBL edition does (40-66); where they differ from the KJV,
// verses2.sync says which KJV verse each one is.
TEST_F(BundledData, TheOriginalsHaveTheirOwnNumberingAndMeetTheKjvVerse) {
  const VerseMap& originals = Map(2);
  ASSERT_TRUE(originals.HasOwnNumbering());
  // The sum is the Hebrew part plus the Greek part, 31166 in all. The same two numbers return in
  // VersionsAreListedWithTheirMaps, where the SBL starts at verse number 23213, right after the
  // WLC's verses.
  EXPECT_EQ(originals.VerseCount(), 23213 + 7953);
  EXPECT_EQ(originals.ChapterCount(39), 3);        // Malachi
  // The KJV's Malachi 3 has 18 verses and its chapter 4 has 6; the Hebrew runs them together, 18 +
  // 6 = 24, which is why the book has three chapters here.
  EXPECT_EQ(originals.VerseCountOf(39, 3), 24);
  // KJV Joel 2:28-32 is a chapter of its own in the Hebrew, so the KJV's chapter 3 becomes chapter
  // 4.
  EXPECT_EQ(originals.ChapterCount(29), 4);        // Joel
  EXPECT_EQ(originals.VerseCountOf(19, 3), 9);     // Psalm 3, its title verse 1
  EXPECT_EQ(originals.VerseCountOf(64, 1), 15);    // 3 John
  struct Same {
    int book, chapter, verse;     // in the originals
    int kjvChapter, kjvVerse;
  };
  // The rows take in shifted chapters, titles counted as verses and verses that do not move. Two
  // originals may share one KJV verse: Psalm 3:1, the title, and 3:2 both give KJV 3:1. Psalm 51
  // has a title two verses long, so its verse 3 is KJV verse 1. Genesis 1:1 and John 1:1 check
  // that unshifted places stay put.
  const Same same[] = {
      {39, 3, 19, 4, 1}, {39, 3, 24, 4, 6}, {39, 3, 18, 3, 18}, {29, 3, 1, 2, 28}, {29, 4, 21, 3, 21},
      {19, 3, 1, 3, 1},  {19, 3, 2, 3, 1},  {19, 3, 9, 3, 8},   {19, 51, 3, 51, 1}, {1, 32, 1, 31, 55},
      {1, 1, 1, 1, 1},   {43, 1, 1, 1, 1},  {64, 1, 15, 1, 14}, {66, 12, 18, 13, 1}, {47, 13, 13, 13, 14},
  };
  for (const Same& s : same) {
    const int verse = originals.VerseNumberOf(s.book, s.chapter, s.verse);
    // ConvertVerse takes the source map, the target map and a verse number of the source map. Its
    // result is a number in the target map, so it must be read back through Map(0), not through
    // `originals`.
    const VerseRef kjv = Map(0).VerseRefAt(s_maps->ConvertVerse(2, 0, verse));
    // The casts are needed because braces refuse to narrow an int to a uint8_t.
    EXPECT_EQ(kjv, (VerseRef{uint8_t(s.book), uint8_t(s.kjvChapter), uint8_t(s.kjvVerse)}))
        << s.book << " " << s.chapter << ":" << s.verse;
  }
  // Back from the KJV: Malachi 4:1 is the Hebrew 3:19, Psalm 3:1 meets the title.
  const auto kjvToOriginals = [&](int b, int c, int v) {
    // The same path with source and target swapped. It is no exact inverse of the way out: where
    // two Hebrew verses meet one KJV verse, only one of them can come back.
    return originals.VerseRefAt(s_maps->ConvertVerse(0, 2, Map(0).VerseNumberOf(b, c, v)));
  };
  EXPECT_EQ(kjvToOriginals(39, 4, 1), (VerseRef{39, 3, 19}));
  // KJV Joel 2:28 is the Hebrew 3:1, so 2:32, four verses on, is 3:5.
  EXPECT_EQ(kjvToOriginals(29, 2, 32), (VerseRef{29, 3, 5}));
  EXPECT_EQ(kjvToOriginals(19, 3, 1), (VerseRef{19, 3, 1}));
  // With the title as verse 1, KJV 3:2 is the Hebrew 3:3. The Hebrew 3:2 is thus not reached from
  // the KJV by either of these two lines, as KJV 3:1 goes to the title.
  EXPECT_EQ(kjvToOriginals(19, 3, 2), (VerseRef{19, 3, 3}));
  EXPECT_EQ(kjvToOriginals(40, 17, 21), (VerseRef{40, 17, 21}));
}

TEST_F(BundledData, VersionsAreListedWithTheirMaps) {
  struct Expected {
    const char* abbreviation;
    const char* title;
    int map;
    int verses;
    // The first verse number is 0 unless a row says otherwise. The SBL shares map 2 with the WLC
    // but holds only its later part, so it begins at 23213 and its 7953 verses end at 31165.
    int first = 0;
  };
  const Expected expected[] = {
      {"KJV", "King James Version", 0, 31102},
      {"RV09", "Reina-Valera 1909", 0, 31102},
      {"SBL", "SBL Greek New Testament", 2, 7953, 23213},
      {"WLC", "Westminster Leningrad Codex", 2, 23213},
      {"WEB", "World English Bible", 1, 37791},
  };
  // The size is checked as well as each row, so a module added to the data directory fails here
  // until it has a row. Versions are looked up by abbreviation, so the order of the rows does not
  // matter.
  ASSERT_EQ(s_catalogue->Versions().size(), std::size(expected));
  for (const Expected& e : expected) {
    const auto version = Version(e.abbreviation);
    ASSERT_TRUE(version) << e.abbreviation;
    EXPECT_EQ(version->Title(), e.title);
    EXPECT_EQ(version->MapNumber(), e.map);
    EXPECT_EQ(version->FirstVerseNumber(), e.first);
    EXPECT_EQ(version->VerseCount(), e.verses);
  }
}

TEST_F(BundledData, KnownVersesReadBack) {
  struct Known {
    const char* abbreviation;
    int book, chapter, verse;
    const char* text;
  };
  // Texts are compared as the bytes the version stores: the RV09 row has a code-page byte for its
  // accented letter, while the Greek and Hebrew rows are UTF-8. An empty text is a real
  // expectation: a verse the edition leaves out keeps its number in the map and reads as an empty
  // string, so the verses after it do not shift.
  const Known known[] = {
      {"KJV", 1, 1, 1, "In the beginning God created the heaven and the earth."},
      {"KJV", 43, 11, 35, "Jesus wept."},
      {"RV09", 1, 1, 1, "EN el principio cri\xF3 Dios los cielos y la tierra."},
      {"WEB", 1, 1, 1, "In the beginning, God created the heavens and the earth."},
      {"WEB", 40, 1, 1,
       "The book of the genealogy of Jesus Christ, the son of David, the son of Abraham."},
      {"WEB", 71, 1, 1, "All wisdom comes from the Lord, and is with him forever."},
      {"WEB", 42, 17, 36, ""},  // Luke 17:36, which the WEB omits
      {"SBL", 43, 1, 1, "Ἐν ἀρχῇ ἦν ὁ λόγος, καὶ ὁ λόγος ἦν πρὸς τὸν θεόν, καὶ θεὸς ἦν ὁ λόγος."},
      {"SBL", 43, 8, 1, ""},  // John 7:53-8:11 are not in the edition's text
      {"SBL", 64, 1, 15, "Εἰρήνη σοι. ἀσπάζονταί σε οἱ φίλοι. ἀσπάζου τοὺς φίλους κατ’ ὄνομα."},
      // Genesis 1:1 and Psalm 3:1, its title; the points in the order the codex stores them.
      {"WLC", 1, 1, 1, "\u05D1\u05BC\u05B0\u05E8\u05B5\u05D0\u05E9\u05C1\u05B4\u0596\u05D9\u05EA \u05D1\u05BC\u05B8\u05E8\u05B8\u05A3\u05D0 \u05D0\u05B1\u05DC\u05B9\u05D4\u05B4\u0591\u05D9\u05DD \u05D0\u05B5\u05A5\u05EA \u05D4\u05B7\u05E9\u05C1\u05BC\u05B8\u05DE\u05B7\u0596\u05D9\u05B4\u05DD \u05D5\u05B0\u05D0\u05B5\u05A5\u05EA \u05D4\u05B8\u05D0\u05B8\u05BD\u05E8\u05B6\u05E5\u05C3"},
      {"WLC", 19, 3, 1, "\u05DE\u05B4\u05D6\u05B0\u05DE\u05A5\u05D5\u05B9\u05E8 \u05DC\u05B0\u05D3\u05B8\u05D5\u05B4\u0591\u05D3 \u05D1\u05BC\u05B0\u059D\u05D1\u05B8\u05E8\u05B0\u05D7\u0597\u05D5\u05B9 \u05DE\u05B4\u05E4\u05BC\u05B0\u05E0\u05B5\u05A4\u05D9 \u05C0 \u05D0\u05B7\u05D1\u05B0\u05E9\u05C1\u05B8\u05DC\u05AC\u05D5\u05B9\u05DD \u05D1\u05BC\u05B0\u05E0\u05BD\u05D5\u05B9\u05C3"},
  };
  for (const Known& k : known) {
    const auto version = Version(k.abbreviation);
    ASSERT_TRUE(version);
    // The map must be the version's own. For the SBL this gives numbers counted from the start of
    // the originals, Hebrew part included, and ReadVerseText takes them so; the version's first
    // verse number is not subtracted.
    const VerseMap& map = Map(version->MapNumber());
    EXPECT_EQ(version->ReadVerseText(map.VerseNumberOf(k.book, k.chapter, k.verse)), k.text)
        << k.abbreviation << " " << k.book << " " << k.chapter << ":" << k.verse;
  }
  const auto web = Version("WEB");
  // rfind with position 0 can match only at the start, so a result of 0 means "begins with". The
  // tests below use the same idiom.
  EXPECT_EQ(web->ReadVerseText(Map(1).VerseNumberOf(67, 1, 1)).rfind("The book of the words of Tobit", 0), 0u);
}

TEST_F(BundledData, MatthewConvertsBetweenTheKjvAndTheWeb) {
  const int kjvMatthew = Map(0).VerseNumberOf(40, 1, 1);
  const int webMatthew = Map(1).VerseNumberOf(40, 1, 1);
  // Verse numbers count from 0, so this says that 23145 verses come before Matthew in the KJV map.
  // The number in map 1 is not pinned; it is tied to this one by converting both ways.
  EXPECT_EQ(kjvMatthew, 23145);
  EXPECT_EQ(s_maps->ConvertVerse(0, 1, kjvMatthew), webMatthew);
  EXPECT_EQ(s_maps->ConvertVerse(1, 0, webMatthew), kjvMatthew);
  // A deuterocanonical verse has no KJV book; it lands on the KJV's last book.
  EXPECT_EQ(Map(0).VerseRefAt(s_maps->ConvertVerse(1, 0, Map(1).VerseNumberOf(67, 1, 1))).book, 66);
}

TEST_F(BundledData, LibraryHoldsTheCommentaryAndTheDictionary) {
  const auto& library = s_catalogue->Library();
  // This must be an ASSERT, since the lines below index the list directly. They also fix the order
  // of the books, as each is found by its position.
  ASSERT_EQ(library.size(), 4u);
  EXPECT_EQ(library[0].title, "Matthew Henry's Concise Commentary");
  EXPECT_EQ(library[0].kindTag, "comment");
  EXPECT_EQ(library[1].title, "Nave's Topical Bible");
  EXPECT_EQ(library[1].kindTag, "dict");
  // The lexicons of the word study: every number an entry.
  EXPECT_EQ(library[2].title, "Strong's Greek Dictionary");
  EXPECT_EQ(library[3].title, "Strong's Hebrew Dictionary");
  // Each tuple holds a position in the library, the number of entries and the letter of the
  // lexicon. The counts are unsigned so that they compare with size() without a sign mismatch.
  for (const auto& [index, count, letter] : {std::tuple{2, 5624u, 'G'}, std::tuple{3, 8674u, 'H'}}) {
    LibraryBook lexicon(kDataDir / library[size_t(index)].fileName, library[size_t(index)]);
    EXPECT_EQ(lexicon.Topics().size(), count);
    EXPECT_TRUE(IsStrongsLexicon(library[size_t(index)].title, letter));
  }

  // The commentary's verse table covers map 0; Genesis 1:1 has its note.
  const NoteStore mhcc =
      NoteStore::OpenCommentary(kDataDir / library[0].fileName, library[0], 0);
  // Notes are indexed by the verse numbers of the map the commentary was opened with, here map 0,
  // so NoteText(0) is the note on Genesis 1:1.
  EXPECT_EQ(mhcc.VerseCount(), Map(0).VerseCount());
  EXPECT_EQ(mhcc.NoteText(0).rfind("Genesis\r\nGenesis is a name taken", 0), 0u);
  // Only the verses that have a note are counted: 4049 of the 31102 that the table covers.
  EXPECT_EQ(mhcc.VersesWithNotes().size(), 4049u);

  LibraryBook naves(kDataDir / library[1].fileName, library[1]);
  ASSERT_EQ(naves.Topics().size(), 5322u);
  EXPECT_EQ(naves.Topics()[0], "AARON");
  // Topics and articles share one index, so article 0 belongs to the topic "AARON" checked above.
  // The article is stored as RTF, and the reader needs the code page to make sense of its bytes.
  const RtfDocument aaron = RtfReader(CodePage(1252)).Read(naves.ReadArticle(0).value());
  ASSERT_GE(aaron.paragraphs.size(), 2u);
  // The text of a paragraph comes out in the code page: the expected first character, a right
  // angle quote, is the single byte 0xBB and not its two bytes in UTF-8.
  EXPECT_EQ(aaron.paragraphs[1].Text().rfind("\xBB Lineage of Ex 6:16-20", 0), 0u);
}

TEST_F(BundledData, LanguagesNameEveryBookAndMessage) {
  const LanguageFile english = ReadLanguageFile(kDataDir / "english.lng");
  EXPECT_EQ(english.name, "English");
  // The English messages exist twice, in the program and in this file. Comparing the whole list
  // means that a message changed, added or moved in one place must be changed in the other.
  EXPECT_EQ(english.messages, EnglishMessages());
  const LanguageFile spanish = ReadLanguageFile(kDataDir / "espanol.lng");
  EXPECT_EQ(spanish.name, "Espa\xF1ol");
  // The Spanish file has no second copy to compare with, so its length and first message stand in.
  // A file short of a message would fail here.
  ASSERT_EQ(spanish.messages.size(), size_t(kMessageCount));
  EXPECT_EQ(spanish.messages[0], "&Archivo");
  // Every book of the one book table, whatever map it is in.
  for (const LanguageFile* language : {&english, &spanish}) {
    EXPECT_EQ(language->shortNames.size(), size_t(TableBookCount()));
    EXPECT_EQ(language->fullNames.size(), size_t(TableBookCount()));
  }
  for (int book = 1; book <= TableBookCount(); ++book) {
    // Books are numbered from 1 and the name lists are indexed from 0, hence book - 1.
    EXPECT_EQ(english.shortNames[size_t(book - 1)], TableBookName(book)) << book;
  }
  for (const char* list : {"english-names.rcg", "english-abbreviations.rcg", "spanish-names.rcg"}) {
    EXPECT_EQ(ReadRecognitionFile(kDataDir / list).size(), size_t(TableBookCount())) << list;
  }
  // Index 66 is book 67, the Tobit of map 1. Index 84 is book 85, beyond the 83 books of that map,
  // so the lists have to be measured against the book table and not against a map.
  EXPECT_EQ(english.fullNames[66], "Tobit");
  EXPECT_EQ(english.fullNames[84], "Letter of Jeremiah");
  EXPECT_EQ(spanish.fullNames[42], "Juan");
}

TEST_F(BundledData, ReferencesInEitherLanguageReadAsTheSameVerse) {
  const CodePage codePage(1252);
  std::vector<VblError> dropped;
  Languages languages;
  languages.ScanLanguages(kDataDir, codePage, "English", dropped);
  // The lists can be loaded only after the scan has found the languages. Both steps add their
  // errors to the same vector, so one check afterwards covers the two.
  languages.LoadRecognitionLists(dropped);
  EXPECT_TRUE(dropped.empty());
  EXPECT_EQ(languages.RecognitionLists().size(), 6u);  // two languages, four lists
  struct Case {
    const char* text;
    // The caret is a character index into `text`, and in these rows it lies inside the book name.
    // In "see 1 Samuel 3:4" index 7 is the "a" of "Samuel", and the parser must still reach back
    // to the "1" and leave out "see".
    int caret;
    int book, chapter, verse;
  };
  const Case cases[] = {
      {"John 3:16", 1, 43, 3, 16},
      {"Jn 3:16", 1, 43, 3, 16},
      {"Juan 3:16", 1, 43, 3, 16},
      {"see 1 Samuel 3:4", 7, 9, 3, 4},
      {"1 Reyes 2:3", 3, 11, 2, 3},
      {"Mt 5:3", 1, 40, 5, 3},
      {"Joh 3:16", 1, 43, 3, 16},  // the short abbreviations of Nave's and the commentary
      {"1Ch 1:32", 1, 13, 1, 32},
      {"Foo 3:16", 1, 1, 3, 16},  // no list knows "Foo": the default verse's book
  };
  for (const Case& k : cases) {
    // The 0 is the default verse, Genesis 1:1. It supplies the book for "Foo 3:16", which
    // therefore reads as Genesis 3:16: chapter and verse still come from the text.
    EXPECT_EQ(ParseReference(codePage.FromUtf8(k.text), k.caret, 0, Map(0), languages, codePage),
              Map(0).VerseNumberOf(k.book, k.chapter, k.verse))
        << k.text;
  }
  const int john = Map(0).VerseNumberOf(43, 3, 16);
  // Recognition takes names of both languages, but formatting writes one: "Juan 3:16" was read as
  // this same verse, and it is written as "John 3:16".
  EXPECT_EQ(FormatReference(john, Map(0), languages, false), "John 3:16");
}

// The WEB's study layer keeps what its module carries: a footnote with
// Hebrew in it (in a code-page version), a heading, a cross-reference, words
// of Christ running over two verses; and it is at most twice the size of
// the verse texts.
TEST_F(BundledData, TheWebKeepsItsFootnotesHeadingsCrossReferencesAndWordsOfChrist) {
  const auto web = Version("WEB");
  ASSERT_TRUE(web);
  ASSERT_TRUE(web->HasStudyLayer());
  const VerseMap& map = Map(1);
  const VerseStudy genesis = web->ReadVerseStudy(map.VerseNumberOf(1, 1, 1));
  ASSERT_EQ(genesis.footnotes.size(), 1u);
  EXPECT_EQ(genesis.footnotes[0].text,
            "The Hebrew word rendered \u201cGod\u201d is \u201c\u05d0\u05b1\u05dc\u05b9\u05d4\u05b4\u0591\u05d9\u05dd\u201d (Elohim).");
  // A footnote's place is an offset into the verse text as ReadVerseText returns it. Here it is
  // 21, the length of "In the beginning, God", so the note hangs on the word it explains.
  EXPECT_EQ(web->ReadVerseText(map.VerseNumberOf(1, 1, 1)).substr(0, genesis.footnotes[0].at), "In the beginning, God");
  EXPECT_EQ(web->ReadVerseStudy(map.VerseNumberOf(19, 42, 1)).headings, std::vector<std::string>{"BOOK 2"});
  const VerseStudy matthew = web->ReadVerseStudy(map.VerseNumberOf(40, 1, 23));
  ASSERT_EQ(matthew.crossReferences.size(), 1u);
  EXPECT_EQ(matthew.crossReferences[0].text, "Isaiah 7:14");
  // A passage that runs on over a verse boundary is held as a span in each verse, with offsets
  // counted afresh. Both verses must therefore have a span, and it must start at 0.
  for (int verse : {3, 4}) {
    const int n = map.VerseNumberOf(40, 5, verse);
    const VerseStudy study = web->ReadVerseStudy(n);
    ASSERT_FALSE(study.wordsOfChrist.empty()) << verse;
    EXPECT_EQ(study.wordsOfChrist.front().start, 0) << verse;
  }
  for (const char* file : {"kjv.dat", "web.dat"}) {
    const std::string bytes = ReadWholeFile(kDataDir / file);
    const ModuleHeader head = ParseModuleHeader(bytes);
    // A start of 0 would mean that the file has no study layer, and the sizes worked out below
    // would be meaningless, so the test stops here.
    ASSERT_GT(head.studyLayerStart, 0) << file;
    const int64_t texts = head.studyLayerStart - head.sectionStarts[4];
    // The layer runs from its start to the end of the file, and the verse texts are measured from
    // section 4 up to the layer. With 4,000,000 bytes of texts, for example, the layer may take up
    // to 8,000,000. The cast keeps the arithmetic signed.
    EXPECT_LE(int64_t(bytes.size()) - head.studyLayerStart, 2 * texts) << file;
  }
}

TEST_F(BundledData, WordIndexFindsAKnownVerse) {
  const auto kjv = Version("KJV");
  const auto& words = kjv->Words();
  const CodePage codePage(1252);
  // The order is the code page's name order, not byte order, so the check has to use the same
  // comparison; a plain is_sorted could fail on a good index.
  EXPECT_TRUE(std::is_sorted(words.begin(), words.end(), [&](std::string_view a, std::string_view b) {
    return codePage.CompareNames(a, b) < 0;
  }));
  const auto it = std::find(words.begin(), words.end(), "wept");
  ASSERT_NE(it, words.end());
  // A word is known by its position in Words(), and the range gives its slice of the one shared
  // posting list, begin included and end left out.
  const PostingRange range = kjv->PostingRangeOf(int(it - words.begin()));
  const std::vector<uint16_t> postings(kjv->Postings().begin() + range.begin,
                                       kjv->Postings().begin() + range.end);
  EXPECT_TRUE(std::is_sorted(postings.begin(), postings.end()));
  // Postings are 16-bit verse numbers. The largest verse count in the maps tested here is 37791,
  // so the numbers fit below 65536.
  EXPECT_NE(std::find(postings.begin(), postings.end(), Map(0).VerseNumberOf(43, 11, 35)),
            postings.end());
}

}  // namespace
}  // namespace vbl

namespace vbl {
namespace {

// Every query of the search benchmark on the bundled versions, with what it
// found: words counted, verses found, and a hash of the hits in their order.
// Speed work on the engine must leave all of them as they are.
struct PinnedSearch {
  const char* version;
  SearchMode mode;
  const char* query;
  int words;
  int verses;
  uint64_t hitsHash;
};

// Each hit is fed in low byte first by shifting, so the value does not depend on the machine's
// byte order: verse 258 (0x0102) gives 0x02, then 0x01. Because each step builds on the last, the
// same hits in another order give another hash. An empty list gives the starting value.
uint64_t HashOf(const std::vector<uint16_t>& hits) {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (uint16_t v : hits) {
    for (int shift : {0, 8}) hash = (hash ^ ((v >> shift) & 0xFF)) * 1099511628211ull;
  }
  return hash;
}

TEST_F(BundledData, BenchmarkQueriesFindWhatTheyAlwaysFound) {
  // The rows come from a file that the next test includes too, so both work from one list. Each
  // row must follow the field order of PinnedSearch.
  const std::vector<PinnedSearch> pinned = {
#include "pinnedsearches.inc"
  };
  const CodePage codePage(1252);
  // A version is opened once and then runs its own rows. Rows for an abbreviation that is not in
  // this list would be skipped without a word, so a new version has to be added here as well.
  for (const char* abbreviation : {"KJV", "WEB", "RV09"}) {
    const auto version = Version(abbreviation);
    ASSERT_TRUE(version) << abbreviation;
    for (const PinnedSearch& p : pinned) {
      if (std::string(p.version) != abbreviation) continue;
      SCOPED_TRACE(std::string(abbreviation) + " " + p.query);
      const std::string input = NormaliseText(p.query, true, codePage);
      SearchState state;
      // The state and the request must get the same mode and the same normalised input. A fresh
      // state for each query keeps the hits of one search out of the next.
      state.ResetForSearch(0, p.mode, input, codePage);
      SearchRequest request;
      request.input = input;
      request.mode = p.mode;
      // The range includes both ends, hence the - 1: for the KJV it is 0 to 31101.
      request.range = {0, version->VerseCount() - 1};
      const SearchCounts counts = RunSearch(state, *version, codePage, request).counts;
      EXPECT_EQ(counts.wordCount, p.words);
      EXPECT_EQ(counts.verseCount, p.verses);
      // The hits count only when the search reports a find; otherwise an empty list is hashed,
      // whatever the state holds.
      EXPECT_EQ(HashOf(counts.found ? state.hits : std::vector<uint16_t>()), p.hitsHash);
    }
  }
}

// The KJV built as UTF-8 finds exactly what the bundled code-page KJV finds,
// for every benchmark query, with marks ignored or matched.
TEST_F(BundledData, KjvBuiltAsUtf8FindsWhatTheCodePageKjvFinds) {
  const CodePage codePage(1252);
  TextEncoder encoder = TextEncoder::Utf8(codePage);
  BibleOptions options;
  options.names = {"KJV8", "King James Version in UTF-8"};
  const BuiltModule built = BuildBible(SourceLines::FromFile(std::string(VBL_DATA_SOURCES_DIR) + "/kjv.tsv"),
                                       Map(0), options, encoder);
  // The directory is declared before the version that loads from it, so it is destroyed after it.
  test::TempDir dir;
  dir.Write("kjv8.dat", built.bytes);
  ModuleHeader head = ParseModuleHeader(built.bytes);
  // The header is parsed from bytes alone, so the name of the file has to be filled in by hand
  // before a version can be opened from the directory.
  head.fileName = "kjv8.dat";
  BibleVersion twin(head, 0);
  twin.LoadVersionTables(dir.Path(), s_maps->LargestVerseCount());
  // Without this check the test could compare two code-page versions and pass while proving
  // nothing about UTF-8.
  ASSERT_EQ(twin.Encoding(), TextEncoding::kUtf8);
  const auto kjv = Version("KJV");
  ASSERT_TRUE(kjv);
  ASSERT_EQ(twin.VerseCount(), kjv->VerseCount());

  const std::vector<PinnedSearch> pinned = {
#include "pinnedsearches.inc"
  };
  // Runs one query and returns all that is compared: words, verses and the hits in order. The text
  // form is taken from the version, so the same query is normalised to suit each encoding.
  // `exactMarks` goes into both the form and the request, which must agree.
  const auto search = [&](const BibleVersion& version, const PinnedSearch& p, bool exactMarks) {
    const SearchTextForm form = SearchTextForm::Of(version, codePage, exactMarks);
    const std::string input = form.Normalise(p.query, true);
    SearchState state;
    state.ResetForSearch(0, p.mode, input, form);
    SearchRequest request;
    request.input = input;
    request.mode = p.mode;
    request.range = {0, version.VerseCount() - 1};
    request.exactMarks = exactMarks;
    const SearchCounts counts = RunSearch(state, version, codePage, request).counts;
    return std::tuple(counts.wordCount, counts.verseCount, counts.found ? state.hits : std::vector<uint16_t>());
  };
  int compared = 0;
  for (const PinnedSearch& p : pinned) {
    if (std::string(p.version) != "KJV") continue;
    SCOPED_TRACE(p.query);
    const auto eightBit = search(*kjv, p, false);
    // The word count is checked against the pinned row too, so that two versions that are wrong in
    // the same way do not pass as equal.
    EXPECT_EQ(std::get<0>(eightBit), p.words);
    EXPECT_EQ(search(twin, p, false), eightBit);
    EXPECT_EQ(search(twin, p, true), eightBit);
    ++compared;
  }
  // If the list lost its KJV rows, the loop would compare nothing and succeed; this floor makes
  // that a failure.
  EXPECT_GE(compared, 10);
}

}  // namespace
}  // namespace vbl
