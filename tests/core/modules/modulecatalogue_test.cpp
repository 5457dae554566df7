/*
 * Checks how scanning module folders builds two lists sorted by title, Versions() and Library(),
 * and how load flags decide which versions get a slot. Each test writes small module files into a
 * temporary directory, calls ScanModules and then looks at the lists. Files that are left out come
 * back as VblError entries in `dropped`, so the scan goes on after a bad file. Slots come from
 * CreateLoadedVersions, which reads the scanned list and the flags and so has to follow the scan.
 */
#include "core/modules/modulecatalogue.h"

#include <gtest/gtest.h>

#include "support/fixturewriter.h"
#include "support/tempdir.h"

namespace vbl {
namespace {

// Every kind is built from the same one-verse body, so a difference in how two modules are listed
// can only come from the three header fields given here.
std::string Module(const std::string& kind, const std::string& abbreviation, const std::string& title) {
  test::VersionFixture f = test::IndexedVersion({"in the beginning"});
  f.kindTag = kind;
  f.abbreviation = abbreviation;
  f.title = title;
  return test::VersionBytes(f);
}

// Keeps the order of the list, so one comparison checks both which modules are listed and how they
// are sorted.
std::vector<std::string> Titles(const std::vector<ModuleHeader>& list) {
  std::vector<std::string> titles;
  for (const ModuleHeader& h : list) titles.push_back(h.title);
  return titles;
}

TEST(ModuleCatalogue, SortsByTitleAndSeparatesVersionsFromBooks) {
  test::TempDir dir;
  dir.Write("a.dat", Module("bible", "ZZ", "Zulu Version"));
  // The small first letter shows that sorting ignores case: by byte value 'a' (0x61) would come
  // after 'Z' (0x5A) and this title would be last.
  dir.Write("b.dat", Module("bible", "AA", "alpha Version"));
  dir.Write("c.dat", Module("bible", "MM", "Mike Version"));
  dir.Write("d.dat", Module("dict", "NAV", "Nave's Topical Bible"));
  // The kind tag is compared with its case, so "Bible" is not a version and lands in the library
  // list.
  dir.Write("e.dat", Module("Bible", "CAP", "Capital Tag"));
  // A file of another extension is passed over in silence; `dropped` stays empty below.
  dir.Write("notes.txt", "not a module");
  ModuleCatalogue catalogue;
  std::vector<VblError> dropped;
  // With an empty function for the load flags every version counts as loaded, which gives the
  // three slots below.
  catalogue.ScanModules(dir.Path(), CodePage(), {}, dropped);
  EXPECT_TRUE(dropped.empty());
  EXPECT_EQ(Titles(catalogue.Versions()),
            (std::vector<std::string>{"alpha Version", "Mike Version", "Zulu Version"}));
  EXPECT_EQ(Titles(catalogue.Library()), (std::vector<std::string>{"Capital Tag", "Nave's Topical Bible"}));
  EXPECT_EQ(catalogue.Versions()[0].fileName, "b.dat");

  const auto slots = catalogue.CreateLoadedVersions();
  ASSERT_EQ(slots.size(), 3u);
  EXPECT_EQ(slots[0]->Abbreviation(), "AA");
  EXPECT_EQ(slots[2]->Abbreviation(), "ZZ");
  // listIndex leads from a slot back to its entry in Versions(); here the two run alike because
  // nothing is left out.
  EXPECT_EQ(slots[2]->listIndex, 2);
}

// Titles are equal when they differ only in case. The result depends on a.dat being taken in
// before b.dat.
TEST(ModuleCatalogue, LaterModuleWithEqualTitleReplacesTheEarlier) {
  test::TempDir dir;
  dir.Write("a.dat", Module("bible", "OLD", "King James Version"));
  dir.Write("b.dat", Module("bible", "NEW", "KING JAMES version"));
  ModuleCatalogue catalogue;
  std::vector<VblError> dropped;
  catalogue.ScanModules(dir.Path(), CodePage(), {}, dropped);
  ASSERT_EQ(catalogue.Versions().size(), 1u);
  EXPECT_EQ(catalogue.Versions()[0].abbreviation, "NEW");
}

// A copy of one module under another name (a kjv.dat holding web.dat's
// bytes) leaves one entry; the one it replaced is reported, not lost without
// a word. A module of a later folder replacing one of an earlier folder is
// the user's own copy and reported by nobody.
TEST(ModuleCatalogue, ModuleWhoseTitleRepeatsAnotherOfItsFolderIsReported) {
  // The kind is varied too because versions and library books go into separate lists, and the rule
  // has to hold in both.
  struct Case {
    std::string kind;
    bool sameFolder;
  };
  for (const Case& c : {Case{"bible", true}, Case{"dict", true}, Case{"bible", false}}) {
    SCOPED_TRACE(c.kind + (c.sameFolder ? " in one folder" : " in two folders"));
    test::TempDir first, second;
    first.Write("kjv.dat", Module(c.kind, "WEB", "World English Bible"));
    (c.sameFolder ? first : second).Write("web.dat", Module(c.kind, "WEB", "World English Bible"));
    ModuleCatalogue catalogue;
    std::vector<VblError> dropped;
    catalogue.ScanModules({first.Path(), second.Path()}, CodePage(), {}, dropped);
    const auto& list = c.kind == "bible" ? catalogue.Versions() : catalogue.Library();
    ASSERT_EQ(list.size(), 1u);
    // Only the last part of the name is compared, so the check holds whether or not fileName
    // carries a folder.
    EXPECT_EQ(std::filesystem::path(list[0].fileName).filename(), "web.dat");
    if (!c.sameFolder) {
      EXPECT_TRUE(dropped.empty());
      continue;
    }
    ASSERT_EQ(dropped.size(), 1u);
    // The error names the file that lost its place, while the reason names the one that took it.
    EXPECT_EQ(dropped[0].File(), (first / "kjv.dat").string());
    EXPECT_EQ(dropped[0].Reason(), "repeats the title of web.dat, which is listed in its place");
  }
}

TEST(ModuleCatalogue, LoadFlagsChooseTheSlots) {
  test::TempDir dir;
  dir.Write("a.dat", Module("bible", "KJV", "King James Version"));
  dir.Write("b.dat", Module("bible", "WEB", "World English Bible"));
  ModuleCatalogue catalogue;
  std::vector<VblError> dropped;
  // The function is asked by abbreviation. A false answer keeps the version in the list but gives
  // it no slot.
  catalogue.ScanModules(dir.Path(), CodePage(),
                        [](const std::string& abbreviation) { return abbreviation != "KJV"; }, dropped);
  EXPECT_EQ(catalogue.Versions().size(), 2u);
  EXPECT_EQ(catalogue.LoadCount(), 1);
  auto slots = catalogue.CreateLoadedVersions();
  ASSERT_EQ(slots.size(), 1u);
  EXPECT_EQ(slots[0]->Abbreviation(), "WEB");
  // Slot position and list position part here: King James is entry 0 without a slot, so World
  // English, entry 1, sits in slot 0.
  EXPECT_EQ(slots[0]->listIndex, 1);
  // The flag is set by list index and takes effect at the next CreateLoadedVersions call.
  catalogue.SetLoadFlag(0, true);
  EXPECT_EQ(catalogue.CreateLoadedVersions().size(), 2u);
}

TEST(ModuleCatalogue, ShortFileIsDroppedAndNamed) {
  test::TempDir dir;
  // One byte less than the 364-byte header, the longest file that still cannot hold one.
  dir.Write("short.dat", std::string(363, '\0'));
  dir.Write("good.dat", Module("bible", "KJV", "King James Version"));
  ModuleCatalogue catalogue;
  std::vector<VblError> dropped;
  catalogue.ScanModules(dir.Path(), CodePage(), {}, dropped);
  EXPECT_EQ(catalogue.Versions().size(), 1u);
  ASSERT_EQ(dropped.size(), 1u);
  EXPECT_NE(dropped[0].File().find("short.dat"), std::string::npos);
}

TEST(ModuleCatalogue, EmptyDirectoryGivesEmptyLists) {
  test::TempDir dir;
  ModuleCatalogue catalogue;
  std::vector<VblError> dropped;
  catalogue.ScanModules(dir.Path(), CodePage(), {}, dropped);
  EXPECT_TRUE(catalogue.Versions().empty());
  EXPECT_TRUE(catalogue.Library().empty());
  EXPECT_EQ(catalogue.LoadCount(), 0);
}

}  // namespace
}  // namespace vbl
