// Loading with the user's own folders beside a bundled data directory that
// the user cannot write.
#include "core/app/dataloader.h"

#include <gtest/gtest.h>

#include "core/base/files.h"
#include "core/lang/languagefile.h"
#include "support/fixturewriter.h"
#include "support/tempdir.h"

namespace vbl {
namespace {

std::string Version(const std::string& abbreviation, const std::string& title, const std::string& text) {
  test::VersionFixture f = test::IndexedVersion({text + " one", text + " two", text + " three"});
  f.abbreviation = abbreviation;
  f.title = title;
  return test::VersionBytes(f);
}

std::string Language(const std::string& name, const std::string& genesis) {
  LanguageFile language;
  language.name = name;
  language.shortNames = {genesis.substr(0, 3)};
  language.fullNames = {genesis};
  language.messages = {name + " File"};
  return LanguageFileBytes(language);
}

std::vector<std::string> Titles(const std::vector<ModuleHeader>& list) {
  std::vector<std::string> titles;
  for (const ModuleHeader& h : list) titles.push_back(h.title);
  return titles;
}

// A bundled data directory (one map, English, two versions, a recognition
// list), the user's module folder and config folder.
struct Folders {
  test::TempDir bundled, user, config;
  Folders() {
    bundled.Write("verses0.map", test::MapBytes({{3}}));
    bundled.Write("english.lng", Language("English", "Genesis"));
    bundled.Write("alpha.dat", Version("ALP", "Alpha Version", "bundled alpha"));
    bundled.Write("beta.dat", Version("BET", "Beta Version", "bundled beta"));
    bundled.Write("names.rcg", RecognitionFileBytes({"Bundled"}));
  }
  DataLocations Locations() const { return DataLocations{bundled.Path(), config.Path(), user.Path(), false}; }
};

TEST(UserModules, AreFoundBesideTheBundledOnesAndReplaceEqualTitles) {
  Folders folders;
  folders.user.Write("my-alpha.dat", Version("MYA", "ALPHA version", "user alpha"));
  folders.user.Write("gamma.dat", Version("GAM", "Gamma Version", "user gamma"));
  folders.user.Write("deutsch.lng", Language("Deutsch", "1. Mose"));
  // The user's English replaces the bundled one, without a complaint.
  folders.user.Write("english.lng", Language("English", "Genesis (mine)"));
  folders.user.Write("names.rcg", RecognitionFileBytes({"Mine"}));
  folders.user.Write("more.rcg", RecognitionFileBytes({"More"}));
  folders.config.Write("verbalum.ini", "[Options]\nLanguage=Deutsch\n");

  ProgramData data;
  LoadDataDirectory(data, folders.Locations());
  for (const VblError& e : data.droppedFiles) ADD_FAILURE() << e.what();
  EXPECT_EQ(Titles(data.catalogue.Versions()),
            (std::vector<std::string>{"ALPHA version", "Beta Version", "Gamma Version"}));
  ASSERT_EQ(data.versions.size(), 3u);
  EXPECT_EQ(data.versions[0]->Abbreviation(), "MYA");
  EXPECT_EQ(data.versions[0]->ReadVerseText(1), "user alpha two");
  EXPECT_EQ(data.versions[1]->ReadVerseText(1), "bundled beta two");
  EXPECT_EQ(data.versions[2]->ReadVerseText(2), "user gamma three");

  // The settings came from the config folder.
  EXPECT_EQ(data.languages.ActiveName(), "Deutsch");
  ASSERT_EQ(data.languages.List().size(), 2u);
  const int english = data.languages.IndexOf("English", data.codePage);
  data.languages.LoadLanguage(english);
  EXPECT_EQ(data.languages.FullBookName(1), "Genesis (mine)");

  // Two languages, then the bundled names.rcg replaced by the user's, then more.rcg.
  const auto& lists = data.languages.RecognitionLists();
  ASSERT_EQ(lists.size(), 4u);
  EXPECT_EQ(lists[2], std::vector<std::string>{"Mine"});
  EXPECT_EQ(lists[3], std::vector<std::string>{"More"});
}

// The SWORD importer writes a new versification's map into the user's
// folder, numbered on from the bundled maps.
TEST(UserModules, MapsOfTheUserFolderNumberOnFromTheBundledOnes) {
  Folders folders;
  folders.user.Write("verses1.map", test::MapBytes({{2}, {2}}));
  folders.user.Write("verses3.map", test::MapBytes({{1}}));  // after a gap: not read
  test::VersionFixture gamma = test::IndexedVersion({"g one", "g two", "g three", "g four"});
  gamma.abbreviation = "GAM";
  gamma.title = "Gamma Version";
  gamma.mapNumber = 1;
  folders.user.Write("gamma.dat", test::VersionBytes(gamma));
  ProgramData data;
  LoadDataDirectory(data, folders.Locations());
  for (const VblError& e : data.droppedFiles) ADD_FAILURE() << e.what();
  ASSERT_EQ(data.maps.Count(), 2);
  EXPECT_EQ(data.maps.Map(1).BookCount(), 2);
  ASSERT_EQ(data.versions.size(), 3u);
  EXPECT_EQ(data.versions[2]->MapNumber(), 1);
  EXPECT_EQ(data.versions[2]->ReadVerseText(3), "g four");
}

TEST(UserModules, NothingIsWrittenIntoTheBundledDirectory) {
  Folders folders;
  const auto before = std::distance(std::filesystem::directory_iterator(folders.bundled.Path()), {});
  ProgramData data;
  LoadDataDirectory(data, folders.Locations());
  data.settings->WriteMaximized(true);
  EXPECT_TRUE(std::filesystem::exists(folders.config / "verbalum.ini"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folders.bundled.Path()), {}), before);
}

TEST(UserModules, MissingUserFolderReadsAsEmpty) {
  Folders folders;
  DataLocations locations = folders.Locations();
  locations.userModuleDir = folders.user / "not-made-yet";
  ProgramData data;
  LoadDataDirectory(data, locations);
  EXPECT_TRUE(data.droppedFiles.empty());
  EXPECT_EQ(Titles(data.catalogue.Versions()), (std::vector<std::string>{"Alpha Version", "Beta Version"}));
}

// A command loads only the tables it reads: with the postings of Beta
// damaged, loading slots only (what `vbl ref` and `vbl notes` do) opens no
// version file, loading texts (`show`, `copy`, `modules`) opens the files but
// reads no posting table, so Beta stays; only the search tables find the damage.
TEST(DataLoader, EachCommandLoadsOnlyTheTablesItReads) {
  Folders folders;
  std::string beta = Version("BET", "Beta Version", "bundled beta");
  const ModuleHeader head = ParseModuleHeader(beta);
  WriteLE32(beta, size_t(head.sectionStarts[1]), 0x7FFF);  // a posting far past the verses
  folders.bundled.Write("beta.dat", beta);

  // What `vbl ref` and `vbl notes` do: module files are not even looked
  // at, so garbage in place of one is never noticed, and of the maps only
  // map 0 is read.
  folders.bundled.Write("garbage.dat", std::string(1000, '\xFF'));
  folders.bundled.Write("verses1.map", "not a map");
  ProgramData none;
  LoadDataDirectory(none, folders.Locations(), {}, VersionTables::kNone);
  EXPECT_TRUE(none.versions.empty());
  EXPECT_TRUE(none.catalogue.Versions().empty());
  EXPECT_TRUE(none.catalogue.Library().empty());
  EXPECT_EQ(none.maps.Count(), 1);
  EXPECT_EQ(none.maps.Map(0).VerseCount(), 3);
  EXPECT_EQ(none.languages.RecognitionLists().size(), 2u);
  EXPECT_TRUE(none.droppedFiles.empty());
  std::filesystem::remove(folders.bundled / "garbage.dat");
  std::filesystem::remove(folders.bundled / "verses1.map");

  ProgramData slots;
  LoadDataDirectory(slots, folders.Locations(), {}, VersionTables::kSlotsOnly);
  ASSERT_EQ(slots.versions.size(), 2u);
  for (const auto& version : slots.versions) {
    EXPECT_FALSE(version->IsLoaded());
    EXPECT_FALSE(version->HasSearchTables());
  }
  EXPECT_TRUE(slots.droppedFiles.empty());

  ProgramData texts;
  LoadDataDirectory(texts, folders.Locations(), {}, VersionTables::kTexts);
  ASSERT_EQ(texts.versions.size(), 2u);
  for (const auto& version : texts.versions) {
    EXPECT_TRUE(version->IsLoaded());
    EXPECT_FALSE(version->HasSearchTables());
  }
  EXPECT_EQ(texts.versions[1]->ReadVerseText(1), "bundled beta two");
  EXPECT_TRUE(texts.droppedFiles.empty());
  // What `vbl search` does: the one version it searches gets its tables.
  LoadVersion(texts, *texts.versions[0], VersionTables::kSearch);
  EXPECT_TRUE(texts.versions[0]->HasSearchTables());
  EXPECT_FALSE(texts.versions[1]->HasSearchTables());
  EXPECT_THROW(LoadVersion(texts, *texts.versions[1], VersionTables::kSearch), VblError);

  ProgramData everything;
  LoadDataDirectory(everything, folders.Locations());
  ASSERT_EQ(everything.versions.size(), 1u);
  EXPECT_TRUE(everything.versions[0]->HasSearchTables());
  ASSERT_EQ(everything.droppedFiles.size(), 1u);
  EXPECT_EQ(std::filesystem::path(everything.droppedFiles[0].File()).filename(), "beta.dat");
}

}  // namespace
}  // namespace vbl
