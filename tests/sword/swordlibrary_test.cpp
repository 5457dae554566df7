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
#include "core/notes/notestore.h"
#include "core/rtf/rtfreader.h"
#include "support/tempdir.h"

namespace vbl {
namespace {

const std::filesystem::path kDataDir = VBL_BUNDLED_DATA_DIR;
const std::filesystem::path kSystemSword = VBL_SYSTEM_SWORD;

const CodePage& Western() {
  static const CodePage page(1252);
  return page;
}

// A SWORD library of its own: a Synodal Bible made with imp2vs, the same data
// under a locked .conf, a KJV copy with a cut index, and one whose files are
// gone.
class FixtureLibrary {
 public:
  FixtureLibrary() {
    std::filesystem::create_directories(m_dir / "mods.d");
    const std::filesystem::path texts = m_dir / "modules" / "texts" / "ztext";
    std::filesystem::create_directories(texts / "testsyn");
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
    Conf("locked", "[Locked]\nDataPath=./modules/texts/ztext/testsyn/\nModDrv=zText\nSourceType=OSIS\n"
                   "Encoding=UTF-8\nCompressType=ZIP\nBlockType=BOOK\nVersification=Synodal\nCipherKey=\n");
    Conf("gone", "[Gone]\nDataPath=./modules/texts/ztext/gone/\nModDrv=zText\nVersification=KJV\n");
    // The KJV with its New Testament index cut in half.
    const std::filesystem::path kjv = kSystemSword / "modules/texts/ztext/engKJV2006eb";
    std::filesystem::copy(kjv, texts / "cut");
    std::filesystem::resize_file(texts / "cut" / "nt.bzv", std::filesystem::file_size(kjv / "nt.bzv") / 2);
    Conf("cut", "[Cut]\nDataPath=./modules/texts/ztext/cut/\nModDrv=zText\nSourceType=OSIS\nEncoding=UTF-8\n"
                "CompressType=ZIP\nBlockType=BOOK\nVersification=KJV\n");
  }
  const std::filesystem::path& Path() const { return m_dir.Path(); }

 private:
  void Conf(const std::string& name, const std::string& text) { m_dir.Write("mods.d/" + name + ".conf", text); }
  test::TempDir m_dir;
};

const SwordModuleInfo& Find(const std::vector<SwordModuleInfo>& modules, const std::string& name) {
  const auto it = std::find_if(modules.begin(), modules.end(), [&](const auto& m) { return m.name == name; });
  EXPECT_NE(it, modules.end()) << name;
  static const SwordModuleInfo kNone;
  return it == modules.end() ? kNone : *it;
}

std::unique_ptr<BibleVersion> OpenVersion(const std::filesystem::path& file) {
  ModuleHeader head = ParseModuleHeader(ReadWholeFile(file));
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
  options.evenIfPresent = true;
  options.toCodePage = toCodePage;
  return ImportSwordModule(*content, {kDataDir, out.Path()}, Western(), options);
}

TEST(SwordLibrary, ListsTheModulesAndWhyOnesCannotBeImported) {
  const FixtureLibrary fixture;
  const SwordLibrary library(fixture.Path());
  const std::vector<SwordModuleInfo> modules = library.Modules();
  ASSERT_EQ(modules.size(), 4u);
  const SwordModuleInfo& syn = Find(modules, "TestSyn");
  EXPECT_EQ(syn.kind, SwordModuleKind::kBible);
  EXPECT_EQ(syn.versification, "Synodal");
  EXPECT_EQ(syn.notImportable, "");
  EXPECT_EQ(Find(modules, "Locked").notImportable, "locked: its CipherKey is not set");
  EXPECT_EQ(Find(modules, "Gone").notImportable.rfind("damaged: its data folder", 0), 0u);
  EXPECT_NE(Find(modules, "Cut").notImportable.find("nt.bzv has"), std::string::npos);
}

TEST(SwordLibrary, ADamagedModuleIsRefusedByNameAndNothingIsWritten) {
  const FixtureLibrary fixture;
  const SwordLibrary library(fixture.Path());
  const test::TempDir out;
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
  EXPECT_FALSE(library.Read("TestSyn", [](long, long) { return false; }));
}

TEST(SwordImport, ASynodalBibleWritesAMapWhoseBooksFollowTheTable) {
  const FixtureLibrary fixture;
  const test::TempDir out;
  const std::optional<SwordModuleContent> content = SwordLibrary(fixture.Path()).Read("TestSyn");
  ASSERT_TRUE(content);
  const ImportReport report = ImportSwordModule(*content, {kDataDir, out.Path()}, Western());
  ASSERT_TRUE(report.newMap);
  EXPECT_EQ(report.newMap->filename(), "verses3.map");  // after the bundled maps 0..2
  const VerseMap map = VerseMap::FromBytes(ReadWholeFile(*report.newMap), "verses3.map");
  EXPECT_EQ(map.BookCount(), 85);            // Letter of Jeremiah, the highest number
  EXPECT_EQ(map.ChapterCount(19), 151);      // Psalms
  EXPECT_EQ(map.ChapterCount(40), 28);       // Matthew, where the KJV has it
  EXPECT_EQ(map.ChapterCount(67), 14);       // Tobit
  EXPECT_EQ(map.VerseCountOf(69, 1), 1);     // Greek Esther, which Synodal lacks
  const auto version = OpenVersion(report.moduleFile);
  EXPECT_EQ(version->ReadVerseText(map.VerseNumberOf(1, 1, 1)), "In the [first] beginning");
  EXPECT_EQ(version->ReadVerseText(map.VerseNumberOf(85, 1, 2)), "Jeremiah wrote");
  EXPECT_EQ(version->ReadVerseText(map.VerseNumberOf(19, 151, 1)), "A psalm past the hundred and fiftieth");
  EXPECT_EQ(version->ReadVerseText(map.VerseNumberOf(40, 1, 1)), "The book");
}

// The imported KJV against the bundled one, which the build made from the
// same module by the same rules.
TEST(SwordImport, TheKjvReadsVerseForVerseLikeTheBundledKjv) {
  const test::TempDir out;
  const ImportReport report = ImportFromSystem("engKJV2006eb", out);
  EXPECT_FALSE(report.newMap);
  EXPECT_EQ(report.mapNumber, 0);
  const auto imported = OpenVersion(report.moduleFile);
  const auto bundled = OpenVersion(kDataDir / "kjv.dat");
  const VerseMap map = VerseMap::FromBytes(ReadWholeFile(kDataDir / "verses0.map"), "verses0.map");
  struct Case {
    int book, chapter, verse;
    const char* text;
  };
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
  ASSERT_EQ(imported->VerseCount(), bundled->VerseCount());
  int differing = 0;
  for (int n = 0; n < bundled->VerseCount(); ++n) differing += imported->ReadVerseText(n) != bundled->ReadVerseText(n);
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(report.built.wordCount, int(bundled->Words().size()));
  // Header aside (the same names), the files are the same bytes.
  EXPECT_EQ(ReadWholeFile(report.moduleFile).substr(kModuleHeaderSize),
            ReadWholeFile(kDataDir / "kjv.dat").substr(kModuleHeaderSize));

  // Kept in UTF-8, as an import is by default, it reads the same characters.
  const test::TempDir utf8Out;
  const ImportReport utf8 = ImportFromSystem("engKJV2006eb", utf8Out, false);
  const auto kept = OpenVersion(utf8.moduleFile);
  EXPECT_EQ(kept->Encoding(), TextEncoding::kUtf8);
  ASSERT_EQ(kept->VerseCount(), bundled->VerseCount());
  differing = 0;
  for (int n = 0; n < bundled->VerseCount(); ++n) {
    differing += kept->ReadVerseText(n) != Western().ToUtf8(bundled->ReadVerseText(n));
  }
  EXPECT_EQ(differing, 0);
}

// Modules with Greek and Hebrew import whole: a commentary with Greek words
// in its notes, and both Strong's lexicons.
TEST(SwordImport, ScofieldAndStrongsLexiconsImportWhole) {
  const test::TempDir out;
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
    const std::string article =
        RtfReader(Western(), TextEncoding::kUtf8).Read(book.ReadArticle(1).value()).PlainText();
    const char32_t low = std::string(name) == "StrongsGreek" ? 0x370 : 0x590;
    bool script = false;
    for (size_t pos = 0; pos < article.size();) {
      const char32_t c = DecodeUtf8(article, pos);
      script |= c >= low && c < low + 0x90;
    }
    EXPECT_TRUE(script) << name << ": " << article;
  }
}

TEST(SwordImport, TheWebReusesTheNrsvaMapOfTheDataDirectory) {
  const test::TempDir out;
  const ImportReport report = ImportFromSystem("engWEB2015eb", out);
  EXPECT_FALSE(report.newMap);
  EXPECT_EQ(report.mapNumber, 1);
  EXPECT_EQ(report.built.verseCount, 37791);
  EXPECT_EQ(ReadWholeFile(report.moduleFile).substr(kModuleHeaderSize),
            ReadWholeFile(kDataDir / "web.dat").substr(kModuleHeaderSize));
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
  EXPECT_NE(imported.ReadNote(0).find("Verses 1-2"), std::string::npos);

  const ImportReport nave = ImportFromSystem("Nave", out);
  EXPECT_EQ(nave.kind, "dict");
  EXPECT_EQ(nave.built.verseCount, 5322);
  LibraryBook book(nave.moduleFile, ParseModuleHeader(ReadWholeFile(nave.moduleFile)));
  const std::optional<int> abraham = LookUpTopic(book.Topics(), "Abrahams", Western());
  ASSERT_TRUE(abraham);
  EXPECT_EQ(book.Topics()[size_t(*abraham)], "ABRAHAM");
  const RtfDocument article = RtfReader(Western()).Read(book.ReadArticle(*abraham).value());
  ASSERT_GE(article.paragraphs.size(), 3u);
  EXPECT_EQ(article.paragraphs[0].Text(), "ABRAHAM");
  EXPECT_EQ(article.paragraphs[2].Text(), "-> Son of Terah Ge 11:26,27");
}

}  // namespace
}  // namespace vbl
