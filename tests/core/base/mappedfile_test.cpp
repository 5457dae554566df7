/*
 * Checks a read-only view of a file held in memory, above all what happens when the file changes
 * underneath it. The tests write a file, map it, then shorten or rewrite it on disk and ask the
 * mapping whether it still matches. Reads past a shortened end must give zeros instead of ending
 * the process, which relies on a process-wide SIGBUS handler, while a bus error from elsewhere
 * must still be fatal. Memory use is measured from outside the class, through /proc.
 */
#include "core/base/mappedfile.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "core/base/error.h"
#include "support/inplacerewrite.h"
#include "support/tempdir.h"

namespace vbl {
namespace {

volatile char g_lastByte = 0;  // keeps the reads from being optimised away

// The resident kB of this process's mapping that starts at `begin`, from
// /proc/self/smaps; -1 when there is none.
long ResidentKilobytes(const void* begin) {
  char start[32];
  // A mapping's header line in smaps starts with its address range in bare hex. The dash ends the
  // start address, so a longer address with the same leading digits does not match.
  std::snprintf(start, sizeof start, "%lx-", reinterpret_cast<unsigned long>(begin));
  std::ifstream smaps("/proc/self/smaps");
  bool inMapping = false;
  for (std::string line; std::getline(smaps, line);) {
    if (line.rfind(start, 0) == 0) inMapping = true;
    // The fields follow their header, so the first Rss line after it belongs to this mapping. stol
    // skips the padding and stops before the unit.
    if (inMapping && line.rfind("Rss:", 0) == 0) return std::stol(line.substr(4));
  }
  return -1;
}

TEST(MappedFile, HoldsTheFileAndNamesAMissingOne) {
  test::TempDir dir;
  const std::string bytes(10000, 'x');
  const MappedFile file(dir.Write("a.dat", bytes));
  EXPECT_EQ(file.Bytes(), bytes);
  EXPECT_TRUE(file.IsMapped());
  EXPECT_TRUE(file.Unchanged());
  // mmap refuses a length of zero, so an empty file is a case of its own.
  const MappedFile empty(dir.Write("empty.dat", ""));
  EXPECT_TRUE(empty.Bytes().empty());
  try {
    MappedFile missing(dir / "missing.dat");
    FAIL();
  } catch (const VblError& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::kNotFound);
    EXPECT_EQ(e.File(), (dir / "missing.dat").string());
  }
}

TEST(MappedFile, ReleasedPagesLeaveTheProcessAndReadTheSameAgain) {
  test::TempDir dir;
  std::string bytes(64 * 4096 + 123, '\0');
  // 4096 leaves 2 when divided by 23, so neighbouring pages start two letters apart and a page
  // read back from the wrong place would show.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char('a' + i % 23);
  const MappedFile file(dir.Write("a.dat", bytes));
  // One read in each page is enough to bring it into memory.
  for (size_t i = 0; i < file.Size(); i += 4096) g_lastByte = file.Bytes()[i];
  ASSERT_GE(ResidentKilobytes(file.Bytes().data()), 64 * 4);
  file.ReleaseResidentPages();
  EXPECT_EQ(ResidentKilobytes(file.Bytes().data()), 0);
  EXPECT_EQ(file.Bytes(), bytes);
  EXPECT_TRUE(file.Unchanged());
}

TEST(MappedFile, ShortenedFileReadsZerosAndIsReportedInsteadOfRaisingSigbus) {
  test::TempDir dir;
  const std::string bytes(5 * 4096 + 100, 'x');
  const MappedFile file(dir.Write("a.dat", bytes));
  // Of the six pages mapped only the first still has file behind it; touching the other five would
  // normally raise SIGBUS.
  std::filesystem::resize_file(dir / "a.dat", 10);
  for (char c : file.Bytes()) g_lastByte = c;  // every page, the lost ones too
  EXPECT_EQ(file.Bytes().back(), '\0');
  EXPECT_FALSE(file.Unchanged());
  try {
    file.CheckUnchanged();
    FAIL();
  } catch (const VblError& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::kIo);
    EXPECT_EQ(e.File(), (dir / "a.dat").string());
  }
  // Another mapping is not affected.
  const MappedFile other(dir.Write("b.dat", bytes));
  EXPECT_EQ(other.Bytes(), bytes);
  EXPECT_TRUE(other.Unchanged());
}

TEST(MappedFile, ShortenedInsideTheLastPageIsReportedToo) {
  test::TempDir dir;
  const MappedFile file(dir.Write("a.dat", std::string(3000, 'x')));
  // Both sizes end inside the first page, so no read could fault; only the file's status can show
  // the change.
  std::filesystem::resize_file(dir / "a.dat", 2000);
  EXPECT_FALSE(file.Unchanged());
}

// Same size afterwards: the mapping shows the new bytes without a fault, so
// only the file's times can tell.
TEST(MappedFile, RewrittenInPlaceToTheSameSizeIsReported) {
  for (const test::InPlaceRewrite how : test::kInPlaceRewrites) {
    SCOPED_TRACE(int(how));
    test::TempDir dir;
    const MappedFile file(dir.Write("a.dat", std::string(3 * 4096, 'x')));
    ASSERT_TRUE(file.Unchanged());
    test::RewriteInPlace(dir / "a.dat", std::string(3 * 4096, 'y'), how);
    EXPECT_EQ(file.Bytes().back(), 'y');
    EXPECT_FALSE(file.Unchanged());
    EXPECT_THROW(file.CheckUnchanged(), VblError);
  }
}

TEST(MappedFile, CountsItsChecks) {
  test::TempDir dir;
  const MappedFile file(dir.Write("a.dat", "abc"));
  // Mapping the file does not count as a check.
  EXPECT_EQ(file.StatusChecks(), 0u);
  for (int i = 0; i < 3; ++i) file.CheckUnchanged();
  EXPECT_EQ(file.StatusChecks(), 3u);
}

TEST(MappedFile, ABusErrorElsewhereStillEndsTheProcess) {
  test::TempDir dir;
  const MappedFile file(dir.Write("a.dat", "abc"));  // installs the handler
  // The signal is raised in a child, which inherits the handler, so that its death does not end
  // the test run.
  const pid_t child = ::fork();
  if (child == 0) {
    ::raise(SIGBUS);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // Ended by the signal, or by the sanitizer's report of it: never going on.
  EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
}  // namespace vbl
