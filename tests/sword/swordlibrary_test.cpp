/*
 * Tests reading SWORD modules and importing them, against a small library made on the spot and
 * against the modules installed on the system. SwordLibrary reads a module into a
 * SwordModuleContent, ImportSwordModule writes that as a module file, and the tests open the file
 * again with the program's own readers. Expected values come from the bundled modules, from the
 * output of mod2imp or from short texts written here. Each import goes to a temporary folder that
 * must outlive what is opened from it, while the bundled data folder is passed along for its maps
 * and for the names already in use.
 */
#include "sword/swordlibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "core/base/error.h"
#include "core/base/files.h"
#include "core/base/textcodec.h"
#include "core/base/utf8.h"
#include "core/import/swordimport.h"
#include "core/library/librarybook.h"
#include "core/library/topiclookup.h"
#include "core/maps/versemaps.h"
#include "core/modules/bibleversion.h"
#include "core/modules/modulecatalogue.h"
#include "core/notes/noteranges.h"
#include "core/notes/notestore.h"
#include "core/rtf/rtfreader.h"
#include "core/study/strongsnumber.h"
#include "support/tempdir.h"

namespace vbl {
namespace {

const std::filesystem::path kDataDir = VBL_BUNDLED_DATA_DIR;
const std::filesystem::path kSystemSword = VBL_SYSTEM_SWORD;

// Built on the first call and shared by the tests from then on.
const CodePage& Western() {
  static const CodePage page(1252);
  return page;
}

// A SWORD library of its own: a Synodal Bible made with imp2vs, the same data
// under a locked .conf, a KJV copy with a cut index, and one whose files are
// gone.
class FixtureLibrary {
 public:
  // The checks in here are EXPECT and not ASSERT, because ASSERT returns from the function and a
  // constructor cannot do that.
  FixtureLibrary() {
    std::filesystem::create_directories(m_dir / "mods.d");
    const std::filesystem::path texts = m_dir / "modules" / "texts" / "ztext";
    std::filesystem::create_directories(texts / "testsyn");
    // Each entry serves a check: added words, a note inside a verse, a psalm beyond 150, a book
    // the KJV order lacks and the start of the New Testament.
    m_dir.Write("syn.imp",
                "$$$Genesis 1:1\nIn the <transChange type=\"added\">first</transChange> beginning\n"
                "$$$Epistle of Jeremiah 1:2\nJeremiah <note>a note</note>wrote\n"
                "$$$Psalms 151:1\nA psalm past the hundred and fiftieth\n"
                "$$$Matthew 1:1\nThe book\n");
    const std::string command = std::string(VBL_IMP2VS) + " '" + (m_dir / "syn.imp").string() + "' -o '" +
                                (texts / "testsyn").string() + "' -v Synodal -z z >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    Conf("testsyn", "[TestSyn]\nDataPath=./modules/texts/ztext/testsyn/\nModDrv=zText\nSourceType=OSIS\n"
                    "Encoding=UTF-8\nCompressType=ZIP\nBlockType=BOOK\nVersification=Synodal\n"
                    "Description=Synodal test Bible\n");
    // Points at the same data as TestSyn, so the empty CipherKey is what makes the difference.
    Conf("locked", "[Locked]\nDataPath=./modules/texts/ztext/testsyn/\nModDrv=zText\nSourceType=OSIS\n"
                   "Encoding=UTF-8\nCompressType=ZIP\nBlockType=BOOK\nVersification=Synodal\nCipherKey=\n");
    Conf("gone", "[Gone]\nDataPath=./modules/texts/ztext/gone/\nModDrv=zText\nVersification=KJV\n");
    // The KJV with its New Testament index cut in half.
    const std::filesystem::path kjv = kSystemSword / "modules/texts/ztext/engKJV2006eb";
    std::filesystem::copy(kjv, texts / "cut");
    // Half an index still opens as a file, so the damage shows only when its length is compared
    // with the versification.
    std::filesystem::resize_file(texts / "cut" / "nt.bzv", std::filesystem::file_size(kjv / "nt.bzv") / 2);
    Conf("cut", "[Cut]\nDataPath=./modules/texts/ztext/cut/\nModDrv=zText\nSourceType=OSIS\nEncoding=UTF-8\n"
                "CompressType=ZIP\nBlockType=BOOK\nVersification=KJV\n");
  }
  const std::filesystem::path& Path() const { return m_dir.Path(); }

 private:
  void Conf(const std::string& name, const std::string& text) { m_dir.Write("mods.d/" + name + ".conf", text); }
  test::TempDir m_dir;
};

// Returns a reference into `modules`, which must therefore outlive it. When the name is missing
// the check fails and an empty entry is returned, so the caller's other checks still run without
// touching the end iterator.
const SwordModuleInfo& Find(const std::vector<SwordModuleInfo>& modules, const std::string& name) {
  const auto it = std::find_if(modules.begin(), modules.end(), [&](const auto& m) { return m.name == name; });
  EXPECT_NE(it, modules.end()) << name;
  static const SwordModuleInfo kNone;
  return it == modules.end() ? kNone : *it;
}

std::unique_ptr<BibleVersion> OpenVersion(const std::filesystem::path& file) {
  ModuleHeader head = ParseModuleHeader(ReadWholeFile(file));
  // The header is parsed from bytes alone, so the file's name is set here. LoadVersionTables gets
  // only the folder and needs the name to find the file in it.
  head.fileName = file.filename().string();
  auto version = std::make_unique<BibleVersion>(head, 0);
  version->LoadVersionTables(file.parent_path(), 65536);
  return version;
}

// The bundled modules were made from these very modules: compared with them,
// an import is written although it is present already. The bundled ones are
// in code page 1252, so an import to compare with them is too.
ImportReport ImportFromSystem(const std::string& name, const test::TempDir& out, bool toCodePage = true) {
  const SwordLibrary library(kSystemSword);
  const std::optional<SwordModuleContent> content = library.Read(name);
  EXPECT_TRUE(content);
  ImportOptions options;
  // Without this the import of a Bible that is already bundled writes nothing, and there would be
  // no file to compare.
  options.evenIfPresent = true;
  options.toCodePage = toCodePage;
  return ImportSwordModule(*content, {kDataDir, out.Path()}, Western(), options);
}

TEST(SwordLibrary, ListsTheModulesAndWhyOnesCannotBeImported) {
  const FixtureLibrary fixture;
  const SwordLibrary library(fixture.Path());
  const std::vector<SwordModuleInfo> modules = library.Modules();
  // The three modules that cannot be imported are listed too, each with its reason, instead of
  // being left out.
  ASSERT_EQ(modules.size(), 4u);
  const SwordModuleInfo& syn = Find(modules, "TestSyn");
  EXPECT_EQ(syn.kind, SwordModuleKind::kBible);
  EXPECT_EQ(syn.versification, "Synodal");
  EXPECT_EQ(syn.notImportable, "");
  EXPECT_EQ(Find(modules, "Locked").notImportable, "locked: its CipherKey is not set");
  // The position 0 makes this a test of how the reason begins, as what follows depends on the
  // temporary path.
  EXPECT_EQ(Find(modules, "Gone").notImportable.rfind("damaged: its data folder", 0), 0u);
  EXPECT_NE(Find(modules, "Cut").notImportable.find("nt.bzv has"), std::string::npos);
}

TEST(SwordLibrary, ADamagedModuleIsRefusedByNameAndNothingIsWritten) {
  const FixtureLibrary fixture;
  const SwordLibrary library(fixture.Path());
  const test::TempDir out;
  // Three of these are listed by the library but cannot be imported, and the last is not in it at
  // all. The error must name the module in either case.
  for (const char* name : {"Cut", "Gone", "Locked", "NoSuchModule"}) {
    try {
      library.Read(name);
      ADD_FAILURE() << name << " was read";
    } catch (const VblError& e) {
      EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    }
  }
  EXPECT_TRUE(std::filesystem::is_empty(out.Path()));
}

TEST(SwordLibrary, AStoppedReadGivesNothing) {
  const FixtureLibrary fixture;
  const SwordLibrary library(fixture.Path());
  // The callback asks to stop the first time it is called. Stopping gives an empty optional and no
  // exception, so callers can tell it from damage.
  EXPECT_FALSE(library.Read("TestSyn", [](long, long) { return false; }));
}

TEST(SwordImport, ASynodalBibleWritesAMapWhoseBooksFollowTheTable) {
  const FixtureLibrary fixture;
  const test::TempDir out;
  const std::optional<SwordModuleContent> content = SwordLibrary(fixture.Path()).Read("TestSyn");
  ASSERT_TRUE(content);
  const ImportReport report = ImportSwordModule(*content, {kDataDir, out.Path()}, Western());
  // Synodal matches none of the maps in the data folder, so the import has to write one. The test
  // dereferences newMap next, hence the ASSERT.
  ASSERT_TRUE(report.newMap);
  EXPECT_EQ(report.newMap->filename(), "verses3.map");  // after the bundled maps 0..2
  const VerseMap map = VerseMap::FromBytes(ReadWholeFile(*report.newMap), "verses3.map");
  // Book numbers follow the program's own table and not Synodal's order. A map reaches up to the
  // highest number used, so the one verse of book 85 gives 85 books.
  EXPECT_EQ(map.BookCount(), 85);            // Letter of Jeremiah, the highest number
  EXPECT_EQ(map.ChapterCount(19), 151);      // Psalms
  EXPECT_EQ(map.ChapterCount(40), 28);       // Matthew, where the KJV has it
  EXPECT_EQ(map.ChapterCount(67), 14);       // Tobit
  // A book the versification lacks keeps its number, with a single verse as a placeholder, so the
  // books after it do not move.
  EXPECT_EQ(map.VerseCountOf(69, 1), 1);     // Greek Esther, which Synodal lacks
  const auto version = OpenVersion(report.moduleFile);
  // Words marked as added come out in square brackets, while the note in the next text is dropped
  // with its contents.
  EXPECT_EQ(version->ReadVerseText(map.VerseNumberOf(1, 1, 1)), "In the [first] beginning");
  EXPECT_EQ(version->ReadVerseText(map.VerseNumberOf(85, 1, 2)), "Jeremiah wrote");
  EXPECT_EQ(version->ReadVerseText(map.VerseNumberOf(19, 151, 1)), "A psalm past the hundred and fiftieth");
  EXPECT_EQ(version->ReadVerseText(map.VerseNumberOf(40, 1, 1)), "The book");
}

// The imported KJV against the bundled one, which the build made from the
// same module by the same rules.
// How many verses of `module` (as mod2imp writes its OSIS) carry the
// Strong's number `letter``number` in a lemma, zeros before it or not.
int VersesCarryingInOsis(const std::string& module, char letter, const std::string& number) {
  // The count comes from mod2imp, a program outside the importer, so a mistake in the importer
  // cannot hide by being made on both sides.
  const std::string command = "SWORD_PATH='" + kSystemSword.string() + "' '" VBL_MOD2IMP "' " + module;
  FILE* pipe = popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr);
  if (!pipe) return -1;
  std::string osis;
  char buffer[65536];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) osis.append(buffer, n);
  // pclose gives the command's status, so output cut short by a failing mod2imp is not taken for a
  // complete one.
  EXPECT_EQ(pclose(pipe), 0);
  int verses = 0;
  // `verse` tells whether the entry being read is a real verse and `carries` whether the number
  // was seen in it. Both are settled when the next heading comes.
  bool carries = false, verse = false;
  for (size_t start = 0; start < osis.size();) {
    size_t end = osis.find('\n', start);
    if (end == std::string::npos) end = osis.size();
    const std::string_view line(osis.data() + start, end - start);
    start = end + 1;
    if (line.rfind("$$$", 0) == 0) {
      // A new heading closes the entry before it, which adds 1 at most, however often it holds the
      // number.
      verses += verse && carries;
      // "Book C:V" with C and V above 0.
      const size_t colon = line.rfind(':');
      // Introductions have chapter or verse 0 and are not counted. In "$$$Genesis 0:3" the colon
      // is at 12 and " 0" at 10, which is colon minus 2, so it is no verse. "$$$Genesis 1:0" fails
      // on the verse part, while "$$$Genesis 10:3" passes, as its chapter does not begin with 0.
      verse = colon != std::string_view::npos && line.substr(colon + 1) != "0" && line.substr(0, colon).find(" 0") != colon - 2;
      carries = false;
      continue;
    }
    const std::string prefix = std::string("strong:") + letter;
    // Looks at each number in the line, since a word may carry several and a line holds many
    // words.
    for (size_t at = line.find(prefix); at != std::string_view::npos; at = line.find(prefix, at + 1)) {
      size_t p = at + prefix.size();
      while (p < line.size() && line[p] == '0') ++p;
      // The zeros are skipped by now, so G0026 and G26 both match "26". The character after it
      // must not be a letter or digit, or G2600 and G264 would match as well.
      if (line.substr(p, number.size()) == number &&
          (p + number.size() == line.size() || !std::isalnum(static_cast<unsigned char>(line[p + number.size()])))) {
        carries = true;
      }
    }
  }
  // No heading follows the last entry, so it is added here.
  return verses + (verse && carries);
}

// Counts verses and not words, to match VersesCarryingInOsis. `number` includes its letter, as in
// "G26".
int VersesCarryingInModule(const BibleVersion& version, const std::string& number) {
  int verses = 0;
  for (int n = version.FirstVerseNumber(); n <= version.LastVerseNumber(); ++n) {
    const VerseStudy study = version.ReadVerseStudy(n);
    verses += std::any_of(study.words.begin(), study.words.end(),
                          [&](const StudyWord& w) { return HoldsStrongsNumber(w.strongs, number); });
  }
  return verses;
}

TEST(SwordImport, StrongsNumbersAreKeptInEveryVerseThatCarriesThem) {
  struct Case {
    const char* module;
    char letter;
    const char* number;
  };
  const Case cases[] = {{"engKJV2006eb", 'G', "26"}, {"engKJV2006eb", 'H', "430"}, {"engWEB2015eb", 'G', "26"}};
  std::map<std::string, std::unique_ptr<BibleVersion>> versions;
  // The folders are kept beside the versions so that the module files still exist while verses are
  // read from them.
  std::vector<std::unique_ptr<test::TempDir>> dirs;
  for (const Case& c : cases) {
    // The two KJV cases share one import, because importing a whole Bible is the slow part.
    if (!versions.count(c.module)) {
      dirs.push_back(std::make_unique<test::TempDir>());
      versions[c.module] = OpenVersion(ImportFromSystem(c.module, *dirs.back(), false).moduleFile);
    }
    const int expected = VersesCarryingInOsis(c.module, c.letter, c.number);
    // Without a lower bound the test would also pass if both sides counted nothing, for instance
    // after a change in how mod2imp writes its numbers.
    EXPECT_GT(expected, 100) << c.module << " " << c.number;
    EXPECT_EQ(VersesCarryingInModule(*versions[c.module], c.letter + std::string(c.number)), expected)
        << c.module << " " << c.letter << c.number;
  }
}

// The bundled KJV and WEB, built from their tables, carry every Strong's
// number of their modules: counted against the modules' own OSIS.
TEST(SwordImport, TheBundledKjvAndWebKeepTheStrongsNumbersOfTheirModules) {
  const struct {
    const char* file;
    const char* module;
    char letter;
    const char* number;
  } cases[] = {{"kjv.dat", "engKJV2006eb", 'G', "26"}, {"kjv.dat", "engKJV2006eb", 'H', "430"},
               {"web.dat", "engWEB2015eb", 'G', "26"}, {"web.dat", "engWEB2015eb", 'H', "430"}};
  for (const auto& c : cases) {
    const auto bundled = OpenVersion(kDataDir / c.file);
    // Checked first, because without a study layer there would be no numbers to count and the
    // failure below would be harder to read.
    ASSERT_TRUE(bundled->HasStudyLayer()) << c.file;
    const int expected = VersesCarryingInOsis(c.module, c.letter, c.number);
    EXPECT_GT(expected, 100) << c.module;
    EXPECT_EQ(VersesCarryingInModule(*bundled, c.letter + std::string(c.number)), expected) << c.file << " " << c.number;
  }
}

TEST(SwordImport, TheKjvReadsVerseForVerseLikeTheBundledKjv) {
  const test::TempDir out;
  const ImportReport report = ImportFromSystem("engKJV2006eb", out);
  // The KJV fits map 0 of the data folder, so that map is used and no new one is written.
  EXPECT_FALSE(report.newMap);
  EXPECT_EQ(report.mapNumber, 0);
  const auto imported = OpenVersion(report.moduleFile);
  const auto bundled = OpenVersion(kDataDir / "kjv.dat");
  const VerseMap map = VerseMap::FromBytes(ReadWholeFile(kDataDir / "verses0.map"), "verses0.map");
  struct Case {
    int book, chapter, verse;
    const char* text;
  };
  // Places where markup could go wrong: a plain verse, added words in brackets, a divine name in
  // capitals, a psalm title run into its first verse, and a long passage marked as added.
  const Case cases[] = {
      {1, 1, 1, "In the beginning God created the heaven and the earth."},
      {1, 1, 2, "And the earth was without form, and void; and darkness [was] upon the face of the deep. "
                "And the Spirit of God moved upon the face of the waters."},
      {2, 6, 3, "And I appeared unto Abraham, unto Isaac, and unto Jacob, by [the name of] God Almighty, "
                "but by my name JEHOVAH was I not known to them."},
      {19, 3, 1, "A Psalm of David, when he fled from Absalom his son. LORD, how are they increased that "
                 "trouble me! many [are] they that rise up against me."},
      {62, 2, 23, "Whosoever denieth the Son, the same hath not the Father: [but he that acknowledgeth the "
                  "Son hath the Father also]."},
  };
  for (const Case& c : cases) {
    const int n = map.VerseNumberOf(c.book, c.chapter, c.verse);
    EXPECT_EQ(imported->ReadVerseText(n), c.text) << c.book << " " << c.chapter << ":" << c.verse;
    EXPECT_EQ(imported->ReadVerseText(n), bundled->ReadVerseText(n));
  }
  // The loop below reads both versions by the same index, so their sizes must agree first.
  ASSERT_EQ(imported->VerseCount(), bundled->VerseCount());
  int differing = 0;
  // The differences are counted, so a broken import gives one failure and not one for each verse.
  for (int n = 0; n < bundled->VerseCount(); ++n) differing += imported->ReadVerseText(n) != bundled->ReadVerseText(n);
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(report.built.wordCount, int(bundled->Words().size()));
  // Header aside (the same names), the files are the same bytes, the study
  // layer after the last verse text included: the bundled KJV carries what
  // its module carries.
  const std::string importedBytes = ReadWholeFile(report.moduleFile);
  const std::string bundledBytes = ReadWholeFile(kDataDir / "kjv.dat");
  EXPECT_EQ(importedBytes.size(), bundledBytes.size());
  // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both files when they differ.
  EXPECT_TRUE(importedBytes.substr(kModuleHeaderSize) == bundledBytes.substr(kModuleHeaderSize));
  // If neither file had a study layer the starts would be equal too, so this makes sure there is
  // one to compare.
  EXPECT_GT(ParseModuleHeader(bundledBytes).studyLayerStart, 0);
  EXPECT_EQ(ParseModuleHeader(importedBytes).studyLayerStart, ParseModuleHeader(bundledBytes).studyLayerStart);

  // Kept in UTF-8, as an import is by default, it reads the same characters.
  const test::TempDir utf8Out;
  const ImportReport utf8 = ImportFromSystem("engKJV2006eb", utf8Out, false);
  const auto kept = OpenVersion(utf8.moduleFile);
  EXPECT_EQ(kept->Encoding(), TextEncoding::kUtf8);
  ASSERT_EQ(kept->VerseCount(), bundled->VerseCount());
  differing = 0;
  for (int n = 0; n < bundled->VerseCount(); ++n) {
    // The bundled text is in code page 1252 and is converted first, or each character outside
    // ASCII would count as a difference.
    differing += kept->ReadVerseText(n) != Western().ToUtf8(bundled->ReadVerseText(n));
  }
  EXPECT_EQ(differing, 0);
}

// Modules with Greek and Hebrew import whole: a commentary with Greek words
// in its notes, and both Strong's lexicons.
TEST(SwordImport, ScofieldAndStrongsLexiconsImportWhole) {
  const test::TempDir out;
  // Kept in UTF-8, because code page 1252 has no Greek or Hebrew letters and could not hold what
  // this test looks for.
  const ImportReport scofield = ImportFromSystem("Scofield", out, false);
  EXPECT_EQ(scofield.kind, "comment");
  const NoteStore notes =
      NoteStore::OpenCommentary(scofield.moduleFile, ParseModuleHeader(ReadWholeFile(scofield.moduleFile)), 0);
  EXPECT_EQ(notes.Encoding(), TextEncoding::kUtf8);
  size_t greek = 0;
  for (int verse : notes.VersesWithNotes()) {
    const std::string note = notes.NoteText(verse);
    EXPECT_TRUE(IsValidUtf8(note)) << verse;
    for (size_t pos = 0; pos < note.size();) {
      const char32_t c = DecodeUtf8(note, pos);
      // 0x370 to 0x3FF is the Unicode block of Greek. DecodeUtf8 moves `pos` on, which is why the
      // loop has no step of its own.
      greek += c >= 0x370 && c <= 0x3FF;
    }
  }
  EXPECT_GT(greek, 100u);

  for (const char* name : {"StrongsGreek", "StrongsHebrew"}) {
    const ImportReport lexicon = ImportFromSystem(name, out, false);
    EXPECT_EQ(lexicon.kind, "dict") << name;
    EXPECT_GT(lexicon.built.verseCount, 5000) << name;
    LibraryBook book(lexicon.moduleFile, ParseModuleHeader(ReadWholeFile(lexicon.moduleFile)));
    EXPECT_EQ(book.Encoding(), TextEncoding::kUtf8) << name;
    // Articles are numbered from 0 like the topics, so this is the second one. It goes through the
    // RTF reader first, so that the letters are looked for in the text a user would see.
    const std::string article =
        RtfReader(Western(), TextEncoding::kUtf8).Read(book.ReadArticle(1).value()).PlainText();
    const char32_t low = std::string(name) == "StrongsGreek" ? 0x370 : 0x590;
    bool script = false;
    for (size_t pos = 0; pos < article.size();) {
      const char32_t c = DecodeUtf8(article, pos);
      // The range is 0x90 code points from `low`. For Greek that is 0x370 to 0x3FF, and for Hebrew
      // it takes in the letters at 0x5D0 to 0x5EA.
      script |= c >= low && c < low + 0x90;
    }
    EXPECT_TRUE(script) << name << ": " << article;
  }
}

TEST(SwordImport, TheWebReusesTheNrsvaMapOfTheDataDirectory) {
  const test::TempDir out;
  const ImportReport report = ImportFromSystem("engWEB2015eb", out);
  // The WEB's versification is the one map 1 already has, so the import takes that number and
  // writes no map.
  EXPECT_FALSE(report.newMap);
  EXPECT_EQ(report.mapNumber, 1);
  EXPECT_EQ(report.built.verseCount, 37791);
  // The same bytes as the bundled WEB, its study layer included.
  const std::string imported = ReadWholeFile(report.moduleFile);
  const std::string bundled = ReadWholeFile(kDataDir / "web.dat");
  EXPECT_EQ(imported.size(), bundled.size());
  // Only what follows the header is compared, as the two files may carry different names in it.
  EXPECT_TRUE(imported.substr(kModuleHeaderSize) == bundled.substr(kModuleHeaderSize));
  EXPECT_GT(ParseModuleHeader(bundled).studyLayerStart, 0);
  EXPECT_EQ(ParseModuleHeader(imported).studyLayerStart, ParseModuleHeader(bundled).studyLayerStart);
}

TEST(SwordImport, MhccAndNaveEntriesLookUp) {
  const test::TempDir out;
  const ImportReport mhcc = ImportFromSystem("MHCC", out);
  EXPECT_EQ(mhcc.kind, "comment");
  const ModuleHeader mhccHead = ParseModuleHeader(ReadWholeFile(mhcc.moduleFile));
  const NoteStore imported = NoteStore::OpenCommentary(mhcc.moduleFile, mhccHead, 0);
  const ModuleHeader bundledHead = ParseModuleHeader(ReadWholeFile(kDataDir / "mhcc.dat"));
  const NoteStore bundled = NoteStore::OpenCommentary(kDataDir / "mhcc.dat", bundledHead, 0);
  ASSERT_EQ(imported.VerseCount(), bundled.VerseCount());
  for (int verse : {0, 1, 23145, 26136}) EXPECT_EQ(imported.ReadNote(verse), bundled.ReadNote(verse)) << verse;
  // Two empty notes would be equal as well, so one note is also checked for words it must contain.
  EXPECT_NE(imported.ReadNote(0).find("Verses 1-2"), std::string::npos);

  const ImportReport nave = ImportFromSystem("Nave", out);
  EXPECT_EQ(nave.kind, "dict");
  EXPECT_EQ(nave.built.verseCount, 5322);
  LibraryBook book(nave.moduleFile, ParseModuleHeader(ReadWholeFile(nave.moduleFile)));
  // No topic is called "Abrahams". The lookup has to get from there to ABRAHAM, despite the extra
  // letter and the different case.
  const std::optional<int> abraham = LookUpTopic(book.Topics(), "Abrahams", Western());
  ASSERT_TRUE(abraham);
  EXPECT_EQ(book.Topics()[size_t(*abraham)], "ABRAHAM");
  const RtfDocument article = RtfReader(Western()).Read(book.ReadArticle(*abraham).value());
  // Paragraph 2 is read below, so there must be at least three.
  ASSERT_GE(article.paragraphs.size(), 3u);
  EXPECT_EQ(article.paragraphs[0].Text(), "ABRAHAM");
  EXPECT_EQ(article.paragraphs[2].Text(), "-> Son of Terah Ge 11:26,27");
}

// Commentaries whose blocks are chapters or verses keep their files under
// other names (.czv, .vzv): Spurgeon's Treasury of David from Debian, and
// one made here with verse blocks.
TEST(SwordLibrary, CommentariesOfChapterAndVerseBlocksAreRead) {
  const test::TempDir dir;
  std::filesystem::create_directories(dir / "mods.d");
  const std::filesystem::path data = dir / "modules/comments/zcom4/verses";
  std::filesystem::create_directories(data);
  dir.Write("notes.imp", "$$$Genesis 1:1\nA note on the beginning\n$$$John 3:16\nA note on love\n");
  const std::string command = std::string(VBL_IMP2VS) + " '" + (dir / "notes.imp").string() + "' -o '" +
                              data.string() + "' -z z -b 2 -4 >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  // Shows that imp2vs really made verse blocks. With another block type the file would have
  // another name and the read below would not test this layout.
  ASSERT_TRUE(std::filesystem::exists(data / "nt.vzv"));
  dir.Write("mods.d/verses.conf", "[VerseBlocks]\nDataPath=./modules/comments/zcom4/verses/\nModDrv=zCom4\n"
                                   "SourceType=Plain\nEncoding=UTF-8\nCompressType=ZIP\nBlockType=VERSE\n");
  const std::optional<SwordModuleContent> verses = SwordLibrary(dir.Path()).Read("VerseBlocks");
  ASSERT_TRUE(verses);
  ASSERT_EQ(verses->verses.size(), 2u);
  EXPECT_EQ(verses->verses[1].raw, "A note on love");
  // Only the two verses given have text. The others have no entry in the index, which must not be
  // reported as text that came out empty.
  EXPECT_EQ(verses->emptyVerses, 0);

  const std::optional<SwordModuleContent> tdavid = SwordLibrary(kSystemSword).Read("TDavid");
  ASSERT_TRUE(tdavid);
  EXPECT_EQ(tdavid->emptyVerses, 0);
  EXPECT_EQ(tdavid->readerErrors, 0);
  // An entry's `book` is an index into the module's own list of books, so the psalm is found by
  // its OSIS name and not by a fixed number.
  const auto psalm23 = std::find_if(tdavid->verses.begin(), tdavid->verses.end(), [&](const SwordVerseEntry& e) {
    return tdavid->books[size_t(e.book)].osisName == "Ps" && e.chapter == 23 && e.verse == 1;
  });
  // An ASSERT, since the next line would otherwise dereference the end iterator.
  ASSERT_NE(psalm23, tdavid->verses.end());
  EXPECT_NE(psalm23->raw.find("There is no inspired title to this psalm"), std::string::npos);
}

// SWORD links the verses a commentary note covers to it: the import keeps
// them in the ranges file beside the module, and the bundled MHCC has the
// same from its "Verses" headings. John 3:1's note covers 3:1-8.
TEST(SwordImport, TheVersesACommentaryNoteCoversAreKeptBesideIt) {
  const test::TempDir out;
  const ImportReport mhcc = ImportFromSystem("MHCC", out);
  const VerseMap map = VerseMap::FromBytes(ReadWholeFile(kDataDir / "verses0.map"), "verses0.map");
  // The note stands at John 3:1 and covers eight verses, so john3 + 4 is 3:5, john3 + 7 is 3:8,
  // the last one covered, and john3 + 8 is 3:9, where -1 means that no note reaches it.
  const int john3 = map.VerseNumberOf(43, 3, 1);
  const NoteRanges imported = NoteRanges::Read(mhcc.moduleFile, map.VerseCount());
  const NoteRanges bundled = NoteRanges::Read(kDataDir / "mhcc.dat", map.VerseCount());
  for (const NoteRanges* ranges : {&imported, &bundled}) {
    EXPECT_EQ(ranges->CoveringNote(john3 + 4), john3);
    EXPECT_EQ(ranges->CoveringNote(john3 + 7), john3);
    EXPECT_EQ(ranges->CoveringNote(john3 + 8), -1);
  }
  EXPECT_GT(mhcc.coveredVerses, 20000);
  // The headings agree with SWORD's links almost everywhere (two notes head
  // fewer verses than they are linked to).
  size_t agreeing = 0;
  for (const NoteRanges::Range& range : bundled.Ranges()) {
    // A range counts as agreeing only when the import has exactly the same one.
    agreeing += std::find(imported.Ranges().begin(), imported.Ranges().end(), range) != imported.Ranges().end();
  }
  // Up to 10 ranges may differ. The 10 is added on the left because subtracting it from an
  // unsigned size could wrap round.
  EXPECT_GE(agreeing + 10, bundled.Ranges().size());
}

// StrongsHebrew's .conf names no SourceType and no Encoding, and its entries
// are TEI with Hebrew in UTF-8: they read as text, not as markup.
TEST(SwordImport, ADictionaryWithoutSourceTypeReadsItsMarkup) {
  const test::TempDir out;
  const ImportReport report = ImportFromSystem("StrongsHebrew", out, false);
  LibraryBook book(report.moduleFile, ParseModuleHeader(ReadWholeFile(report.moduleFile)));
  // The entries are found by their number padded with zeros to five digits, as the module writes
  // its keys.
  const std::optional<int> first = LookUpTopic(book.Topics(), "00001", Western());
  ASSERT_TRUE(first);
  const RtfDocument article =
      RtfReader(Western(), TextEncoding::kUtf8).Read(book.ReadArticle(*first).value());
  std::string text;
  for (const auto& paragraph : article.paragraphs) text += paragraph.Text() + "\n";
  EXPECT_NE(text.find("A primitive word;"), std::string::npos) << text;
  // The letters alef and bet side by side show that the Hebrew came through as UTF-8 although the
  // .conf does not name an encoding.
  EXPECT_NE(text.find("\u05d0\u05d1"), std::string::npos) << text;
  // Markup taken for plain text would leave these tags in the article.
  for (const char* tag : {"<def>", "<orth", "<lb/>", "entryFree"}) EXPECT_EQ(text.find(tag), std::string::npos) << text;
}

// One import and the names expected from it. When `presentAs` is set nothing is written, so the
// three fields after it are not looked at.
struct NamingCase {
  const char* module;
  const char* abbreviation;  // --abbr, or "" for the module's own
  bool evenIfPresent;
  const char* presentAs;  // "" when written
  const char* writtenAbbreviation;
  const char* writtenTitle;
  const char* remark;  // a remark contains it ("" for none)
};

// As a function of its own it lets a failed ASSERT end one case while the caller's loop goes on
// with the next.
void ImportNamed(const NamingCase& c) {
  const test::TempDir out;
  const std::optional<SwordModuleContent> content = SwordLibrary(kSystemSword).Read(c.module);
  ASSERT_TRUE(content);
  ImportOptions options;
  options.abbreviation = c.abbreviation;
  options.evenIfPresent = c.evenIfPresent;
  const ImportReport report = ImportSwordModule(*content, {kDataDir, out.Path()}, Western(), options);
  EXPECT_EQ(report.alreadyPresentAs, c.presentAs) << c.module;
  // Tests the first character, so an empty string means that the module was written and its header
  // can be checked.
  if (*c.presentAs) {
    EXPECT_TRUE(std::filesystem::is_empty(out.Path())) << c.module;
    return;
  }
  const ModuleHeader head = ParseModuleHeader(ReadWholeFile(report.moduleFile));
  EXPECT_EQ(head.abbreviation, c.writtenAbbreviation) << c.module;
  EXPECT_EQ(head.title, c.writtenTitle) << c.module;
  std::string remarks;
  for (const std::string& remark : report.remarks) remarks += remark + "\n";
  // An empty `remark` is found in any text, so a row without one passes here.
  EXPECT_NE(remarks.find(c.remark), std::string::npos) << c.module << ": " << remarks;
  // No map equal to one of the data directory is written.
  EXPECT_FALSE(report.newMap) << c.module;
}

// Debian's Bibles are the bundled ones (the RV 1909 with its spacing mended):
// importing them again writes nothing and names the module present.
TEST(SwordImport, ABiblePresentAlreadyIsNamedAndNotWritten) {
  // evenIfPresent is false in both rows, which is what lets the import stop once it recognises the
  // Bible.
  const NamingCase cases[] = {
      {"spaRV1909eb", "", false, "RV09", "", "", ""},
      {"engKJV2006eb", "", false, "KJV", "", "", ""},
  };
  for (const NamingCase& c : cases) ImportNamed(c);
}

// Names another module has, or too long for the header, are changed and the
// change said.
TEST(SwordImport, TakenAndLongNamesChangeAndSaySo) {
  // The rows cover an abbreviation given by the caller, one already taken, one both too long and
  // taken, and one only too long. The Spanish Bible is first shortened to RV09, which a bundled
  // module has, and then gets a 2 to become RV092. StrongsHebrew is written without evenIfPresent,
  // as it is not recognised as a module already there.
  const NamingCase cases[] = {
      {"engKJV2006eb", "SKJV", true, "", "SKJV", "King James Version (SKJV)", "which it would hide"},
      {"engKJV2006eb", "", true, "", "KJV2", "King James Version (KJV2)", "the abbreviation KJV is taken by kjv.dat"},
      {"spaRV1909eb", "", true, "", "RV092", "Reina Valera 1909", "shortened to RV09"},
      {"StrongsHebrew", "", false, "", "SHeb", "Strongs Real Hebrew Bible Dictionary", "shortened to SHeb"},
  };
  for (const NamingCase& c : cases) ImportNamed(c);
}

}  // namespace
}  // namespace vbl
