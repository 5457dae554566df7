// Modules installed from a SWORD repository made here from Debian's
// modules and served on the loopback address by a server that can stall,
// cut a transfer, ignore a Range, answer slowly, damage bytes or lack files:
// what the list offers, install, update, remove, and that every failure and
// a Cancel leave the earlier state as it was, with no temporaries.
#include "repository/moduleinstaller.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "core/base/error.h"
#include "core/base/files.h"
#include "support/repositoryfixture.h"
#include "support/tempdir.h"

namespace vbl {
namespace {

namespace fs = std::filesystem;

const fs::path kDataDir = VBL_BUNDLED_DATA_DIR;
const fs::path kSystemSword = VBL_SYSTEM_SWORD;

// The repository folder: mods.d.tar.gz and the module files, Nave and MHCC
// at the versions given.
void MakeRepository(const fs::path& root, const std::string& naveVersion, const std::string& mhccVersion) {
  // Called again on the same folder, this publishes new versions through a server that is already
  // running.
  test::MakeRepository(root, {{"nave.conf", "modules/lexdict/zld/nave", naveVersion},
                              {"mhcc.conf", "modules/comments/zcom/mhcc", mhccVersion}});
}

using test::RepositoryServer;

// Gives each test its own folder with a home, a repository and a running server. Installers made
// by one test share the cache, the .sword folder and the import folder, and differ only in list
// file and server mode, so one can act on what another installed.
class ModuleInstallerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // HOME points into the test folder before anything is installed, so a lookup of the home's
    // .sword lands there and not in the real one. setenv copies the string, so the temporary may
    // go.
    setenv("HOME", (m_dir / "home").c_str(), 1);
    MakeRepository(m_dir / "repo", "3.0", "2.0");
    m_server = std::make_unique<RepositoryServer>(m_dir / "repo", m_dir.Path());
  }

  // An installer whose list holds the one repository `name`, served in `mode`.
  std::unique_ptr<ModuleInstaller> Installer(const std::string& name, const std::string& mode) {
    // The list is saved before the installer is made, because the installer learns of it only
    // through `places.listFile`. It is returned already refreshed, so Offered and Install can be
    // used at once.
    InstallPlaces places;
    places.listFile = m_dir / ("lists/" + name + ".conf");
    places.cacheDir = m_dir / "cache";
    places.swordDir = m_dir / "home/.sword";
    places.import.place.dataDir = kDataDir;
    places.import.place.outDir = m_dir / "modules";
    places.import.helper = VBL_IMPORT_HELPER;
    RepositoryList list = RepositoryList::Load(places.listFile);
    // The mode is the first part of the URL path, as in /cut/modules, so one server can behave
    // differently for each installer.
    list.Add(name, m_server->Url(mode));
    list.SetMasterListUrl("none");
    list.Save();
    DownloadPolicy policy;
    // Short limits keep the failing cases quick: two attempts of 1 s without data and a pause of
    // 0.1 s make about 2.1 s. The message expected in the stall case repeats the 1 s and the 2
    // attempts.
    policy.stallSeconds = 1;
    policy.attempts = 2;
    policy.firstPause = std::chrono::milliseconds(100);
    auto installer = std::make_unique<ModuleInstaller>(places, policy);
    const std::vector<std::string> problems = installer->Refresh();
    // EXPECT and not ASSERT, since ASSERT returns without a value and so needs a void function.
    EXPECT_EQ(problems, std::vector<std::string>());
    return installer;
  }

  fs::path Sword() const { return m_dir / "home/.sword"; }
  // Looks at the top level of the .sword folder alone. The folder must exist, because
  // directory_iterator throws on a missing path.
  bool NoStagingLeft() const {
    for (const auto& entry : fs::directory_iterator(Sword())) {
      if (entry.path().filename().string().starts_with(".vbl-install-") ) return false;
    }
    return true;
  }

  // Declared before the server, so it is destroyed after it and the served folder outlasts the
  // server.
  test::TempDir m_dir;
  std::unique_ptr<RepositoryServer> m_server;
};

TEST_F(ModuleInstallerTest, OffersTheRepositoryModulesByLanguageAndKind) {
  auto installer = Installer("plain", "plain");
  std::vector<RepositoryModule> modules;
  for (const OfferedModule& o : installer->Offered()) modules.push_back(o.module);
  ASSERT_EQ(modules.size(), 2u);
  struct Case {
    const char* language;
    std::optional<RepositoryModuleKind> kind;
    const char* text;
    std::vector<std::string> names;
  };
  // An empty string or no kind leaves that filter out. EN shows that the case of the language does
  // not matter, and "topical" that the text is sought beyond the name, since "Nave" does not
  // contain it.
  const Case cases[] = {
      {"", std::nullopt, "", {"Nave", "MHCC"}},
      {"EN", RepositoryModuleKind::kDictionary, "", {"Nave"}},
      {"", RepositoryModuleKind::kCommentary, "", {"MHCC"}},
      {"de", std::nullopt, "", {}},
      {"", std::nullopt, "topical", {"Nave"}},
      {"", RepositoryModuleKind::kBible, "", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> names;
    for (const RepositoryModule* m : FilterModules(modules, c.language, c.kind, c.text)) names.push_back(m->name);
    // Both sides are sorted, so the order of the filtered modules is left open.
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected = c.names;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected) << c.language << " " << c.text;
  }
  const auto nave = std::find_if(modules.begin(), modules.end(), [](auto& m) { return m.name == "Nave"; });
  EXPECT_EQ(nave->DataFolder(), "modules/lexdict/zld/nave");
  EXPECT_EQ(nave->version, "3.0");
}

TEST_F(ModuleInstallerTest, InstallsUpdatesAndRemoves) {
  auto installer = Installer("plain", "plain");
  ASSERT_EQ(installer->Install("Nave"), InstallOutcome::kInstalled);
  EXPECT_EQ(installer->Installed().at("Nave"), "3.0");
  EXPECT_TRUE(fs::exists(Sword() / "modules/lexdict/zld/nave/nave.zdt"));
  EXPECT_TRUE(fs::exists(m_dir / "modules/nave.dat"));
  EXPECT_TRUE(installer->Updates().empty());

  MakeRepository(m_dir / "repo", "3.1", "2.0");
  // A new installer refreshes its list and so sees 3.1, while the installed 3.0 is found on disk.
  // MHCC is offered too but not installed, so it does not count as an update.
  installer = Installer("plain", "plain");
  const auto updates = installer->Updates();
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0].module.name, "Nave");
  ASSERT_EQ(installer->Install("Nave"), InstallOutcome::kInstalled);
  EXPECT_EQ(installer->Installed().at("Nave"), "3.1");
  EXPECT_TRUE(installer->Updates().empty());

  installer->Remove("Nave");
  EXPECT_TRUE(installer->Installed().empty());
  EXPECT_FALSE(fs::exists(Sword() / "modules/lexdict/zld/nave"));
  EXPECT_FALSE(fs::exists(m_dir / "modules/nave.dat"));
  EXPECT_THROW(installer->Remove("Nave"), VblError);
  EXPECT_TRUE(NoStagingLeft());
}

// A cut transfer goes on from where it stopped (a Range asked for), or
// starts over when the server ignores the Range; a slow one is waited for.
TEST_F(ModuleInstallerTest, CutAndSlowTransfersComplete) {
  for (const char* mode : {"cut", "norange", "slow"}) {
    auto installer = Installer(mode, mode);
    ASSERT_EQ(installer->Install("Nave"), InstallOutcome::kInstalled) << mode;
    // Comparing with the source file shows that the parts joined after a cut neither overlap nor
    // leave a gap.
    EXPECT_EQ(ReadWholeFile(Sword() / "modules/lexdict/zld/nave/nave.zdt"),
              ReadWholeFile(kSystemSword / "modules/lexdict/zld/nave/nave.zdt")) << mode;
    // Removed so that the next mode has to install from nothing.
    installer->Remove("Nave");
  }
  // The log puts the requested Range after the path, so this entry proves that a transfer was
  // resumed and not just started over.
  EXPECT_NE(m_server->Log().find("GET /cut/modules/lexdict/zld/nave/nave.zdt bytes="), std::string::npos);
}

// Each failure names the repository and the module and says what failed;
// the version installed before stays, bytes and all, with no temporaries.
TEST_F(ModuleInstallerTest, FailuresKeepTheInstalledVersion) {
  ASSERT_EQ(Installer("plain", "plain")->Install("Nave"), InstallOutcome::kInstalled);
  // Both the SWORD file and its imported form are remembered, since a failed update must leave the
  // two as they were.
  const std::string before = ReadWholeFile(Sword() / "modules/lexdict/zld/nave/nave.zdt");
  const std::string importedBefore = ReadWholeFile(m_dir / "modules/nave.dat");
  MakeRepository(m_dir / "repo", "3.1", "2.0");
  struct Case {
    const char* mode;
    const char* says;
  };
  // The cases fail at different points: stall and missing while files are fetched, damage only
  // when the import reads what was downloaded. The last shows that the earlier version survives a
  // failure that late.
  const Case cases[] = {
      {"stall", "no data for 1 s (gave up after 2 attempts)"},
      {"missing", "not on the server"},
      {"damage", "refused by the import"},
  };
  for (const Case& c : cases) {
    auto installer = Installer(c.mode, c.mode);
    try {
      installer->Install("Nave");
      ADD_FAILURE() << c.mode << ": installed";
    } catch (const VblError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(std::string(c.mode) + ": Nave"), std::string::npos) << message;
      EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
    EXPECT_EQ(installer->Installed().at("Nave"), "3.0") << c.mode;
    EXPECT_EQ(ReadWholeFile(Sword() / "modules/lexdict/zld/nave/nave.zdt"), before) << c.mode;
    EXPECT_EQ(ReadWholeFile(m_dir / "modules/nave.dat"), importedBefore) << c.mode;
    EXPECT_TRUE(NoStagingLeft()) << c.mode;
  }
}

// A repository served over FTP, named by a master list that is itself
// fetched over FTP: refreshed, listed, installed from and removed.
TEST_F(ModuleInstallerTest, InstallsFromAnFtpRepositoryOfTheMasterList) {
  const test::FtpRepositoryServer ftp(m_dir / "repo", m_dir.Path());
  // The master list lies in the served folder itself. Its entry gives a name, a host and a path
  // between bars, from which Refresh must build the repository "Over FTP" with the server's own
  // URL.
  test::TempDir::WriteFile(m_dir / "repo/masterRepoList.conf",
                           "[Repos]\nabc=FTPSource=Over FTP|" + ftp.Host() + "|/\n");
  // Installer() would add a repository by hand. Here none is added, so what Refresh finds can come
  // only from the master list.
  InstallPlaces places;
  places.listFile = m_dir / "lists/ftp.conf";
  places.cacheDir = m_dir / "cache";
  places.swordDir = Sword();
  places.import.place.dataDir = kDataDir;
  places.import.place.outDir = m_dir / "modules";
  places.import.helper = VBL_IMPORT_HELPER;
  RepositoryList list = RepositoryList::Load(places.listFile);
  list.SetMasterListUrl(ftp.Url() + "/masterRepoList.conf");
  list.Save();
  DownloadPolicy policy;
  policy.stallSeconds = 2;
  policy.attempts = 2;
  ModuleInstaller installer(places, policy);
  EXPECT_EQ(installer.Refresh(), std::vector<std::string>());
  ASSERT_EQ(installer.List().Repositories().size(), 1u);
  EXPECT_EQ(installer.List().Repositories()[0].name, "Over FTP");
  EXPECT_EQ(installer.List().Repositories()[0].url, ftp.Url());
  ASSERT_EQ(installer.Offered().size(), 2u);
  ASSERT_EQ(installer.Install("Nave"), InstallOutcome::kInstalled);
  EXPECT_EQ(ReadWholeFile(Sword() / "modules/lexdict/zld/nave/nave.zdt"),
            ReadWholeFile(kSystemSword / "modules/lexdict/zld/nave/nave.zdt"));
  EXPECT_TRUE(fs::exists(m_dir / "modules/nave.dat"));
  installer.Remove("Nave");
  EXPECT_TRUE(installer.Installed().empty());
  EXPECT_TRUE(NoStagingLeft());
}

// A module whose files come to far less than its conf's InstallSize (a
// file the listing did not name) is refused before anything is replaced.
TEST_F(ModuleInstallerTest, FilesFarSmallerThanTheInstallSizeAreRefused) {
  ASSERT_EQ(Installer("plain", "plain")->Install("Nave"), InstallOutcome::kInstalled);
  MakeRepository(m_dir / "repo", "3.1", "2.0");
  // Deleted after the repository is made, since making it puts the file there. The files that are
  // listed still download without an error, so only their total size tells that something is
  // lacking.
  fs::remove(m_dir / "repo/modules/lexdict/zld/nave/nave.zdt");
  auto installer = Installer("plain", "plain");
  try {
    installer->Install("Nave");
    ADD_FAILURE() << "installed";
  } catch (const VblError& e) {
    EXPECT_NE(std::string(e.what()).find("plain: Nave: received"), std::string::npos) << e.what();
  }
  EXPECT_EQ(installer->Installed().at("Nave"), "3.0");
  EXPECT_TRUE(fs::exists(Sword() / "modules/lexdict/zld/nave/nave.zdt"));
  EXPECT_TRUE(NoStagingLeft());
}

TEST_F(ModuleInstallerTest, CancelDuringADownloadLeavesNothing) {
  auto installer = Installer("slow", "slow");
  bool downloading = false;
  // Returning false cancels. The callback waits until bytes of nave.zdt have arrived, so the
  // install stops in the middle of a file. The flag stays set once raised, so each later call says
  // stop as well.
  const InstallOutcome outcome = installer->Install("Nave", [&](const std::string&, const std::string& step,
                                                                uint64_t done, uint64_t) {
    downloading = downloading || (step == "downloading nave.zdt" && done > 0);
    return !downloading;
  });
  EXPECT_EQ(outcome, InstallOutcome::kCancelled);
  EXPECT_TRUE(installer->Installed().empty());
  EXPECT_FALSE(fs::exists(Sword() / "modules/lexdict/zld/nave"));
  EXPECT_FALSE(fs::exists(m_dir / "modules/nave.dat"));
  EXPECT_TRUE(NoStagingLeft());
}

TEST_F(ModuleInstallerTest, TwoInstallsAtOnceBothLand) {
  auto first = Installer("plain", "plain");
  auto second = Installer("cut", "cut");
  // Both start as cancelled, so a result that was never written fails the checks. Each thread
  // writes its own variable and the test reads them after the joins, so no lock is needed.
  InstallOutcome a = InstallOutcome::kCancelled, b = InstallOutcome::kCancelled;
  std::thread one([&] { a = first->Install("Nave"); });
  std::thread two([&] { b = second->Install("MHCC"); });
  one.join();
  two.join();
  EXPECT_EQ(a, InstallOutcome::kInstalled);
  EXPECT_EQ(b, InstallOutcome::kInstalled);
  // The first installer counts the second one's module too, because both work on the same .sword
  // folder.
  EXPECT_EQ(first->Installed().size(), 2u);
  EXPECT_TRUE(fs::exists(m_dir / "modules/nave.dat"));
  // MHCC is bundled already: its import writes nothing.
  EXPECT_FALSE(fs::exists(m_dir / "modules/mhcc.dat"));
  EXPECT_TRUE(NoStagingLeft());
}

// A disk that fills up during a download: said so, not retried as a
// network failure.
TEST_F(ModuleInstallerTest, AFullDiskIsNamed) {
  DownloadPolicy policy;
  // With three attempts allowed, a retry would show up as a second request in the log.
  policy.attempts = 3;
  try {
    // /dev/full is a Linux device on which writing fails with "no space left".
    DownloadFile(m_server->Url("plain") + "/modules/lexdict/zld/nave/nave.zdt", "/dev/full", policy);
    ADD_FAILURE() << "written to a full disk";
  } catch (const VblError& e) {
    EXPECT_NE(std::string(e.what()).find("cannot write what was received (disk full?)"), std::string::npos)
        << e.what();
  }
  EXPECT_EQ(m_server->Log().find("GET /plain/modules/lexdict/zld/nave/nave.zdt"),
            m_server->Log().rfind("GET /plain/modules/lexdict/zld/nave/nave.zdt"));
}

}  // namespace
}  // namespace vbl
