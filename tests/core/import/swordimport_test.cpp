/*
 * Imports modules built in memory with ImportSwordModule and checks the written files by opening
 * them with the program's own readers: BibleVersion for Bibles, NoteStore for commentaries and
 * LibraryBook for dictionaries. Each test makes a Place, whose data directory holds two verse maps
 * and whose output directory starts empty, then fills a SwordModuleContent and passes both in. The
 * returned report names the module file, the map used and any new map. The tests cover the choice
 * of map, the text encoding, and refusals, which must leave the output directory as it was.
 */
#include "core/import/swordimport.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/base/error.h"
#include "core/base/files.h"
#include "core/library/librarybook.h"
#include "core/maps/versemap.h"
#include "core/modules/bibleversion.h"
#include "core/modules/moduleheader.h"
#include "core/notes/notestore.h"
#include "core/rtf/rtfreader.h"
#include "support/fixturewriter.h"
#include "support/tempdir.h"

namespace vbl {
namespace {

const CodePage& Western() {
  static const CodePage page(1252);
  return page;
}

// A data directory with map 0 (Gen of 3 and 2 verses, Exod of 2) and map 1.
struct Place {
  Place() {
    // Verses are numbered from 0 straight through the books, so this map runs from 0 (Gen 1:1) to
    // 6 (Exod 1:2).
    data.Write("verses0.map", test::MapBytes({{3, 2}, {2}}));
    // Takes number 1, so a map written by an import becomes verses2.map.
    data.Write("verses1.map", test::MapBytes({{3}}));
    place = {data.Path(), out.Path()};
  }
  test::TempDir data, out;
  ImportPlace place;
};

// Describes a UTF-8 module with OSIS markup; tests that need another encoding or markup change the
// field afterwards.
SwordModuleInfo Info(const std::string& name, SwordModuleKind kind) {
  SwordModuleInfo info;
  info.name = name;
  info.description = name + " test module";
  info.kind = kind;
  info.versification = "Test";
  info.encoding = "UTF-8";
  info.sourceType = "OSIS";
  return info;
}

// Books Gen (chapters of 3 and 2 verses), Matt (2) and EpJer (2): a
// versification no map has, whose books take numbers 1, 40 and 85.
SwordModuleContent NewVersificationBible() {
  SwordModuleContent content;
  content.info = Info("TestSyn", SwordModuleKind::kBible);
  content.books = {{"Gen", {3, 2}}, {"Matt", {2}}, {"EpJer", {2}}};
  // The first number is an index into content.books, not a book number: {1, 1, 1} is Matt 1:1 and
  // {2, 1, 2} is EpJer 1:2.
  content.verses = {{0, 1, 1, "In the beginning"},
                    {0, 1, 2, "<transChange type=\"added\">it</transChange> was"},
                    {1, 1, 1, "The book"},
                    {2, 1, 2, "Jeremiah's letter"}};
  return content;
}

// Reads the header back from the written file, gives it the bare file name, and passes the
// directory separately when loading the tables.
std::unique_ptr<BibleVersion> Open(const ImportReport& report) {
  ModuleHeader head = ParseModuleHeader(ReadWholeFile(report.moduleFile));
  head.fileName = report.moduleFile.filename().string();
  auto version = std::make_unique<BibleVersion>(head, 0);
  version->LoadVersionTables(report.moduleFile.parent_path(), 65536);
  return version;
}

TEST(ImportSwordModule, WritesANewMapWhoseBooksFollowTheBookTable) {
  Place p;
  const ImportReport report = ImportSwordModule(NewVersificationBible(), p.place, Western());
  // Stops the test if there is no new map, because the next lines dereference it.
  ASSERT_TRUE(report.newMap);
  EXPECT_EQ(report.newMap->filename(), "verses2.map");
  EXPECT_EQ(report.mapNumber, 2);
  const VerseMap map = VerseMap::FromBytes(ReadWholeFile(*report.newMap), "verses2.map");
  // Three books still give a map of 85, since a book's place in the map is its number in the book
  // table and EpJer is number 85.
  ASSERT_EQ(map.BookCount(), 85);
  EXPECT_EQ(map.ChapterCount(1), 2);
  EXPECT_EQ(map.VerseCountOf(40, 1), 2);
  EXPECT_EQ(map.VerseCountOf(85, 1), 2);
  EXPECT_EQ(map.VerseCountOf(2, 1), 1);   // Exodus, which it lacks: one verse
  EXPECT_EQ(map.VerseCountOf(67, 1), 1);  // Tobit likewise

  const auto version = Open(report);
  EXPECT_EQ(version->MapNumber(), 2);
  EXPECT_EQ(version->ReadVerseText(map.VerseNumberOf(1, 1, 2)), "[it] was");
  EXPECT_EQ(version->ReadVerseText(map.VerseNumberOf(85, 1, 2)), "Jeremiah's letter");
  // EpJer 1:1 had no text in the module. It reads as empty and does not shift the verse after it.
  EXPECT_EQ(version->ReadVerseText(map.VerseNumberOf(85, 1, 1)), "");
  EXPECT_EQ(version->ReadVerseText(map.VerseNumberOf(1, 2, 1)), "");  // inside: empty
  EXPECT_EQ(report.built.verseCount, map.VerseCount());  // Gen 1:1 to EpJer 1:2

  // The same versification again finds the map written before.
  SwordModuleContent again = NewVersificationBible();
  // Another name gives this module a file of its own beside the first.
  again.info.name = "TestSyn2";
  const ImportReport second = ImportSwordModule(again, p.place, Western());
  EXPECT_FALSE(second.newMap);
  EXPECT_EQ(second.mapNumber, 2);
}

TEST(ImportSwordModule, AVersificationOfAMapOfTheDataDirectoryUsesIt) {
  Place p;
  SwordModuleContent content;
  content.info = Info("Small", SwordModuleKind::kBible);
  content.books = {{"Gen", {3, 2}}, {"Exod", {2}}};
  content.verses = {{1, 1, 2, "Names"}};
  const ImportReport report = ImportSwordModule(content, p.place, Western());
  EXPECT_FALSE(report.newMap);
  EXPECT_EQ(report.mapNumber, 0);
  // The module's range starts at its first verse with text. Gen has 3 + 2 verses, numbers 0 to 4,
  // so Exod 1:1 is 5 and Exod 1:2 is 6; as the only verse it makes the count 1.
  EXPECT_EQ(report.built.firstVerseNumber, 6);  // Exod 1:2: nothing before it
  EXPECT_EQ(report.built.verseCount, 1);
}

TEST(ImportSwordModule, ALatinOneModuleReadsInTheCodePage) {
  Place p;
  SwordModuleContent content;
  content.info = Info("Latin", SwordModuleKind::kBible);
  content.info.encoding = "Latin-1";
  content.books = {{"Gen", {3, 2}}, {"Exod", {2}}};
  content.verses = {{0, 1, 1, "Dios cre\xF3 los cielos"}};  // "creó" in Latin-1
  ImportOptions toCodePage;
  toCodePage.toCodePage = true;
  const ImportReport report = ImportSwordModule(content, p.place, Western(), toCodePage);
  // ó is F3 in Latin-1 and in code page 1252 alike, so the byte comes through unchanged and
  // nothing has to be replaced.
  EXPECT_EQ(Open(report)->ReadVerseText(0), "Dios cre\xF3 los cielos");
  EXPECT_EQ(report.built.replacedCount, 0u);
  // By default the same text is kept as UTF-8.
  Place q;
  // Uses a second Place because a module of the same name would land on the first one's file.
  const ImportReport utf8 = ImportSwordModule(content, q.place, Western());
  EXPECT_EQ(Open(utf8)->Encoding(), TextEncoding::kUtf8);
  EXPECT_EQ(Open(utf8)->ReadVerseText(0), "Dios creó los cielos");
}

TEST(ImportSwordModule, ARefusedTextLeavesEveryFileAsItWas) {
  Place p;
  // The file name is the module's name in small letters, so a successful import would write over
  // this file.
  p.out.Write("testsyn.dat", "the old module");
  SwordModuleContent content = NewVersificationBible();
  // Entry 2 is Matt 1:1, the verse the message must name. Code page 1252 has no Greek letters, and
  // 1253 is the Greek one.
  content.verses[2].raw = "\xCE\xB2\xCE\xAF\xCE\xB2\xCE\xBB\xCE\xBF\xCF\x82";  // βίβλος
  ImportOptions toCodePage;
  toCodePage.toCodePage = true;
  try {
    ImportSwordModule(content, p.place, Western(), toCodePage);
    FAIL() << "not refused";
  } catch (const VblError& e) {
    EXPECT_NE(std::string(e.what()).find("Matt 1:1"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("code page 1253 would hold them"), std::string::npos) << e.what();
  }
  EXPECT_EQ(ReadWholeFile(p.out / "testsyn.dat"), "the old module");
  EXPECT_FALSE(std::filesystem::exists(p.out / "verses2.map"));
  // One entry means that the old module is all there is: neither a map nor a partly written file
  // stays behind, although this versification would have needed a new map.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(p.out.Path()), {}), 1);
}

TEST(ImportSwordModule, RefusesAModuleListedAsNotImportableAndABookTheTableLacks) {
  Place p;
  SwordModuleContent locked = NewVersificationBible();
  // Any reason given here marks the module as not importable; the rest of its content would
  // import.
  locked.info.notImportable = "locked: its CipherKey is not set";
  EXPECT_THROW(ImportSwordModule(locked, p.place, Western()), VblError);
  SwordModuleContent unknown = NewVersificationBible();
  unknown.books[1].osisName = "Xyz";
  EXPECT_THROW(ImportSwordModule(unknown, p.place, Western()), VblError);
  // Checked after both attempts, so neither refusal may have written anything first.
  EXPECT_TRUE(std::filesystem::is_empty(p.out.Path()));
}

TEST(ImportSwordModule, ACommentaryLandsOnMapZeroWithItsIntroductions) {
  Place p;
  SwordModuleContent content;
  content.info = Info("Comm", SwordModuleKind::kCommentary);
  // Genesis 1 has 4 verses here and 3 in map 0.
  content.books = {{"Gen", {4, 2}}};
  // Chapter 0, verse 0 is the book's introduction. Map 0 has no such verse, so its text goes
  // before the note on Gen 1:1.
  content.verses = {{0, 0, 0, "<p>About Genesis</p>"},
                    {0, 1, 1, "<p><hi type=\"bold\">Verses 1-2</hi></p><p>Light.</p>"},
                    {0, 1, 2, "<p><hi type=\"bold\">Verses 1-2</hi></p><p>Light.</p>", true},
                    {0, 1, 3, "Three"},
                    {0, 1, 4, "Four"}};
  const ImportReport report = ImportSwordModule(content, p.place, Western());
  EXPECT_EQ(report.kind, "comment");
  EXPECT_FALSE(report.newMap);
  ModuleHeader head = ParseModuleHeader(ReadWholeFile(report.moduleFile));
  const NoteStore notes = NoteStore::OpenCommentary(report.moduleFile, head, 0);
  EXPECT_EQ(notes.VerseCount(), 7);
  // The length is given because the note ends in a NUL, which a plain literal would lose: 13 + 2 +
  // 10 + 2 + 6 characters and the NUL make 34.
  EXPECT_EQ(notes.ReadNote(0), std::string("About Genesis\r\nVerses 1-2\r\nLight.\0", 34));
  EXPECT_FALSE(notes.HasNote(1));  // linked to verse 1
  // Gen 1:4 is beyond the map's chapter of 3 verses, so its text joins the note on verse 3 after a
  // blank line: 5 + 4 + 4 and the NUL make 14.
  EXPECT_EQ(notes.ReadNote(2), std::string("Three\r\n\r\nFour\0", 14));
}

TEST(ImportSwordModule, ADictionaryKeepsBoldAndItsTopicsLookUp) {
  Place p;
  SwordModuleContent content;
  content.info = Info("Dict", SwordModuleKind::kDictionary);
  content.info.sourceType = "TEI";
  // The bytes E2 86 92 are an arrow, which code page 1252 lacks. It is written as "->" and counted
  // as the one close form.
  content.topics = {{"AARON", "<def><lb/>\xE2\x86\x92 Lineage of <ref osisRef=\"Exod.6.16\">Ex 6:16</ref></def>"},
                    {" ABEL  ", "<hi rend=\"bold\">Son</hi> of Adam"}};
  ImportOptions toCodePage;
  toCodePage.toCodePage = true;
  const ImportReport report = ImportSwordModule(content, p.place, Western(), toCodePage);
  EXPECT_EQ(report.built.verseCount, 2);
  EXPECT_EQ(report.closeForms, 1u);
  LibraryBook book(report.moduleFile, ParseModuleHeader(ReadWholeFile(report.moduleFile)));
  // The blanks around " ABEL  " are gone, so the topic can be looked up by its plain name.
  EXPECT_EQ(book.Topics(), (std::vector<std::string>{"AARON", "ABEL"}));
  const RtfDocument aaron = RtfReader(Western()).Read(book.ReadArticle(0).value());
  ASSERT_GE(aaron.paragraphs.size(), 2u);
  EXPECT_EQ(aaron.paragraphs[1].Text(), "-> Lineage of Ex 6:16");
  const std::string abel = book.ReadArticle(1).value();
  // Looks at the stored RTF itself, so the bold must have been written as control words around
  // "Son".
  EXPECT_NE(abel.find("\\b Son\\b0 "), std::string::npos) << abel;
}

// Texts of any script are kept as they are, in every kind of module.
TEST(ImportSwordModule, TextsOfAnyScriptAreKeptAsUtf8) {
  Place p;
  SwordModuleContent bible = NewVersificationBible();
  bible.verses[2].raw = "Βίβλος γενέσεως Ἰησοῦ Χριστοῦ";
  const ImportReport report = ImportSwordModule(bible, p.place, Western());
  const auto version = Open(report);
  EXPECT_EQ(version->Encoding(), TextEncoding::kUtf8);
  // UTF-8 holds every character, so no close form is needed, unlike in an import to the code page.
  EXPECT_EQ(report.closeForms, 0u);
  bool found = false;
  for (int n = version->FirstVerseNumber(); n <= version->LastVerseNumber(); ++n) {
    found |= version->ReadVerseText(n) == "Βίβλος γενέσεως Ἰησοῦ Χριστοῦ";
  }
  EXPECT_TRUE(found);
  // The word list holds a folded form: small letters, no accents, and the final ς written as σ, so
  // Βίβλος is listed as βιβλοσ.
  EXPECT_NE(std::find(version->Words().begin(), version->Words().end(), "βιβλοσ"), version->Words().end());

  SwordModuleContent dictionary;
  dictionary.info = Info("Lex", SwordModuleKind::kDictionary);
  dictionary.info.sourceType = "TEI";
  dictionary.topics = {{"G3056", "<def>\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82 \xE2\x86\x92 word</def>"},
                       {"H7225", "<def>רֵאשִׁית beginning</def>"}};
  const ImportReport lexicon = ImportSwordModule(dictionary, p.place, Western());
  LibraryBook book(lexicon.moduleFile, ParseModuleHeader(ReadWholeFile(lexicon.moduleFile)));
  EXPECT_EQ(book.Encoding(), TextEncoding::kUtf8);
  // The reader has to be told that the article is UTF-8. The arrow then comes back as itself, not
  // as "->".
  const RtfDocument logos = RtfReader(Western(), TextEncoding::kUtf8).Read(book.ReadArticle(0).value());
  EXPECT_NE(logos.PlainText().find("λόγος → word"), std::string::npos) << logos.PlainText();
  const RtfDocument reshit = RtfReader(Western(), TextEncoding::kUtf8).Read(book.ReadArticle(1).value());
  EXPECT_NE(reshit.PlainText().find("רֵאשִׁית beginning"), std::string::npos) << reshit.PlainText();
}

}  // namespace
}  // namespace vbl
