/*
 * Runs Languages against temporary directories filled with small language files. ScanLanguages
 * comes first in each test: it builds the sorted list, puts unreadable files into the dropped
 * vector and loads the language named in the settings. After that LoadLanguage switches between
 * the listed entries, and the name and message getters answer from the active one. WriteLanguage
 * puts the language's name into its full book names and messages, so an expected string shows
 * which file was loaded.
 */
#include "core/lang/languages.h"

#include <gtest/gtest.h>

#include "core/lang/languagefile.h"
#include "support/tempdir.h"

namespace vbl {
namespace {

using Strings = std::vector<std::string>;

void WriteLanguage(const test::TempDir& dir, const std::string& fileName, const std::string& name,
                   Strings shortNames = {"Gen", "Exo"}) {
  LanguageFile language;
  language.name = name;
  language.fullNames = {name + " Genesis", name + " Exodus"};
  language.shortNames = std::move(shortNames);
  language.messages = {name + " File", name + " Edit"};
  dir.Write(fileName, LanguageFileBytes(language));
}

// Returns the names in list order, so that comparing the result also checks the sorting.
Strings NamesOf(const Languages& languages) {
  Strings names;
  for (const LanguageEntry& rec : languages.List()) names.push_back(rec.name);
  return names;
}

TEST(Languages, ListIsSortedByLanguageNameNotFileName) {
  test::TempDir dir;
  WriteLanguage(dir, "a.lng", "Spanish");
  WriteLanguage(dir, "b.lng", "english");
  WriteLanguage(dir, "c.lng", "Deutsch");
  // As a plain byte 0xC9 is greater than 'z' (0x7A), so a sort by byte values would put this name
  // last.
  WriteLanguage(dir, "d.lng", "\xC9lvish");  // E acute sorts beside E, not after z
  const CodePage codePage;
  Languages languages;
  std::vector<VblError> dropped;
  languages.ScanLanguages(dir.Path(), codePage, "ENGLISH", dropped);
  EXPECT_TRUE(dropped.empty());
  EXPECT_EQ(NamesOf(languages), (Strings{"Deutsch", "\xC9lvish", "english", "Spanish"}));
  EXPECT_EQ(languages.List()[0].fileName, "c.lng");
  // The settings name is matched without regard to case.
  EXPECT_EQ(languages.ActiveIndex(), 2);
  EXPECT_EQ(languages.ActiveName(), "english");
  EXPECT_EQ(languages.Message(0), "english File");
}

// The list is sorted before the fallback is chosen: "Afrikaans" becomes entry 0 although its file
// was written second. Book numbers start at 1, so FullBookName(1) is Genesis.
TEST(Languages, LanguageNamedInSettingsThatIsGoneFallsBackToTheFirst) {
  test::TempDir dir;
  WriteLanguage(dir, "z.lng", "Zulu");
  WriteLanguage(dir, "y.lng", "Afrikaans");
  const CodePage codePage;
  Languages languages;
  std::vector<VblError> dropped;
  languages.ScanLanguages(dir.Path(), codePage, "Klingon", dropped);
  EXPECT_EQ(languages.ActiveIndex(), 0);
  EXPECT_EQ(languages.ActiveName(), "Afrikaans");
  EXPECT_EQ(languages.FullBookName(1), "Afrikaans Genesis");
}

TEST(Languages, BadFilesAreSkippedWithAnErrorNamingThem) {
  test::TempDir dir;
  WriteLanguage(dir, "good.lng", "English");
  dir.Write("short.lng", std::string(20, 'x'));
  std::string outside = LanguageFileBytes({"Broken", {"G"}, {"Genesis"}, {"m"}});
  // Byte 32 is the low byte of the little-endian messages offset. The file is 36 + 2 + 8 + 2 = 48
  // bytes long, and the offset changes from 46 to 127.
  outside[32] = char(0x7F);  // messages start far past the end of the file
  dir.Write("outside.lng", outside);
  const CodePage codePage;
  Languages languages;
  std::vector<VblError> dropped;
  languages.ScanLanguages(dir.Path(), codePage, "English", dropped);
  EXPECT_EQ(NamesOf(languages), Strings{"English"});
  ASSERT_EQ(dropped.size(), 2u);
  // "outside.lng" is expected first although "short.lng" was written before it.
  EXPECT_NE(dropped[0].File().find("outside.lng"), std::string::npos);
  EXPECT_NE(dropped[1].File().find("short.lng"), std::string::npos);
}

TEST(Languages, NoUsableLanguageFileIsNotFoundNamingTheDirectory) {
  test::TempDir empty;
  test::TempDir onlyBad;
  onlyBad.Write("bad.lng", "tiny");
  // A directory with nothing but bad files ends like an empty one: the error names the directory
  // and not the file that failed.
  for (const test::TempDir* dir : {&empty, &onlyBad}) {
    Languages languages;
    std::vector<VblError> dropped;
    try {
      languages.ScanLanguages(dir->Path(), CodePage(), "English", dropped);
      ADD_FAILURE() << "no error";
    } catch (const VblError& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::kNotFound);
      EXPECT_EQ(e.File(), dir->Path().string());
    }
  }
}

TEST(Languages, SwitchRefillsTheListsInPlace) {
  test::TempDir dir;
  WriteLanguage(dir, "en.lng", "English");
  WriteLanguage(dir, "es.lng", "Espanol");
  const CodePage codePage;
  Languages languages;
  std::vector<VblError> dropped;
  languages.ScanLanguages(dir.Path(), codePage, "English", dropped);
  // These references are taken before the switch and read after it. LoadLanguage must therefore
  // change the contents of the same two vectors; handing out new ones would leave holders of the
  // old references with stale or dead lists.
  const Strings& fullNames = languages.FullBookNames();
  const Strings& messages = languages.Messages();
  languages.LoadLanguage(languages.IndexOf("espanol", codePage));
  EXPECT_EQ(languages.ActiveName(), "Espanol");
  EXPECT_EQ(fullNames[1], "Espanol Exodus");
  EXPECT_EQ(messages[1], "Espanol Edit");
  // An index of -1 leads to the first language of the list, here English.
  languages.LoadLanguage(-1);
  EXPECT_EQ(languages.ActiveName(), "English");
  EXPECT_EQ(fullNames[0], "English Genesis");
}

TEST(Languages, LanguageFileGoneAtSwitchKeepsTheActiveLanguage) {
  test::TempDir dir;
  WriteLanguage(dir, "en.lng", "English");
  WriteLanguage(dir, "es.lng", "Espanol");
  const CodePage codePage;
  Languages languages;
  std::vector<VblError> dropped;
  languages.ScanLanguages(dir.Path(), codePage, "English", dropped);
  // The file goes after the scan, so the entry is still listed and the failure comes only when
  // LoadLanguage reads it. The new file must be read completely before the active lists are
  // touched, or a failed switch would leave them half replaced.
  std::filesystem::remove(dir / "es.lng");
  EXPECT_THROW(languages.LoadLanguage(1), VblError);
  EXPECT_EQ(languages.ActiveName(), "English");
  EXPECT_EQ(languages.ActiveIndex(), 0);
  EXPECT_EQ(languages.FullBookName(2), "English Exodus");
  // Two languages are listed, so 2 is the first index past the end; it throws, unlike -1.
  EXPECT_THROW(languages.LoadLanguage(2), VblError);
}

TEST(Languages, MissingMessagesAndBookNamesHaveFallbacks) {
  test::TempDir dir;
  WriteLanguage(dir, "en.lng", "English");
  Languages languages;
  std::vector<VblError> dropped;
  languages.ScanLanguages(dir.Path(), CodePage(), "English", dropped);
  struct Case {
    std::string got, expected;
  };
  // Messages count from 0 and books from 1. With two of each, message 2 and book 3 are the first
  // without a text and get a placeholder made from the number. The false given to BookName selects
  // the full name.
  const Case cases[] = {
      {languages.Message(1), "English Edit"},   {languages.Message(2), "#2"},
      {languages.Message(-1), "#-1"},           {languages.ShortBookName(2), "Exo"},
      {languages.ShortBookName(3), "Book 3"},   {languages.FullBookName(0), "Book 0"},
      {languages.BookName(1, false), "English Genesis"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(Languages, RecognitionListsAreLanguagesThenRcgFiles) {
  test::TempDir dir;
  WriteLanguage(dir, "b.lng", "Zulu", {"Zgen", "Zexo"});
  WriteLanguage(dir, "a.lng", "Basque", {"Bgen", "Bexo"});
  dir.Write("extra.rcg", RecognitionFileBytes({"Gn", "Ex", "Lv"}));
  Languages languages;
  std::vector<VblError> dropped;
  languages.ScanLanguages(dir.Path(), CodePage(), "Zulu", dropped);
  // Needs the scan before it, which finds the languages. Their short names come first in list
  // order, so Basque precedes Zulu although Zulu is active, and the lists from .rcg files follow.
  languages.LoadRecognitionLists(dropped);
  EXPECT_TRUE(dropped.empty());
  EXPECT_EQ(languages.RecognitionLists(),
            (std::vector<Strings>{{"Bgen", "Bexo"}, {"Zgen", "Zexo"}, {"Gn", "Ex", "Lv"}}));
}

}  // namespace
}  // namespace vbl
