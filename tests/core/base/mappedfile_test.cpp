#include "core/base/mappedfile.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/base/error.h"
#include "support/tempdir.h"

namespace vbl {
namespace {

volatile char g_lastByte = 0;  // keeps the reads from being optimised away

TEST(MappedFile, HoldsTheFileAndNamesAMissingOne) {
  test::TempDir dir;
  const std::string bytes(10000, 'x');
  const MappedFile file(dir.Write("a.dat", bytes));
  EXPECT_EQ(file.Bytes(), bytes);
  EXPECT_TRUE(file.IsMapped());
  EXPECT_TRUE(file.Unchanged());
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

TEST(MappedFile, ShortenedFileReadsZerosAndIsReportedInsteadOfRaisingSigbus) {
  test::TempDir dir;
  const std::string bytes(5 * 4096 + 100, 'x');
  const MappedFile file(dir.Write("a.dat", bytes));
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
  std::filesystem::resize_file(dir / "a.dat", 2000);
  EXPECT_FALSE(file.Unchanged());
}

TEST(MappedFile, ABusErrorElsewhereStillEndsTheProcess) {
  test::TempDir dir;
  const MappedFile file(dir.Write("a.dat", "abc"));  // installs the handler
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
