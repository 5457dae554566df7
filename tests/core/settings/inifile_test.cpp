/*
 * Checks a settings file reader and writer against real files in a temporary directory, mostly by
 * comparing the whole file after a write. Reads fall back to the caller's default when the file,
 * section or key is not there or the file can't be used, while writes throw a VblError and leave
 * the file as it was. Several tests change the file behind the IniFile object's back, to fix when
 * kept content may be used and when the file must be looked at again. The others cover name
 * matching, value parsing, preserved text, and file permissions and links.
 */
#include "core/settings/inifile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "core/base/codepage.h"
#include "core/base/error.h"
#include "core/base/files.h"
#include "support/tempdir.h"

namespace vbl {
namespace {

namespace fs = std::filesystem;

// Sorted because a directory iterator gives no fixed order. Comparing the full list shows that a
// write, successful or refused, leaves no helper file beside the settings file.
std::vector<std::string> FileNames(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// The reason names the file and says why the system refused it.
void ExpectUnableToWrite(IniFile& ini, const fs::path& path, const std::string& why) {
  try {
    ini.WriteString("Options", "Language", "English");
    // FAIL returns from this helper only, so the calling test still goes on to its own checks of
    // the file.
    FAIL() << "write succeeded";
  } catch (const VblError& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::kIo);
    EXPECT_EQ(e.Reason(), "Unable to write to " + path.string() + ": " + why);
  }
}

TEST(IniFile, MissingFileReadsDefaultsAndFirstWriteCreatesIt) {
  test::TempDir dir;
  IniFile ini(dir / "verbalum.ini");
  EXPECT_EQ(ini.ReadString("Options", "Language", "English"), "English");
  EXPECT_EQ(ini.ReadInteger("Bible font settings", "Size", 12), 12);
  EXPECT_TRUE(ini.ReadBool("Options", "Smart tiling", true));
  EXPECT_FALSE(fs::exists(dir / "verbalum.ini"));

  ini.WriteInteger("Bible font settings", "Size", 14);
  ini.WriteBool("Bible font settings", "Bold", true);
  // A new file gets CR LF line ends, and the second write finds the section the first one made
  // instead of adding another.
  EXPECT_EQ(ReadWholeFile(dir / "verbalum.ini"),
            "[Bible font settings]\r\nSize=14\r\nBold=1\r\n");
  EXPECT_EQ(FileNames(dir.Path()), std::vector<std::string>{"verbalum.ini"});
}

// A batch of reads looks at the file once: another program's change shows
// after the batch, this program's own write at once. Outside a batch every
// read sees the file as it is.
TEST(IniFile, ABatchOfReadsTakesTheFileAsItsFirstReadFoundIt) {
  test::TempDir dir;
  const fs::path path = dir.Write("verbalum.ini", "[Options]\r\nLanguage=English\r\n");
  IniFile ini(path);
  {
    // The batch lasts as long as this object, so the inner braces decide where it ends.
    const IniFile::ReadBatch batch(ini);
    EXPECT_EQ(ini.ReadString("Options", "Language", ""), "English");
    test::TempDir::WriteFile(path, "[Options]\r\nLanguage=Deutsch\r\nSmart tiling=0\r\n");
    EXPECT_EQ(ini.ReadString("Options", "Language", ""), "English");
    // The file on disk already says 0, but the batch's content has no such key, so the default
    // true comes back.
    EXPECT_TRUE(ini.ReadBool("Options", "Smart tiling", true));
    ini.WriteInteger("Options", "Tiling method", 2);  // rewrites what the file now holds
    // The write starts from the file on disk, not from the batch's older content; otherwise it
    // would put English back and lose the other program's change. The batch then continues with
    // what was written.
    EXPECT_EQ(ini.ReadString("Options", "Language", ""), "Deutsch");
    EXPECT_EQ(ini.ReadInteger("Options", "Tiling method", 0), 2);
    test::TempDir::WriteFile(path, "[Options]\r\nLanguage=Espanol\r\n");
    EXPECT_EQ(ini.ReadString("Options", "Language", ""), "Deutsch");
  }
  EXPECT_EQ(ini.ReadString("Options", "Language", ""), "Espanol");
  test::TempDir::WriteFile(path, "[Options]\r\nLanguage=English\r\n");
  EXPECT_EQ(ini.ReadString("Options", "Language", ""), "English");
}

TEST(IniFile, SectionsAndKeysIgnoreCase) {
  test::TempDir dir;
  const fs::path path = dir.Write("verbalum.ini", "[bible FONT settings]\r\nsIZE=14\r\n");
  IniFile ini(path);
  EXPECT_EQ(ini.ReadInteger("Bible font settings", "Size", 12), 14);

  // The write must find the existing section and key despite the different case, and it keeps
  // their spelling. A second section or key would be hidden behind the first when read.
  ini.WriteInteger("BIBLE font Settings", "size", 16);
  EXPECT_EQ(ReadWholeFile(path), "[bible FONT settings]\r\nsIZE=16\r\n");
}

TEST(IniFile, CodePageFoldsEightBitNames) {
  test::TempDir dir;
  // "ÄB" and "äb" in code page 1252.
  const fs::path path = dir.Write("verbalum.ini", "[Load]\r\n\xC4" "B=0\r\n");
  IniFile ini(path);
  // The literal is split because b is a hex digit and would otherwise be read as part of the
  // escape before it.
  EXPECT_TRUE(ini.ReadBool("Load", "\xE4" "b", true));  // ASCII folding: another key
  // With this table \xC4 and \xE4 fold to the same byte, so the key is now found and its 0 reads
  // as false. The default is true in both reads, which tells found from not found.
  ini.SetLowerTable(CodePage(1252).LowerTable());
  EXPECT_FALSE(ini.ReadBool("Load", "\xE4" "b", true));
}

TEST(IniFile, WritesKeepEverythingElse) {
  test::TempDir dir;
  // LF line ends, a comment, an unknown section and key, a line without "=",
  // blank lines and no line end at the very end.
  const std::string original =
      "; kept\n"
      "[Options]\n"
      "Smart tiling = 1\n"
      "Unknown key=x\n"
      "no equals sign here\n"
      "\n"
      "; about the next section\n"
      "[Other]\n"
      "a=b";
  const fs::path path = dir.Write("verbalum.ini", original);
  IniFile ini(path);

  // Only a line that is written to changes its form: the blanks around this key's equals sign go,
  // while the other lines stay byte for byte.
  ini.WriteBool("Options", "Smart tiling", false);
  // A new key goes after the last key line of its section, here after "Unknown key=x" and before
  // the line without an equals sign, and takes the file's LF line end.
  ini.WriteString("Options", "Language", "Deutsch");
  // The last line has no line end, so it must get one first; without it the result would be
  // "a=bc=d".
  ini.WriteString("Other", "c", "d");
  // A section that isn't there yet is appended at the end of the file.
  ini.WriteInteger("Bookmarks", "0", 31101);
  EXPECT_EQ(ReadWholeFile(path),
            "; kept\n"
            "[Options]\n"
            "Smart tiling=0\n"
            "Unknown key=x\n"
            "Language=Deutsch\n"
            "no equals sign here\n"
            "\n"
            "; about the next section\n"
            "[Other]\n"
            "a=b\n"
            "c=d\n"
            "[Bookmarks]\n"
            "0=31101\n");
}

TEST(IniFile, ReadsTrimmedValuesFromFirstSectionAndKey) {
  test::TempDir dir;
  const fs::path path = dir.Write("verbalum.ini",
                                  "Name=before any section\r\n"
                                  "  [ Main ]  \r\n"
                                  "\tWidth\t=  800  \r\n"
                                  "Width=900\r\n"
                                  "Empty=\r\n"
                                  "[Main]\r\n"
                                  "Height=600\r\n");
  IniFile ini(path);
  // The first Width wins over the later 900, and blanks and tabs around section name, key and
  // value don't count.
  EXPECT_EQ(ini.ReadInteger("Main", "Width", 640), 800);
  // A key with an empty value exists, so the string read gives the empty text and not the default.
  // The integer read finds no number in it and does use its default.
  EXPECT_EQ(ini.ReadString("Main", "Empty", "default"), "");
  EXPECT_EQ(ini.ReadInteger("Main", "Empty", 5), 5);
  // Only the first [Main] counts, as with the Windows functions.
  EXPECT_EQ(ini.ReadInteger("Main", "Height", 452), 452);
  // A key above the first section header belongs to no section, so Main doesn't have it.
  EXPECT_EQ(ini.ReadString("Main", "Name", "none"), "none");

  // The write changes the same line a read would find. Changing the second Width instead would
  // leave reads at 800.
  ini.WriteInteger("Main", "Width", 1024);
  EXPECT_EQ(ini.ReadInteger("Main", "Width", 640), 1024);
  EXPECT_NE(ReadWholeFile(path).find("Width=1024\r\nWidth=900\r\n"), std::string::npos);
}

TEST(IniFile, ReadsSeeTheFileAsItIsNow) {
  test::TempDir dir;
  const fs::path path = dir.Write("verbalum.ini", "[Options]\r\nLanguage=English\r\n");
  IniFile ini(path);
  EXPECT_EQ(ini.ReadString("Options", "Language", ""), "English");
  dir.Write("verbalum.ini", "[Options]\r\nLanguage=Espanol\r\n");
  EXPECT_EQ(ini.ReadString("Options", "Language", ""), "Espanol");
}

// The content is kept between reads: an in-place rewrite of the same size
// (same inode) of a file last changed long ago must still be seen.
TEST(IniFile, KeptContentSeesASameSizeRewriteOfAnOldFile) {
  test::TempDir dir;
  const fs::path path = dir.Write("verbalum.ini", "[Options]\r\nLanguage=Englis\r\n");
  // Sets access and modification time an hour back, so the content looks long settled when it is
  // first read. Both values below have six letters, so the rewrite leaves the size equal and only
  // the file's times tell the two contents apart.
  const timespec hourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), hourAgo, 0), 0);
  IniFile ini(path);
  EXPECT_EQ(ini.ReadString("Options", "Language", ""), "Englis");
  EXPECT_EQ(ini.ReadString("Options", "Missing", "default"), "default");
  dir.Write("verbalum.ini", "[Options]\r\nLanguage=Espano\r\n");
  EXPECT_EQ(ini.ReadString("Options", "Language", ""), "Espano");
}

TEST(IniFile, FileTooLargeForSettingsReadsAsDefaultsAndIsNotRewritten) {
  test::TempDir dir;
  const fs::path path = dir.Write("verbalum.ini", "[Options]\r\nLanguage=English\r\n");
  // Growing the file by resizing leaves the valid setting at its start and puts it one byte over
  // the limit. Reading "none" thus shows that the file is refused as a whole, not read up to the
  // limit.
  fs::resize_file(path, IniFile::kMaxFileSize + 1);
  IniFile ini(path);
  EXPECT_EQ(ini.ReadString("Options", "Language", "none"), "none");
  const std::optional<VblError> problem = ini.ReadProblem();
  ASSERT_TRUE(problem.has_value());
  EXPECT_EQ(problem->File(), path.string());
  // The write has to fail for the same reason the read gave. Had it treated the unreadable file as
  // empty, it would have replaced all settings with one key.
  ExpectUnableToWrite(ini, path, problem->Reason());
  EXPECT_EQ(fs::file_size(path), IniFile::kMaxFileSize + 1);
}

TEST(IniFile, ValuesReadAsAtMost1023Bytes) {
  test::TempDir dir;
  IniFile ini(dir / "verbalum.ini");
  const std::string longValue(1500, 'v');
  ini.WriteString("Notes", "Path", longValue);
  EXPECT_EQ(ini.ReadString("Notes", "Path", ""), longValue.substr(0, 1023));
  // The limit is inclusive: a value of exactly 1023 bytes comes back whole, while the 1500 bytes
  // above were cut.
  ini.WriteString("Notes", "Path", std::string(1023, 'w'));
  EXPECT_EQ(ini.ReadString("Notes", "Path", ""), std::string(1023, 'w'));
}

TEST(IniFile, ValueStopsAtLineBreakSoNoKeyCanBeSmuggledIn) {
  test::TempDir dir;
  IniFile ini(dir / "verbalum.ini");
  ini.WriteString("Options", "Language", "English\r\nSmart tiling=0");
  EXPECT_EQ(ini.ReadString("Options", "Language", ""), "English");
  // The default is true, so this would read false if the text after the line break had become a
  // line of its own.
  EXPECT_TRUE(ini.ReadBool("Options", "Smart tiling", true));
}

TEST(IniFile, RejectsNamesThatCannotBeReadBack) {
  test::TempDir dir;
  IniFile ini(dir / "verbalum.ini");
  // Each name would break the line format: a bracket ends the section name early, an equals sign
  // ends the key, a leading [ or ; turns the line into a header or comment, and a line break
  // splits it. A name of blanks is trimmed to nothing.
  const std::pair<std::string, std::string> cases[] = {
      {"", "Key"},       {"  ", "Key"},       {"Se]ct", "Key"}, {"Sec\ntion", "Key"},
      {"Load", ""},      {"Load", "a=b"},     {"Load", "[x"},   {"Load", ";x"},
      {"Load", "a\rb"},
  };
  for (const auto& [section, key] : cases) {
    try {
      ini.WriteBool(section, key, true);
      // ADD_FAILURE lets the loop go on, so one accepted name doesn't hide the others.
      ADD_FAILURE() << "[" << section << "] " << key;
    } catch (const VblError& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::kInvalidArgument) << section << " " << key;
    }
  }
  // The names are refused before anything is written, so not even an empty file appears.
  EXPECT_FALSE(fs::exists(dir / "verbalum.ini"));
}

TEST(IniFile, IntegersAndBooleans) {
  struct Case {
    const char* text;
    int32_t expected;  // with default 77
  };
  // The whole text must be a number, so "12pt" gives the default and not 12. Hex digits are taken
  // as a 32-bit pattern: 0xFFFFFFFF is -1, while 0x100000000 needs 33 bits and falls back. Decimal
  // numbers must fit the signed range, so 2147483648, one past the maximum, falls back too.
  const Case cases[] = {
      {"16", 16},         {"0x10", 16},       {"0X1f", 31},    {"0x", 77},
      {"0xFFFFFFFF", -1}, {"0x100000000", 77}, {"0xG", 77},    {"-5", -5},
      {"+5", 5},          {"007", 7},          {"12pt", 77},   {"", 77},
      {"-", 77},          {"abc", 77},         {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<int32_t>::min()},    {"2147483648", 77},
      {"1 2", 77},
  };
  test::TempDir dir;
  IniFile ini(dir / "verbalum.ini");
  for (const Case& c : cases) {
    ini.WriteString("S", "K", c.text);
    EXPECT_EQ(ini.ReadInteger("S", "K", 77), c.expected) << '"' << c.text << '"';
  }

  // Any number other than zero is true, negative ones included, and zero may be written in hex.
  const std::pair<const char*, bool> bools[] = {
      {"0", false}, {"1", true}, {"2", true}, {"-1", true}, {"0x0", false}, {"yes", true},
  };
  for (const auto& [text, expected] : bools) {
    ini.WriteString("S", "B", text);
    EXPECT_EQ(ini.ReadBool("S", "B", true), expected) << text;
  }
  ini.WriteBool("S", "B", true);
  EXPECT_EQ(ini.ReadString("S", "B", ""), "1");
  ini.WriteBool("S", "B", false);
  EXPECT_EQ(ini.ReadString("S", "B", ""), "0");
}

TEST(IniFile, UnwritableFileGivesUnableToWrite) {
  test::TempDir dir;
  // The file's directory is a regular file: nothing can be created there.
  const fs::path blocker = dir.Write("notadir", "");
  const fs::path path = blocker / "verbalum.ini";
  IniFile ini(path);
  ExpectUnableToWrite(ini, path, "Not a directory");
}

TEST(IniFile, UnreadableFileIsNeitherReadNorReplaced) {
  test::TempDir dir;
  const fs::path path = dir / "verbalum.ini";
  // A directory in the file's place makes reading fail for a reason other than absence. The file
  // put inside it shows afterwards that the directory was not removed or swapped.
  fs::create_directory(path);
  fs::path inside = dir.Write("verbalum.ini/keep", "x");
  IniFile ini(path);
  EXPECT_EQ(ini.ReadString("Options", "Language", "English"), "English");
  ExpectUnableToWrite(ini, path, "is a directory, not a file");
  EXPECT_TRUE(fs::exists(inside));
  EXPECT_EQ(FileNames(dir.Path()), std::vector<std::string>{"verbalum.ini"});
}

TEST(IniFile, ReadOnlyFileStaysUntouched) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
  test::TempDir dir;
  const fs::path path = dir.Write("verbalum.ini", "[Options]\r\nLanguage=Deutsch\r\n");
  // Only the file is read-only; its directory can still be written to. The system would therefore
  // allow a new file to be renamed over it, so the refusal has to come from the file's own
  // permissions.
  fs::permissions(path, fs::perms::owner_read);
  IniFile ini(path);
  ExpectUnableToWrite(ini, path, "Permission denied");
  EXPECT_EQ(ReadWholeFile(path), "[Options]\r\nLanguage=Deutsch\r\n");
}

TEST(IniFile, ReplacingKeepsPermissionsAndSymbolicLinks) {
  test::TempDir dir;
  const fs::path real = dir.Write("real.ini", "[Options]\r\n");
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // The relative target is resolved from the link's own directory, not from the working directory.
  fs::create_symlink("real.ini", dir / "verbalum.ini");
  IniFile ini(dir / "verbalum.ini");

  ini.WriteString("Options", "Language", "English");
  // Renaming a new file onto the link's path would replace the link itself and leave real.ini
  // unchanged, so the write must go to the file it points to.
  EXPECT_TRUE(fs::is_symlink(dir / "verbalum.ini"));
  EXPECT_EQ(ReadWholeFile(real), "[Options]\r\nLanguage=English\r\n");
  // Mode 0640 differs from what a newly created file commonly gets, so a replacement that doesn't
  // copy the old permissions would show here.
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(FileNames(dir.Path()), (std::vector<std::string>{"real.ini", "verbalum.ini"}));
}

}  // namespace
}  // namespace vbl
