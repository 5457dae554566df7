// The SWORD import through its bounded workers, on damaged copies of Debian's
// modules made here: each is refused by name in one line while the good
// module beside it imports, by ImportSwordModules and by `vbl import sword`,
// nothing half-written stays, and a worker killed at any moment leaves no
// damaged module and, after the next import, no temporary.
#include "sword/swordimportprocess.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

#include "core/base/error.h"
#include "core/base/files.h"
#include "core/library/librarybook.h"
#include "core/modules/moduleheader.h"
#include "support/tempdir.h"

namespace vbl {
namespace {

namespace fs = std::filesystem;

const fs::path kDataDir = VBL_BUNDLED_DATA_DIR;
const fs::path kSystemSword = VBL_SYSTEM_SWORD;
const fs::path kKjv = kSystemSword / "modules/texts/ztext/engKJV2006eb";
const fs::path kNave = kSystemSword / "modules/lexdict/zld/nave";

// The folder of the running test program, where the tests expect to find vbl and vbl-import-sword
// too.
fs::path ProgramFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

// Overwrites a file with noise of the same length, so its size alone gives nothing away. The fixed
// seed makes the noise the same in each run, which the expected refusals in kDamages depend on.
void Scramble(const fs::path& file, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size_t(fs::file_size(file)), '\0');
  for (char& c : bytes) c = char(random());
  test::TempDir::WriteFile(file, bytes);
}

// Every 32-bit size of the (offset, size) records of `index` made huge.
void HugeSizes(const fs::path& index) {
  std::string bytes = ReadWholeFile(index);
  // A record is 8 bytes and its size is the second half, so the loop starts at 4 and steps by 8.
  // Read as little-endian the new size is 0x7FFFFFF0, which stays positive in a signed 32-bit
  // number.
  for (size_t at = 4; at + 4 <= bytes.size(); at += 8) bytes.replace(at, 4, "\xf0\xff\xff\x7f", 4);
  test::TempDir::WriteFile(index, bytes);
}

// One way to spoil a module, either in its data files through `spoil` or in its .conf through
// `confExtra`, with the words its refusal must contain.
struct Damage {
  const char* module;
  const char* source;  // "kjv" or "nave"
  void (*spoil)(const fs::path& data);
  const char* confExtra;  // lines added to (or replacing) the .conf
  const char* says;       // the refusal contains it
};

// The order counts: AllModules asks for the modules in this order and the first test pairs result
// i with row i. Adding a row also changes the "1 of 14 modules" the command test expects, which is
// these 13 and the good one.
const Damage kDamages[] = {
    {"KjvWithoutNewTestament", "kjv", [](const fs::path& d) { fs::remove(d / "nt.bzz"); }, "",
     "nt.bzz is missing"},
    {"KjvGarbageBlocks", "kjv", [](const fs::path& d) { Scramble(d / "ot.bzz", 1); }, "",
     "entries came out empty where its index gives text"},
    {"KjvTruncatedBlocks", "kjv", [](const fs::path& d) { fs::resize_file(d / "ot.bzz", 300000); }, "",
     "ot.bzs points past the end of ot.bzz"},
    {"KjvGarbageBlockIndex", "kjv", [](const fs::path& d) { Scramble(d / "ot.bzs", 2); }, "",
     "ot.bzs points past the end of ot.bzz"},
    {"KjvGarbageVerseIndex", "kjv", [](const fs::path& d) { Scramble(d / "ot.bzv", 3); }, "",
     "entries came out empty where its index gives text"},
    {"KjvWrongKey", "kjv", [](const fs::path&) {}, "CipherKey=abcdefgh\n", "is its CipherKey right?"},
    {"KjvLocked", "kjv", [](const fs::path&) {}, "CipherKey=\n", "locked: its CipherKey is not set"},
    {"KjvWrongCompression", "kjv", [](const fs::path&) {}, "CompressType=LZSS\n", "the module is damaged"},
    {"KjvNonsenseDriver", "kjv", [](const fs::path&) {}, "ModDrv=Nonsense\n",
     "its ModDrv Nonsense is not a driver SWORD has"},
    {"KjvHugeVersification", "kjv", [](const fs::path&) {}, "", "is unknown to SWORD"},
    {"NaveGarbageData", "nave", [](const fs::path& d) { Scramble(d / "nave.dat", 4); }, "",
     "crashed the SWORD reader"},
    {"NaveGarbageIndex", "nave", [](const fs::path& d) { Scramble(d / "nave.idx", 5); }, "",
     "nave.idx points past the end of nave.dat"},
    {"NaveHugeBlocks", "nave", [](const fs::path& d) { HugeSizes(d / "nave.zdx"); }, "",
     "nave.zdx points past the end of nave.zdt"},
};

// The .conf of a copy of the KJV or Nave; `extra` lines override the same keys.
std::string ConfOf(const std::string& module, const std::string& source, const std::string& folder,
                   std::string extra) {
  std::string conf = "[" + module + "]\n";
  // Gives the line for `key`, taken from `extra` when it is there and built from `fallback` when
  // not. A line taken is also cut out of `extra`, so the rest appended at the end does not repeat
  // the key. For "ModDrv=Nonsense\n" the newline is at 15, so 16 characters move over and `extra`
  // is left empty. Each extra line must end in a newline.
  const auto value = [&](const std::string& key, const std::string& fallback) {
    const size_t at = extra.find(key + "=");
    if (at == std::string::npos) return key + "=" + fallback + "\n";
    const size_t end = extra.find('\n', at);
    std::string line = extra.substr(at, end - at + 1);
    extra.erase(at, end - at + 1);
    return line;
  };
  if (source == "kjv") {
    conf += "DataPath=./modules/" + folder + "/\n" + value("ModDrv", "zText") + "SourceType=OSIS\nEncoding=UTF-8\n" +
            value("CompressType", "ZIP") + "BlockType=BOOK\n";
    // A name of 65536 letters. The refusal quotes it, yet must stay below 300 characters, so this
    // row tests that quotes are cut short.
    if (module == "KjvHugeVersification") {
      conf += "Versification=" + std::string(size_t(64) << 10, 'V') + "\n";
    } else {
      conf += "Versification=KJV\n";
    }
  } else {
    // A dictionary's DataPath ends in the stem of its files, here "nave" for nave.dat and
    // nave.idx, while the Bible's above ends in the folder.
    conf += "DataPath=./modules/" + folder + "/nave\n" + value("ModDrv", "zLD") + "SourceType=TEI\n" +
            value("CompressType", "ZIP") + "Encoding=UTF-8\n";
  }
  // What `value` did not take, such as a CipherKey line, comes last and so still belongs to this
  // module's section.
  return conf + "Description=" + module + " for a test\n" + extra;
}

// A SWORD library of the damaged modules and one good Nave.
class DamagedLibrary {
 public:
  // Each module gets a folder and a .conf of its own, so one module's damage cannot reach another,
  // nor the system's files, which are only copied.
  DamagedLibrary() {
    fs::create_directories(m_dir / "mods.d");
    for (const Damage& damage : kDamages) Add(damage.module, damage.source, damage.spoil, damage.confExtra);
    Add("GoodNave", "nave", [](const fs::path&) {}, "");
  }
  const fs::path& Path() const { return m_dir.Path(); }

 private:
  void Add(const std::string& module, const std::string& source, void (*spoil)(const fs::path&),
           const std::string& extra) {
    const std::string folder = "m/" + module;
    const fs::path data = m_dir / ("modules/" + folder);
    fs::create_directories(data);
    fs::copy(source == "kjv" ? kKjv : kNave, data);
    // The copies keep the permissions of the installed files, which may be read-only. Without the
    // owner's write permission `spoil` could not change them.
    for (const auto& entry : fs::directory_iterator(data)) {
      fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add);
    }
    spoil(data);
    m_dir.Write("mods.d/" + module + ".conf", ConfOf(module, source, folder, extra));
  }
  test::TempDir m_dir;
};

std::vector<std::string> FilesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  // A directory iterator promises no order, so the names are sorted before tests compare them.
  std::sort(names.begin(), names.end());
  return names;
}

SwordImportRequest RequestInto(const fs::path& library, const fs::path& out) {
  SwordImportRequest request;
  request.swordPath = library;
  request.place = {kDataDir, out};
  request.limits.seconds = 600;  // the hostile modules end by memory long before
  // 256 shifted by 20 is 268435456 bytes, or 256 MiB, the bound that is meant to stop a runaway
  // worker here well before the time limit.
  request.limits.memoryBytes = uint64_t(256) << 20;
  return request;
}

// The good module is last, so a result for it shows that the import went on after every damaged
// one. The tests find it with results.back().
std::vector<std::string> AllModules() {
  std::vector<std::string> names;
  for (const Damage& damage : kDamages) names.push_back(damage.module);
  names.push_back("GoodNave");
  return names;
}

TEST(SwordImportProcess, EachDamagedModuleIsRefusedByNameAndTheGoodOneImports) {
  const DamagedLibrary library;
  const test::TempDir out;
  const std::vector<ModuleImportResult> results =
      ImportSwordModules(RequestInto(library.Path(), out.Path()), AllModules());
  ASSERT_EQ(results.size(), std::size(kDamages) + 1);
  for (size_t i = 0; i < std::size(kDamages); ++i) {
    const ModuleImportResult& result = results[i];
    const std::string module = kDamages[i].module;
    EXPECT_EQ(result.outcome, ImportOutcome::kRefused) << module;
    // rfind with position 0 only looks at the start, so the refusal must begin with the module's
    // name.
    EXPECT_EQ(result.refusal.rfind(module + ": ", 0), 0u) << result.refusal;
    EXPECT_NE(result.refusal.find(kDamages[i].says), std::string::npos) << module << ": " << result.refusal;
    // One line, and what it quotes is short.
    EXPECT_EQ(result.refusal.find('\n'), std::string::npos) << result.refusal;
    EXPECT_LT(result.refusal.size(), 300u) << result.refusal;
  }
  EXPECT_EQ(results.back().outcome, ImportOutcome::kImported) << results.back().refusal;
  EXPECT_EQ(results.back().report.built.verseCount, 5322);
  // The exact list also shows that the refused modules left neither a .dat file nor a temporary in
  // the output folder.
  EXPECT_EQ(FilesIn(out.Path()), std::vector<std::string>{"goodnave.dat"});
}

// `command` run by the shell with a home of its own; its exit status.
int RunCommand(const std::string& command, const test::TempDir& home) {
  // Home and XDG folders of the test's own keep the user's settings and data out of the run.
  const std::string line = "HOME='" + home.Path().string() + "' XDG_CONFIG_HOME='" + (home / "config").string() +
                           "' XDG_DATA_HOME='" + (home / "data").string() + "' " + command;
  const int status = std::system(line.c_str());
  // system returns a wait status, not an exit code. A shell ended by a signal gives -1, which no
  // expected status equals.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SwordImportProcess, TheCommandGoesOnPastEachDamagedModuleAndFailsNamingThem) {
  const DamagedLibrary library;
  const test::TempDir out, home;
  std::string modules;
  for (const std::string& name : AllModules()) modules += " " + name;
  const int status = RunCommand((ProgramFolder() / "vbl").string() + " import sword --data '" + kDataDir.string() +
                                    "' --sword-path '" + library.Path().string() + "' --out '" + out.Path().string() +
                                    "' --memory-limit 256" + modules + " >'" + (home / "stdout").string() +
                                    "' 2>'" + (home / "stderr").string() + "'",
                                home);
  // The status is 1 even though one module was imported, so a script can notice a partial failure.
  EXPECT_EQ(status, 1);
  const std::string errors = ReadWholeFile(home / "stderr");
  for (const Damage& damage : kDamages) {
    EXPECT_NE(errors.find(std::string("vbl import sword: ") + damage.module + ": "), std::string::npos)
        << damage.module << "\n" << errors;
  }
  const std::string output = ReadWholeFile(home / "stdout");
  EXPECT_NE(output.find("goodnave.dat: dict from GoodNave, 5322 entries"), std::string::npos) << output;
  EXPECT_NE(output.find("1 of 14 modules imported"), std::string::npos) << output;
  EXPECT_EQ(FilesIn(out.Path()), std::vector<std::string>{"goodnave.dat"});
}

TEST(SwordImportProcess, AWorkerPastItsTimeIsStoppedAndRefusedByName) {
  const test::TempDir out;
  SwordImportRequest request = RequestInto(kSystemSword, out.Path());
  request.limits.seconds = 1;
  // The data folder holds this Bible already. Without this option the import could end as already
  // present, and the time limit would not be what stops it.
  request.options.evenIfPresent = true;
  const std::vector<ModuleImportResult> results = ImportSwordModules(request, {"engWEB2015eb"});
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].outcome, ImportOutcome::kRefused);
  EXPECT_EQ(results[0].refusal, "engWEB2015eb: reading it took longer than 1 s: the module is damaged");
  EXPECT_TRUE(fs::is_empty(out.Path()));
}

TEST(SwordImportProcess, ALibraryPathThatIsNoFolderIsRefusedInALine) {
  const test::TempDir empty;
  struct Case {
    fs::path path;
    const char* says;
  };
  // One path does not exist and the other is a plain file, and both must give the same message.
  for (const Case& c : {Case{empty / "missing", "no such folder"}, Case{empty.Write("a-file", "not a folder"), "no such folder"}}) {
    try {
      ListSwordModules(c.path);
      ADD_FAILURE() << c.path << " was listed";
    } catch (const VblError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

// The worker run by hand and killed after `delay`; its temporaries stay.
void KillWorkerAfter(std::chrono::milliseconds delay, const fs::path& out) {
  const pid_t child = ::fork();
  if (child == 0) {
    const std::string helper = (ProgramFolder() / "vbl-import-sword").string();
    // The worker's output goes to /dev/null, so that its progress does not mix with the test's
    // own.
    const int devNull = ::open("/dev/null", O_WRONLY);
    ::dup2(devNull, STDOUT_FILENO);
    ::dup2(devNull, STDERR_FILENO);
    ::execl(helper.c_str(), helper.c_str(), "--worker", "import", "--module", "Nave", "--sword-path",
            kSystemSword.c_str(), "--data", kDataDir.c_str(), "--out", out.c_str(), "--even-if-present",
            "--memory-bytes", "1073741824", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // A worker that finished earlier stays a zombie until waitpid, so its pid cannot have passed to
  // another process when the kill comes.
  std::this_thread::sleep_for(delay);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
}

TEST(SwordImportProcess, KillsDuringAnImportLeaveNoDamagedModuleAndTheNextImportNoTemporary) {
  const test::TempDir out;
  // A temporary of an import that ended long ago, whatever the kills leave.
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ::waitpid(ended, nullptr, 0);
  // The name carries the pid of a child that has ended and been reaped, so the temporary belongs
  // to no running import and the next one may remove it.
  out.Write(".nave.dat." + std::to_string(ended) + ".0.tmp", "half a module");
  // The delays double from 50 to 6400 ms, eight kills in all, to hit the worker at different
  // stages whether the machine is fast or slow. The waits add up to 12.75 seconds.
  for (int delay = 50; delay <= 6400; delay *= 2) {
    KillWorkerAfter(std::chrono::milliseconds(delay), out.Path());
    if (fs::exists(out / "nave.dat")) {
      // Whole or not there: a killed import never leaves half a module.
      const LibraryBook book(out / "nave.dat", ParseModuleHeader(ReadWholeFile(out / "nave.dat")));
      EXPECT_EQ(book.Topics().size(), 5322u) << delay;
    }
  }
  SwordImportRequest request = RequestInto(kSystemSword, out.Path());
  request.options.evenIfPresent = true;
  const std::vector<ModuleImportResult> results = ImportSwordModules(request, {"Nave"});
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].outcome, ImportOutcome::kImported) << results[0].refusal;
  // The planted temporary and those of the killed workers must be gone, with only the finished
  // module left.
  EXPECT_EQ(FilesIn(out.Path()), std::vector<std::string>{"nave.dat"});
}

TEST(SwordImportProcess, CancellingStopsTheWorkerAndMarksTheRestCancelled) {
  const test::TempDir out;
  SwordImportRequest request = RequestInto(kSystemSword, out.Path());
  request.options.evenIfPresent = true;
  int calls = 0;
  const std::vector<ModuleImportResult> results =
      ImportSwordModules(request, {"MHCC", "Nave"}, [&](const std::string&, long, long) { return ++calls < 3; });
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].outcome, ImportOutcome::kCancelled);
  EXPECT_EQ(results[1].outcome, ImportOutcome::kCancelled);
  EXPECT_TRUE(fs::is_empty(out.Path()));
}

}  // namespace
}  // namespace vbl
