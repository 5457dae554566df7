/*
 * Checks how the program works out where its data, its configuration and the user's modules live.
 * Each test lays out a throwaway directory tree, points the environment into it and compares the
 * resolved locations with the paths it made. Two ways in are tried: a directory given directly or
 * by variable, and a search starting from the executable's folder. The environment belongs to the
 * whole process, so changes to it are held by scoped objects that undo them in reverse order.
 */
#include "core/base/datadirectory.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "support/tempdir.h"

namespace vbl {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv final {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : m_name(name) {
    // Copied into a string before the change below, because setenv and unsetenv may invalidate the
    // pointer that getenv returned.
    if (const char* old = getenv(name)) m_old = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (m_old) {
      setenv(m_name, m_old->c_str(), 1);
    } else {
      unsetenv(m_name);
    }
  }
  // A copy would restore the variable a second time when it ended, perhaps over a newer value.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; the callers here pass string
  // literals.
  const char* m_name;
  // Empty means the variable was not set before, which is different from set to an empty string;
  // the destructor then unsets it.
  std::optional<std::string> m_old;
};

// A home, XDG places and a prefix laid out as a build tree or an install.
struct Places {
  // Order matters: the paths are built from root, and the variables from the paths. Destruction
  // runs backwards, so the environment is restored before the directory goes.
  test::TempDir root;
  std::filesystem::path home = root / "home";
  std::filesystem::path config = root / "config";
  std::filesystem::path share = root / "share";
  ScopedEnv homeEnv{"HOME", home.string()};
  ScopedEnv configEnv{"XDG_CONFIG_HOME", config.string()};
  ScopedEnv dataEnv{"XDG_DATA_HOME", share.string()};
  // Cleared so that a value in the environment of whoever runs the tests cannot decide the
  // outcome.
  ScopedEnv givenEnv{"VERBALUMEN_DATA", std::nullopt};
};

TEST(DataLocations, GivenDirectoryIsPortable) {
  Places places;
  const DataLocations given = ResolveDataLocations(places.root / "stick");
  EXPECT_TRUE(given.portable);
  EXPECT_EQ(given.dataDir, places.root / "stick");
  EXPECT_EQ(given.configDir, given.dataDir);
  EXPECT_EQ(given.userModuleDir, given.dataDir);
  EXPECT_EQ(given.ModuleFolders(), std::vector<std::filesystem::path>{given.dataDir});

  // Declared after places and so destroyed before it: the variable first goes back to unset, then
  // to what it was before the test.
  ScopedEnv env("VERBALUMEN_DATA", (places.root / "env").string());
  const DataLocations fromEnv = ResolveDataLocations();
  EXPECT_TRUE(fromEnv.portable);
  EXPECT_EQ(fromEnv.dataDir, places.root / "env");
  EXPECT_EQ(fromEnv.configDir, places.root / "env");
  // --data wins over the variable.
  EXPECT_EQ(ResolveDataLocations(places.root / "stick").dataDir, places.root / "stick");
}

TEST(DataLocations, FoundFromTheExecutableByTheKindOfFolder) {
  struct Case {
    const char* name;
    std::vector<std::string> files;  // made under the prefix
    std::string expectedData;        // under the prefix
    bool portable;
  };
  const Case cases[] = {
      {"build tree", {"bin/verses0.map"}, "bin", false},
      {"install", {"share/verbalumen-data/verses0.map"}, "share/verbalumen-data", false},
      {"build tree wins over an install beside it", {"bin/verses0.map", "share/verbalumen-data/verses0.map"}, "bin", false},
      {"marked portable", {"bin/verses0.map", "bin/verbalumen-portable"}, "bin", true},
      {"installed and marked portable",
       {"share/verbalumen-data/verses0.map", "share/verbalumen-data/verbalumen-portable"},
       "share/verbalumen-data",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Places places;
    const std::filesystem::path prefix = places.root / "prefix";
    // Made in every case, since the install rows put no file in bin and the search starts from
    // there.
    std::filesystem::create_directories(prefix / "bin");
    for (const std::string& file : c.files) {
      std::filesystem::create_directories((prefix / file).parent_path());
      test::TempDir::WriteFile(prefix / file, "");
    }
    const DataLocations found = LocateDataBeside(prefix / "bin");
    EXPECT_EQ(found.dataDir, prefix / c.expectedData);
    EXPECT_EQ(found.portable, c.portable);
    if (c.portable) {
      EXPECT_EQ(found.configDir, found.dataDir);
      // Data and user modules share one folder here, so it must be listed once and not twice.
      EXPECT_EQ(found.ModuleFolders().size(), 1u);
    } else {
      EXPECT_EQ(found.configDir, places.config / "verbalumen");
      EXPECT_EQ(found.userModuleDir, places.share / "verbalumen");
      EXPECT_EQ(found.ModuleFolders(),
                (std::vector<std::filesystem::path>{found.dataDir, places.share / "verbalumen"}));
    }
  }
}

// Installed with the prefix ~/.local, the program's data and the user's
// module folder are two folders, neither inside the other.
TEST(DataLocations, AnInstallUnderDotLocalKeepsApartFromTheUsersModules) {
  Places places;
  // Without this variable the user's modules fall back to .local/share under home, the very share
  // folder this prefix installs into.
  ScopedEnv data("XDG_DATA_HOME", std::nullopt);
  const std::filesystem::path prefix = places.home / ".local";
  std::filesystem::create_directories(prefix / "bin");
  std::filesystem::create_directories(prefix / "share/verbalumen");  // the user's modules
  std::filesystem::create_directories(prefix / "share/verbalumen-data");
  test::TempDir::WriteFile(prefix / "share/verbalumen-data/verses0.map", "");
  const DataLocations found = LocateDataBeside(prefix / "bin");
  EXPECT_EQ(found.userModuleDir, prefix / "share/verbalumen");
  EXPECT_EQ(found.dataDir, prefix / "share/verbalumen-data");
  // Compares whole path components without touching the disk. From share/verbalumen, the folder
  // share/verbalumen-data is "../verbalumen-data" and so outside, where a plain string prefix test
  // would call it inside. Equal paths give "." and count as inside.
  const auto inside = [](const std::filesystem::path& a, const std::filesystem::path& b) {
    const std::string relative = a.lexically_relative(b).string();
    return !relative.empty() && !relative.starts_with("..");
  };
  EXPECT_FALSE(inside(found.dataDir, found.userModuleDir));
  EXPECT_FALSE(inside(found.userModuleDir, found.dataDir));
  EXPECT_EQ(found.ModuleFolders().size(), 2u);
}

TEST(DataLocations, UnsetOrRelativeXdgPlacesFallBackUnderHome) {
  Places places;
  {
    ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
    // A relative value is treated as if the variable were unset.
    ScopedEnv data("XDG_DATA_HOME", "relative/share");
    EXPECT_EQ(UserConfigFolder(), places.home / ".config/verbalumen");
    EXPECT_EQ(UserModuleFolder(), places.home / ".local/share/verbalumen");
  }
  // The inner scope has ended, so the values set by Places are back; the functions must read the
  // environment at each call for this to hold.
  EXPECT_EQ(UserConfigFolder(), places.config / "verbalumen");
  EXPECT_EQ(UserModuleFolder(), places.share / "verbalumen");
}

}  // namespace
}  // namespace vbl
