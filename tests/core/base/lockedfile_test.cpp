/*
 * Drives LockedFile against real files in a fresh temporary directory, checking both what a call
 * returns and what it leaves on disk. Refusals go through KindOf, which turns a thrown VblError
 * into a kind to compare, while FilesIn shows whether a save left a second file behind. A second
 * Open of the same path serves as the probe for the lock: a kIo refusal means somebody still holds
 * it. The probe works within one process, so no helper program is needed.
 */
#include "core/base/lockedfile.h"

#include <gtest/gtest.h>

#include "core/base/error.h"
#include "core/base/files.h"
#include "support/failingsink.h"
#include "support/tempdir.h"

namespace vbl {
namespace {

// Runs the action and hands back the kind of the VblError it threw. When nothing is thrown the
// failure is recorded here, and kInvalidArgument is returned only as a filler that no caller
// expects. Exceptions of other types pass through to the test framework.
ErrorKind KindOf(const auto& action) {
  try {
    action();
  } catch (const VblError& e) {
    return e.Kind();
  }
  ADD_FAILURE() << "no VblError";
  return ErrorKind::kInvalidArgument;
}

// Counts the direct entries of the directory, whatever their names, so a leftover temporary beside
// one saved file gives 2.
size_t FilesIn(const test::TempDir& dir) {
  size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) ++count;
  return count;
}

TEST(LockedFile, SecondOpenOfAnOpenFileFailsNamingIt) {
  test::TempDir dir;
  const auto path = dir.Write("set.nts", "abc");
  LockedFile first = LockedFile::Open(path);
  try {
    LockedFile::Open(path);
    FAIL() << "opened twice";
  } catch (const VblError& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::kIo);
    EXPECT_EQ(std::string(e.what()), path.string() + ": is open in another window or program");
  }
  first.Close();
  // The object made here is destroyed at the end of the statement, so it leaves no lock behind.
  EXPECT_NO_THROW(LockedFile::Open(path));
}

TEST(LockedFile, OpenOfMissingFileIsNotFound) {
  test::TempDir dir;
  EXPECT_EQ(KindOf([&] { LockedFile::Open(dir / "none.nts"); }), ErrorKind::kNotFound);
}

TEST(LockedFile, ReplaceKeepsTheLockAndTheNewContent) {
  test::TempDir dir;
  const auto path = dir.Write("set.nts", "old");
  LockedFile file = LockedFile::Open(path);
  file.Replace("new content");
  EXPECT_EQ(ReadWholeFile(path), "new content");
  EXPECT_EQ(file.Size(), 11u);
  // Bytes 4 to 10 of the 11, so the read ends exactly at the new end of the file.
  EXPECT_EQ(file.ReadAt(4, 7), "content");
  // The lock has to cover the file now found under the path, not just the one opened before the
  // save.
  EXPECT_EQ(KindOf([&] { LockedFile::Open(path); }), ErrorKind::kIo);
  EXPECT_EQ(FilesIn(dir), 1u);
}

TEST(LockedFile, FailedReplaceLeavesTheOldFileAndNoTemporary) {
  struct Failure {
    size_t bytesBeforeFailure;
    bool failSync;
  };
  // The sink fails at the first byte, after three bytes, or only at the sync once the whole text
  // is written. All three must end in the same state.
  for (const Failure failure : {Failure{0, false}, Failure{3, false}, Failure{test::FailingSink::kNever, true}}) {
    test::TempDir dir;
    const auto path = dir.Write("set.nts", "the old set");
    LockedFile file = LockedFile::Open(path);
    test::FailingSink sink(failure.bytesBeforeFailure, failure.failSync);
    EXPECT_EQ(KindOf([&] { file.Replace("a much longer new set", sink); }), ErrorKind::kIo);
    EXPECT_EQ(ReadWholeFile(path), "the old set");
    EXPECT_EQ(FilesIn(dir), 1u);
    // The object still holds the old file, lock included.
    EXPECT_EQ(file.ReadAt(0, 3), "the");
    EXPECT_EQ(KindOf([&] { LockedFile::Open(path); }), ErrorKind::kIo);
  }
}

TEST(LockedFile, CreateDoesNotReplaceAFileOpenElsewhere) {
  test::TempDir dir;
  const auto path = dir.Write("set.nts", "in use");
  LockedFile user = LockedFile::Open(path);
  EXPECT_EQ(KindOf([&] { LockedFile::Create(path, "other"); }), ErrorKind::kIo);
  EXPECT_EQ(ReadWholeFile(path), "in use");
  // Create succeeds only after the other holder lets go; the object it returns then holds the lock
  // itself, as the last check shows.
  user.Close();
  LockedFile created = LockedFile::Create(path, "other");
  EXPECT_EQ(ReadWholeFile(path), "other");
  EXPECT_EQ(KindOf([&] { LockedFile::Open(path); }), ErrorKind::kIo);
}

TEST(LockedFile, ReplaceKeepsPermissionsAndReplacesTheTargetOfALink) {
  namespace fs = std::filesystem;
  test::TempDir dir;
  fs::create_directory(dir / "sets");
  const auto target = dir.Write("sets/real.nts", "old");
  // Set after writing, because a newly written file gets default permissions. A replacement that
  // did not copy the mode would show up below.
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const auto link = dir / "link.nts";
  // The link text is relative, so it must be resolved from the directory of the link and not from
  // the working directory.
  fs::create_symlink(fs::path("sets") / "real.nts", link);
  LockedFile file = LockedFile::Open(link);
  file.Replace("new");
  // A rename onto the link's own name would turn it into a regular file and leave "old" in the
  // target.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadWholeFile(target), "new");
  EXPECT_EQ(fs::status(target).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // The lock is on the new file, whichever name opens it.
  EXPECT_EQ(KindOf([&] { LockedFile::Open(target); }), ErrorKind::kIo);
}

TEST(LockedFile, ReadersShareTheFileAndKeepWritersOut) {
  test::TempDir dir;
  const auto path = dir.Write("henry.dat", "commentary");
  {
    LockedFile first = LockedFile::OpenForReading(path);
    LockedFile second = LockedFile::OpenForReading(path);
    EXPECT_EQ(second.ReadAt(0, 5), "comme");
    // Asked while both readers are open: they admit each other but not a writer.
    EXPECT_EQ(KindOf([&] { LockedFile::Open(path); }), ErrorKind::kIo);
  }
}

// A reader is never kept out by a writer: it reads the image the file had
// when it opened, whole, whatever the writer saves meanwhile.
TEST(LockedFile, AReaderOfAFileAWriterHoldsReadsItsLastImage) {
  test::TempDir dir;
  const auto path = dir.Write("mine.nts", "first image");
  LockedFile writer = LockedFile::Open(path);
  LockedFile reader = LockedFile::OpenForReading(path);
  writer.Replace("second image, longer");
  // The reader was opened before the save, so it keeps its 11 bytes although the path now leads to
  // 20. A reader opened afterwards gets the new text.
  EXPECT_EQ(reader.ReadAt(0, 11), "first image");
  EXPECT_EQ(reader.Size(), 11u);
  EXPECT_EQ(LockedFile::OpenForReading(path).ReadAt(0, 12), "second image");
  EXPECT_EQ(KindOf([&] { LockedFile::Open(path); }), ErrorKind::kIo);
}

TEST(LockedFile, ReadPastTheEndIsCorruption) {
  test::TempDir dir;
  LockedFile file = LockedFile::Open(dir.Write("short.nts", "12345"));
  // Five bytes from offset 3 would need bytes 3 to 7, but the file ends after byte 4; the two
  // bytes that exist are not returned as a short read.
  EXPECT_EQ(KindOf([&] { file.ReadAt(3, 5); }), ErrorKind::kCorruption);
}

}  // namespace
}  // namespace vbl
