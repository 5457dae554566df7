// One running program per data directory: a second start reaches the first.
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "support/tempdir.h"
#include "ui/frame/singleinstance.h"

namespace vbl::ui {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

// Sets an environment variable for one test.
class ScopedEnv final {
 public:
  ScopedEnv(const char* name, const QByteArray& value) : m_name(name), m_old(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name)) {
    qputenv(name, value);
  }
  ~ScopedEnv() {
    if (m_had) qputenv(m_name, m_old);
    else qunsetenv(m_name);
  }
  Q_DISABLE_COPY_MOVE(ScopedEnv)

 private:
  const char* m_name;
  QByteArray m_old;
  bool m_had;
};

// Another local user listening under our socket's name. The child binds
// `bindAt` (as root or after becoming nobody), listens as nobody, and writes
// 'A' to the pipe if a client sends "activate", 'N' when none does within a
// second. The caller then puts the socket where it wants it.
struct Squatter {
  pid_t pid = -1;
  int report = -1;

  static Squatter Start(const fs::path& bindAt, bool bindAsRoot) {
    int fds[2];
    int ready[2];
    if (::pipe(fds) != 0 || ::pipe(ready) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(fds[0]);
      ::close(ready[0]);
      const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::strncpy(address.sun_path, bindAt.c_str(), sizeof address.sun_path - 1);
      auto becomeNobody = [] { return ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0; };
      if (!bindAsRoot && !becomeNobody()) ::_exit(2);
      if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) ::_exit(3);
      ::chmod(bindAt.c_str(), 0777);
      if (bindAsRoot && !becomeNobody()) ::_exit(2);
      if (::listen(listener, 4) != 0) ::_exit(4);
      (void)!::write(ready[1], "r", 1);
      char verdict = 'N';
      pollfd waiting{listener, POLLIN, 0};
      if (::poll(&waiting, 1, 1000) == 1) {
        const int client = ::accept(listener, nullptr, nullptr);
        char buffer[64] = {};
        pollfd reading{client, POLLIN, 0};
        if (::poll(&reading, 1, 1000) == 1 && ::read(client, buffer, sizeof buffer - 1) > 0 &&
            std::strstr(buffer, "activate") != nullptr) {
          verdict = 'A';
        }
      }
      (void)!::write(fds[1], &verdict, 1);
      ::_exit(0);
    }
    ::close(fds[1]);
    ::close(ready[1]);
    char byte = 0;
    const bool started = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    if (!started) {
      ::close(fds[0]);
      ::waitpid(child, nullptr, 0);
      return {};
    }
    return {child, fds[0]};
  }

  // 'A' when the squatter was told to activate, 'N' otherwise.
  char Verdict() {
    char verdict = '?';
    if (::read(report, &verdict, 1) != 1) verdict = '?';
    ::close(report);
    ::waitpid(pid, nullptr, 0);
    return verdict;
  }
};

}  // namespace

class SingleInstanceTest final : public QObject {
  Q_OBJECT

 private slots:
  void secondStartOnTheSameDirectoryActivatesTheFirst() {
    test::TempDir dir;
    SingleInstance first(dir.Path());
    QVERIFY(!first.ActivateRunningInstance());
    QSignalSpy activated(&first, &SingleInstance::ActivationRequested);
    SingleInstance second(dir.Path());
    QVERIFY(second.ActivateRunningInstance());
    QVERIFY(activated.wait(2000));
  }

  void otherDirectoriesRunSideBySide() {
    test::TempDir one;
    test::TempDir two;
    SingleInstance first(one.Path());
    QVERIFY(!first.ActivateRunningInstance());
    SingleInstance other(two.Path());
    QVERIFY(first.ServerName() != other.ServerName());
    QVERIFY(!other.ActivateRunningInstance());
  }

  void staleSocketOfAnEndedInstanceIsTakenOver() {
    test::TempDir dir;
    {
      SingleInstance ended(dir.Path());
      QVERIFY(!ended.ActivateRunningInstance());
    }
    SingleInstance next(dir.Path());
    QVERIFY(!next.ActivateRunningInstance());
    SingleInstance third(dir.Path());
    QVERIFY(third.ActivateRunningInstance());
  }

  void socketLivesInThePrivateRuntimeDirectory() {
    test::TempDir dir;
    SingleInstance instance(dir.Path());
    const fs::path runtime = qEnvironmentVariable("XDG_RUNTIME_DIR").toStdString();
    QCOMPARE(fs::path(instance.ServerName().toStdString()).parent_path(), runtime);
  }

  // Without a runtime directory of its own (none, or one others may enter)
  // the program takes a private folder in the user's cache directory, never
  // the shared temporary directory, where another user may have made ours
  // first (here: open to all, as "verbalumen-<uid>" was once looked for).
  void missingRuntimeDirectoryGivesAPrivateFolderInTheCache_data() {
    QTest::addColumn<bool>("runtimeOpenToAll");
    QTest::addColumn<bool>("cacheFromHome");
    QTest::newRow("no runtime directory, $XDG_CACHE_HOME") << false << false;
    QTest::newRow("runtime directory open to all, $XDG_CACHE_HOME") << true << false;
    QTest::newRow("no runtime directory, no $XDG_CACHE_HOME: ~/.cache") << false << true;
  }
  void missingRuntimeDirectoryGivesAPrivateFolderInTheCache() {
    QFETCH(bool, runtimeOpenToAll);
    QFETCH(bool, cacheFromHome);
    test::TempDir dir;
    test::TempDir open;
    test::TempDir tmp;
    test::TempDir home;
    fs::permissions(open.Path(), fs::perms::all);
    const fs::path squatted = tmp / ("verbalumen-" + std::to_string(::getuid()));
    fs::create_directory(squatted);
    fs::permissions(squatted, fs::perms::all);
    ScopedEnv runtime("XDG_RUNTIME_DIR", runtimeOpenToAll ? QByteArray::fromStdString(open.Path().string()) : "");
    ScopedEnv temporary("TMPDIR", QByteArray::fromStdString(tmp.Path().string()));
    ScopedEnv homeDir("HOME", QByteArray::fromStdString(home.Path().string()));
    const fs::path cache = cacheFromHome ? home / ".cache" : home / "cache";
    ScopedEnv cacheDir("XDG_CACHE_HOME", cacheFromHome ? "" : QByteArray::fromStdString(cache.string()));
    SingleInstance first(dir.Path());
    const fs::path folder = cache / "verbalumen-instance";
    QCOMPARE(fs::path(first.ServerName().toStdString()).parent_path(), folder);
    QCOMPARE(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    QVERIFY(!first.ActivateRunningInstance());
    SingleInstance second(dir.Path());
    QVERIFY(second.ActivateRunningInstance());
    QVERIFY(fs::is_empty(squatted));
  }

  // A private folder taken by someone else (here: opened to all) leaves the
  // program running alone rather than trusting it, and it says so.
  void squattedPrivateFolderRunsAloneAndSaysSo() {
    test::TempDir dir;
    test::TempDir cache;
    const fs::path folder = cache / "verbalumen-instance";
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::all);
    ScopedEnv runtime("XDG_RUNTIME_DIR", "");
    ScopedEnv cacheDir("XDG_CACHE_HOME", QByteArray::fromStdString(cache.Path().string()));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("runs alone")));
    SingleInstance first(dir.Path());
    QVERIFY(first.ServerName().isEmpty());
    QVERIFY(!first.ActivateRunningInstance());
    QVERIFY(fs::is_empty(folder));
  }

  void plainFileUnderTheNameIsNoInstance() {
    test::TempDir dir;
    SingleInstance first(dir.Path());
    std::ofstream(first.ServerName().toStdString()) << "not a socket";
    QVERIFY(!first.ActivateRunningInstance());
    SingleInstance second(dir.Path());
    QVERIFY(second.ActivateRunningInstance());
  }

  // Another user's listener under our name, whether its socket file is
  // theirs or ours, is neither told anything nor taken for an instance.
  void anotherUsersListenerIsNoInstance_data() {
    QTest::addColumn<bool>("bindAsRoot");
    QTest::newRow("socket file of the other user") << false;
    QTest::newRow("socket file of ours, listener of the other user") << true;
  }

  void anotherUsersListenerIsNoInstance() {
    if (::geteuid() != 0) QSKIP("needs root to run a second user id");
    QFETCH(bool, bindAsRoot);
    test::TempDir dir;
    SingleInstance first(dir.Path());
    const fs::path name = first.ServerName().toStdString();
    test::TempDir shared;
    fs::permissions(shared.Path(), fs::perms::all);
    Squatter squatter = Squatter::Start(bindAsRoot ? name : shared / "s", bindAsRoot);
    QVERIFY(squatter.pid > 0);
    if (!bindAsRoot) fs::rename(shared / "s", name);

    QVERIFY(!first.ActivateRunningInstance());
    QCOMPARE(squatter.Verdict(), 'N');
    SingleInstance second(dir.Path());
    QVERIFY(second.ActivateRunningInstance());
  }
};

}  // namespace vbl::ui

QTEST_MAIN(vbl::ui::SingleInstanceTest)
#include "singleinstance_test.moc"
