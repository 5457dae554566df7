/*
 * Checks the file helpers on real temporary directories: listing by extension, reading a whole
 * file or only its start, and storing little-endian numbers in a string. The two readers report
 * failure differently: ReadWholeFile throws a VblError with a kind, while ReadFileStart returns an
 * errno value, 0 for success.
 */
#include "core/base/files.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "core/base/error.h"
#include "support/tempdir.h"

namespace vbl {
namespace {

TEST(Files, ListsByExtensionIgnoringCaseInNameOrder) {
  test::TempDir dir;
  dir.Write("b.map", "");
  dir.Write("A.MAP", "");
  dir.Write("c.dat", "");
  // A name that is nothing but ".map" has no extension by std::filesystem's rules, and the folder
  // d.map is no file, so neither is listed.
  dir.Write(".map", "");
  std::filesystem::create_directory(dir / "d.map");
  EXPECT_EQ(ListFilesWithExtension(dir.Path(), ".map"),
            (std::vector<std::string>{"A.MAP", "b.map"}));
}

// Every change to a directory, and to a link's target, shows in the next
// listing.
TEST(Files, ListingsFollowEveryChange) {
  test::TempDir plain, linked, elsewhere;
  plain.Write("a.map", "");
  // The link dangles until its target is written below, and a dangling link is not listed.
  std::filesystem::create_symlink(elsewhere / "target.map", linked / "l.map");
  EXPECT_EQ(ListFilesWithExtension(plain.Path(), ".map"), std::vector<std::string>{"a.map"});
  // Listed again with nothing changed, so that the write that follows must show even after a
  // repeated answer.
  EXPECT_EQ(ListFilesWithExtension(plain.Path(), ".map"), std::vector<std::string>{"a.map"});
  plain.Write("b.map", "");
  EXPECT_EQ(ListFilesWithExtension(plain.Path(), ".map"), (std::vector<std::string>{"a.map", "b.map"}));
  std::filesystem::remove(plain / "a.map");
  EXPECT_EQ(ListFilesWithExtension(plain.Path(), ".map"), std::vector<std::string>{"b.map"});

  EXPECT_TRUE(ListFilesWithExtension(linked.Path(), ".map").empty());
  elsewhere.Write("target.map", "");
  // Writing the target changed nothing in `linked` itself, so that folder's modification time
  // could not have revealed it.
  EXPECT_EQ(ListFilesWithExtension(linked.Path(), ".map"), std::vector<std::string>{"l.map"});
}

TEST(Files, MissingFileIsNotFound) {
  test::TempDir dir;
  try {
    ReadWholeFile(dir / "none.dat");
    FAIL();
  } catch (const VblError& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::kNotFound);
    EXPECT_NE(std::string(e.what()).find("none.dat"), std::string::npos);
  }
  // A path through a file names no file either.
  dir.Write("plain", "x");
  try {
    // The system reports this as ENOTDIR rather than ENOENT, yet callers must see the same kind as
    // for a missing file.
    ReadWholeFile(dir / "plain" / "none.dat");
    FAIL();
  } catch (const VblError& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::kNotFound) << e.what();
  }
}

TEST(Files, FileStartIsReadWithTheFileSize) {
  test::TempDir dir;
  dir.Write("short.dat", "abc");
  dir.Write("long.dat", std::string(1000, 'x'));
  std::filesystem::create_directory(dir / "folder.dat");
  std::string bytes;
  uint64_t size = 0;
  EXPECT_EQ(ReadFileStart(dir / "short.dat", 364, bytes, size), 0);
  EXPECT_EQ(bytes, "abc");
  EXPECT_EQ(size, 3u);
  EXPECT_EQ(ReadFileStart(dir / "long.dat", 364, bytes, size), 0);
  // The text is cut at the 364 bytes asked for, while `size` still gives the full 1000.
  EXPECT_EQ(bytes, std::string(364, 'x'));
  EXPECT_EQ(size, 1000u);
  EXPECT_EQ(ReadFileStart(dir / "none.dat", 364, bytes, size), ENOENT);
  EXPECT_EQ(ReadFileStart(dir / "folder.dat", 364, bytes, size), EISDIR);
}

TEST(Files, DirectoryIsAnIoErrorNotACrash) {
  test::TempDir dir;
  std::filesystem::create_directory(dir / "verses0.map");
  try {
    ReadWholeFile(dir / "verses0.map");
    FAIL();
  } catch (const VblError& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::kIo);
  }
}

TEST(Files, LittleEndianRoundTrip) {
  std::string bytes;
  AppendLE32(bytes, -2);
  AppendLE16(bytes, 0xBEEF);
  EXPECT_EQ(ReadLE32(bytes, 0), -2);
  // The 32-bit number takes offsets 0 to 3, so the 16-bit one starts at 4.
  EXPECT_EQ(ReadLE16(bytes, 4), 0xBEEF);
  WriteLE32(bytes, 0, 364);
  // 364 is 0x16C, stored as 6C 01 00 00. The length is passed because the zero bytes would
  // otherwise end the literal after two.
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x6c\x01\x00\x00", 4));
}

}  // namespace
}  // namespace vbl
