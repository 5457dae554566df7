/*
 * Checks the clean-up of temporary files that a killed save or import leaves behind. Such a file
 * carries its target's name and the pid of its writer, so it counts as stale once that process is
 * gone. The tests plant files named for ended and for living processes, run the clean-up directly
 * or by opening the saved file, and compare the directory listing with what should remain.
 */
#include "core/base/temporaryfiles.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/base/lockedfile.h"
#include "core/desktop/desktopfile.h"
#include "core/modules/modulecatalogue.h"
#include "core/settings/inifile.h"
#include "support/tempdir.h"

namespace vbl {
namespace {

namespace fs = std::filesystem;

// The pid of a process that has ended and been reaped.
pid_t EndedPid() {
  // Waited for below, because an ended child that nobody has reaped still holds its pid and would
  // look alive.
  const pid_t child = ::fork();
  // _exit leaves out the exit handlers and buffered output that the child inherited from the test
  // program.
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

std::string Temporary(const std::string& target, pid_t pid, int n = 0) {
  // For target "set.nts", pid 4321 and n 7 this gives ".set.nts.4321.7.tmp".
  return "." + target + "." + std::to_string(pid) + "." + std::to_string(n) + ".tmp";
}

std::vector<std::string> FileNames(const fs::path& dir) {
  std::vector<std::string> names;
  // The iterator also yields names starting with a dot, so leftovers are seen, but in no set
  // order; hence the sort.
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(TemporaryFiles, OnlyOurStaleTemporariesAreRemoved) {
  test::TempDir dir;
  const pid_t ended = EndedPid();
  const auto target = dir.Write("set.nts", "x");
  dir.Write(Temporary("set.nts", ended), "killed save");
  dir.Write(Temporary("set.nts", ended, 7), "killed save");
  // Kept: a live process's save (init never ends), our own, another file's,
  // names that only look alike, and a link of the pattern.
  const std::vector<std::string> kept = {
      Temporary("set.nts", 1),
      Temporary("set.nts", ::getpid()),
      Temporary("other.nts", ended),
      ".set.nts." + std::to_string(ended) + ".x.tmp",
      ".set.nts." + std::to_string(ended) + ".0.tmp~",
      "set.nts." + std::to_string(ended) + ".0.tmp",
      Temporary("set.nts", ended, 9),
  };
  // Stops one short, since the last name is made as a link instead of a file.
  for (size_t i = 0; i + 1 < kept.size(); ++i) dir.Write(kept[i], "keep");
  // Its name fits the pattern and its pid has ended, so being a link is all that keeps it.
  fs::create_symlink("set.nts", dir / kept.back());

  // The two are numbers 0 and 7 of the ended process.
  EXPECT_EQ(RemoveStaleTemporaries(target), 2);
  std::vector<std::string> expected = kept;
  expected.push_back("set.nts");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FileNames(dir.Path()), expected);
}

// Each atomically saved kind cleans up when it is next opened.
TEST(TemporaryFiles, NextOpenOfEachSavedFileRemovesItsStaleTemporaries) {
  const std::vector<std::pair<std::string, std::function<void(const fs::path&)>>> opens = {
      {"notes.nts", [](const fs::path& p) { LockedFile::Open(p); }},
      {"verbalum.ini", [](const fs::path& p) { IniFile ini(p); }},
      {"verbalum.dsk", [](const fs::path& p) { DesktopFile desktop(p); }},
  };
  for (const auto& [name, open] : opens) {
    SCOPED_TRACE(name);
    test::TempDir dir;
    const auto target = dir.Write(name, "");
    dir.Write(Temporary(name, EndedPid()), std::string(4096, 'x'));
    open(target);
    // The exact listing also shows that opening the file left no new temporary of its own.
    EXPECT_EQ(FileNames(dir.Path()), std::vector<std::string>{name});
  }
}

// A module folder is cleaned of every file's stale temporaries at once: an
// import killed while it wrote a module or a map leaves them, and the
// catalogue's scan at the next start removes them.
TEST(TemporaryFiles, AFolderIsCleanedOfTheStaleTemporariesOfEveryFile) {
  test::TempDir dir;
  const pid_t ended = EndedPid();
  dir.Write("kjv.dat", "module");
  dir.Write(Temporary("engkjv2006eb.dat", ended), "killed import");
  dir.Write(Temporary("verses2.map", ended, 3), "killed import");
  dir.Write(Temporary("a.b.c.dat", ended), "killed import");
  // The first two belong to living processes, the third has no target name before the pid, and the
  // fourth goes on after ".tmp".
  const std::vector<std::string> kept = {
      Temporary("nave.dat", 1),
      Temporary("nave.dat", ::getpid()),
      "." + std::to_string(ended) + ".0.tmp",
      ".nave.dat." + std::to_string(ended) + ".0.tmp~",
  };
  for (const std::string& name : kept) dir.Write(name, "keep");
  // "a.b.c.dat" is among the three: dots inside the target's name must not upset the reading of
  // pid and number from the end.
  EXPECT_EQ(RemoveStaleTemporariesIn(dir.Path()), 3);
  std::vector<std::string> expected = kept;
  expected.push_back("kjv.dat");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FileNames(dir.Path()), expected);

  dir.Write(Temporary("web.dat", EndedPid()), "killed import");
  ModuleCatalogue catalogue;
  std::vector<VblError> dropped;
  catalogue.ScanModules(dir.Path(), CodePage(1252), {}, dropped);
  // Looks only for the planted leftover, because the files kept above are still in the folder.
  for (const std::string& name : FileNames(dir.Path())) EXPECT_EQ(name.find(".web.dat."), std::string::npos) << name;
}

TEST(TemporaryFiles, TemporaryIsNamedByThePatternAndItsDirectoryFlushes) {
  test::TempDir dir;
  fs::path temp;
  // The path comes back through temp and the open descriptor is the caller's to close.
  const int fd = CreateTemporaryBeside(dir / "verbalum.dsk", temp);
  ASSERT_GE(fd, 0);
  ::close(fd);
  EXPECT_EQ(temp.filename().string(), Temporary("verbalum.dsk", ::getpid()));
  EXPECT_TRUE(SyncDirectoryOf(dir / "verbalum.dsk"));
  // The parent directory does not exist, and that must come back as false, not as an exception.
  EXPECT_FALSE(SyncDirectoryOf(dir / "missing" / "verbalum.dsk"));
}

}  // namespace
}  // namespace vbl
