// Hostile files: each one claims more than its kind can hold (sizes and
// counts far beyond any real data, made as sparse files) and must be refused
// with its name, without reading or allocating what it claims. Each case
// runs in a forked child with a bound on the address space it may add and a
// time limit, so a reader that believes a size fails the case instead of
// taking the machine's memory.
#include <gtest/gtest.h>

#include <fcntl.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <new>

#include "core/app/dataloader.h"
#include "core/base/files.h"
#include "core/desktop/desktopfile.h"
#include "core/lang/languagefile.h"
#include "core/lang/messagetable.h"
#include "core/library/librarybook.h"
#include "support/boundedrun.h"
#include "support/fixturewriter.h"
#include "support/tempdir.h"

namespace vbl {
namespace {

constexpr uint64_t kGiB = uint64_t(1) << 30;

// A data directory that loads cleanly: map 0 of 9 verses, map 1 of 10, an
// English language file and a version on map 0.
void WriteGoodDataDirectory(const test::TempDir& dir) {
  dir.Write("verses0.map", test::MapBytes({{3, 2}, {4}}));
  dir.Write("verses1.map", test::MapBytes({{4, 2}, {4}}));
  LanguageFile english;
  english.name = "English";
  english.shortNames = {"Gen", "Exo"};
  english.fullNames = {"Genesis", "Exodus"};
  english.messages = EnglishMessages();
  dir.Write("english.lng", LanguageFileBytes(english));
  test::VersionFixture good = test::IndexedVersion({"a", "b", "c", "d", "e", "f", "g", "h", "i"});
  good.abbreviation = "GOOD";
  good.title = "Good Version";
  dir.Write("good.dat", test::VersionBytes(good));
}

// Writes `head` and makes the file `size` bytes long without writing the rest.
void WriteSparse(const std::filesystem::path& path, std::string_view head, uint64_t size) {
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(head.data(), std::streamsize(head.size()));
  }
  std::filesystem::resize_file(path, size);
}

// A version header whose sections 1..5 start at `starts`.
std::string VersionHeader(std::array<int32_t, 5> starts, int32_t firstVerse = 0) {
  ModuleHeader head;
  head.kindTag = "bible";
  head.abbreviation = "BAD";
  head.title = "Bad Version";
  head.sectionStarts = starts;
  head.firstVerseNumber = firstVerse;
  return SerializeModuleHeader(head);
}

// A version of `verses` verses from `firstVerse` on, on map 0 (9 verses).
std::string VersionFrom(int32_t firstVerse, int verses, const std::string& title) {
  std::vector<std::string> texts;
  for (int i = 0; i < verses; ++i) texts.push_back("v" + std::to_string(i));
  test::VersionFixture fixture = test::IndexedVersion(texts);
  fixture.abbreviation = "BAD";
  fixture.title = title;
  fixture.firstVerseNumber = firstVerse;
  return test::VersionBytes(fixture);
}

// Loads the data directory and reports what was dropped, one line each, or
// the error that stopped the loading.
std::string LoadAndReport(const std::filesystem::path& dir) {
  ProgramData data;
  std::string report;
  try {
    LoadDataDirectory(data, dir);
  } catch (const std::exception& e) {
    return std::string("stopped: ") + e.what() + "\n";
  }
  for (const VblError& e : data.droppedFiles) report += std::string(e.what()) + "\n";
  return report;
}

std::string Attempt(const std::function<void()>& open) {
  try {
    open();
  } catch (const std::exception& e) {
    return std::string("refused: ") + e.what() + "\n";
  }
  return "accepted\n";
}

struct HostileCase {
  const char* what;
  const char* refusedFile;  // the name the report must give
  std::function<void(const test::TempDir&)> make;
  // Opens what the case concerns; by default the whole data directory.
  std::function<std::string(const test::TempDir&)> open;
};

std::vector<HostileCase> HostileCases() {
  const auto loadDirectory = [](const test::TempDir& dir) { return LoadAndReport(dir.Path()); };
  return {
      {"verse map of 3 GB", "verses1.map",
       [](const test::TempDir& dir) { WriteSparse(dir / "verses1.map", "\x01\x01\x01", 3 * kGiB); },
       loadDirectory},
      {"version of 500 million verses", "huge.dat",
       [](const test::TempDir& dir) {
         WriteSparse(dir / "huge.dat", VersionHeader({364, 364, 364, 364, int32_t(2 * kGiB - 1024)}),
                     2 * kGiB);
       },
       loadDirectory},
      {"version whose word list claims a million words per byte", "words.dat",
       [](const test::TempDir& dir) {
         WriteSparse(dir / "words.dat", VersionHeader({364, 365, 366, 1200000366, 1200000366}),
                     1200000400);
       },
       loadDirectory},
      {"version starting at verse 2147483647", "top.dat",
       [](const test::TempDir& dir) { dir.Write("top.dat", VersionFrom(2147483647, 2, "Top")); }, loadDirectory},
      {"version starting at verse -2147483648", "bottom.dat",
       [](const test::TempDir& dir) { dir.Write("bottom.dat", VersionFrom(-2147483647 - 1, 2, "Bottom")); },
       loadDirectory},
      {"version running past the end of its map", "past.dat",
       [](const test::TempDir& dir) { dir.Write("past.dat", VersionFrom(5, 9, "Past")); }, loadDirectory},
      {"language file of 3 GB", "huge.lng",
       [](const test::TempDir& dir) {
         std::string head(kLanguageHeaderSize, '\0');
         head[0] = 4;
         head.replace(1, 4, "Huge");
         for (size_t field : {24, 28, 32}) WriteLE32(head, field, int32_t(kLanguageHeaderSize));
         WriteSparse(dir / "huge.lng", head, 3 * kGiB);
       },
       loadDirectory},
      {"recognition list of 1 GB", "huge.rcg",
       [](const test::TempDir& dir) { WriteSparse(dir / "huge.rcg", "Gen", kGiB); }, loadDirectory},
      {"settings file of 1 GB", "verbalum.ini",
       [](const test::TempDir& dir) { WriteSparse(dir / "verbalum.ini", "[Main]\r\nWidth=1\r\n", kGiB); },
       loadDirectory},
      {"dictionary of 1.8 GB of topics", "huge-dict.dat",
       [](const test::TempDir& dir) {
         ModuleHeader head;
         head.kindTag = "dict";
         head.sectionStarts = {364, int32_t(1800000000), int32_t(1800000000), int32_t(1800000000),
                               int32_t(1800000000)};
         WriteSparse(dir / "huge-dict.dat", SerializeModuleHeader(head), 1800000100);
       },
       [](const test::TempDir& dir) {
         return Attempt([&] {
           ModuleHeader head;
           head.sectionStarts = {364, int32_t(1800000000), int32_t(1800000000), 0, 0};
           LibraryBook book(dir / "huge-dict.dat", head);
         });
       }},
      {"desktop file of 2 GB", "verbalum.dsk",
       [](const test::TempDir& dir) { WriteSparse(dir / "verbalum.dsk", "", 2 * kGiB); },
       [](const test::TempDir& dir) { return Attempt([&] { DesktopFile file(dir / "verbalum.dsk"); }); }},
  };
}

TEST(HostileFiles, EachIsRefusedWithItsNameWithinBoundedMemoryAndTime) {
  for (const HostileCase& c : HostileCases()) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    WriteGoodDataDirectory(dir);
    c.make(dir);
    const test::BoundedResult result = test::RunBounded([&] { return c.open(dir); });
    EXPECT_TRUE(result.finished) << result.report;
    EXPECT_NE(result.report.find(c.refusedFile), std::string::npos) << result.report;
    EXPECT_EQ(result.report.find("stopped:"), std::string::npos) << result.report;
    EXPECT_EQ(result.report.find("escaped:"), std::string::npos) << result.report;
  }
}

TEST(HostileFiles, TheGoodVersionStillLoadsBesideThem) {
  test::TempDir dir;
  WriteGoodDataDirectory(dir);
  dir.Write("top.dat", VersionFrom(2147483647, 2, "Top"));
  dir.Write("past.dat", VersionFrom(5, 9, "Past"));
  ProgramData data;
  LoadDataDirectory(data, dir.Path());
  ASSERT_EQ(data.versions.size(), 1u);
  EXPECT_EQ(data.versions[0]->Abbreviation(), "GOOD");
  EXPECT_EQ(data.droppedFiles.size(), 2u);
}

TEST(DataLoader, OutOfMemoryWhileLoadingOneVersionDropsOnlyThatOne) {
  test::TempDir dir;
  WriteGoodDataDirectory(dir);
  test::VersionFixture other = test::IndexedVersion({"x"});
  other.abbreviation = "OTH";
  other.title = "Other Version";
  dir.Write("other.dat", test::VersionBytes(other));
  ProgramData data;
  DataLoadHooks hooks;
  const BibleVersion* loading = nullptr;
  hooks.beginVersion = [&](const BibleVersion& version) { loading = &version; };
  hooks.step = [&] {
    if (loading->Abbreviation() == "OTH") throw std::bad_alloc();
  };
  LoadDataDirectory(data, dir.Path(), hooks);
  ASSERT_EQ(data.versions.size(), 1u);
  EXPECT_EQ(data.versions[0]->Abbreviation(), "GOOD");
  ASSERT_EQ(data.droppedFiles.size(), 1u);
  EXPECT_EQ(std::filesystem::path(data.droppedFiles[0].File()).filename(), "other.dat");
  EXPECT_NE(std::string(data.droppedFiles[0].what()).find("out of memory"), std::string::npos);
}

}  // namespace
}  // namespace vbl
