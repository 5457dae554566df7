/*
 * Checks that numbered verse map files load from a directory, and which errors arise when the set
 * is incomplete or damaged. Each test writes small files into its own temporary directory and
 * hands the path to LoadVerseMaps. The error has to lead a user to the file at fault, so the tests
 * look for the map's name in it.
 */
#include "core/maps/versemaps.h"

#include <gtest/gtest.h>

#include "core/base/error.h"
#include "support/fixturewriter.h"
#include "support/tempdir.h"

namespace vbl {
namespace {

TEST(LoadVerseMaps, LoadsNumberedMapsAndTheLargestCount) {
  test::TempDir dir;
  dir.Write("verses0.map", test::MapBytes({{3}}));
  dir.Write("verses1.map", test::MapBytes({{3, 4}}));
  const VerseMaps maps = LoadVerseMaps(dir.Path());
  EXPECT_EQ(maps.Count(), 2);
  EXPECT_EQ(maps.Map(1).VerseCount(), 7);
  EXPECT_EQ(maps.LargestVerseCount(), 7);
  // Verses count from 0: number 6 is the last of the 7 verses in map 1 and converts to number 2,
  // the last of the 3 in map 0.
  EXPECT_EQ(maps.ConvertVerse(1, 0, 6), 2);
}

TEST(LoadVerseMaps, StrayMapFileDemandsTheNextNumberedMap) {
  test::TempDir dir;
  dir.Write("verses0.map", test::MapBytes({{3}}));
  // With two .map files present, verses1.map is expected even though the second file has another
  // name.
  dir.Write("other.map", test::MapBytes({{3}}));
  try {
    LoadVerseMaps(dir.Path());
    FAIL() << "verses1.map is missing";
  } catch (const VblError& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::kNotFound);
    EXPECT_NE(e.File().find("verses1.map"), std::string::npos);
  }
}

TEST(LoadVerseMaps, EmptyDirectoryAndMissingMapZeroAreErrors) {
  test::TempDir dir;
  EXPECT_THROW(LoadVerseMaps(dir.Path()), VblError);
  dir.Write("verses1.map", test::MapBytes({{3}}));
  try {
    LoadVerseMaps(dir.Path());
    FAIL();
  } catch (const VblError& e) {
    EXPECT_NE(e.File().find("verses0.map"), std::string::npos);
  }
}

TEST(LoadVerseMaps, TruncatedMapIsRejectedWithItsName) {
  test::TempDir dir;
  dir.Write("verses0.map", test::MapBytes({{3}}).substr(0, 7));
  try {
    LoadVerseMaps(dir.Path());
    FAIL();
  } catch (const VblError& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::kCorruption);
    EXPECT_NE(std::string(e.what()).find("verses0.map"), std::string::npos);
  }
}

}  // namespace
}  // namespace vbl
