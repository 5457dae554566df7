// Two machines keeping a note set and the marks in step through a real sync
// engine: two Syncthing instances on the loopback address share one folder
// between two homes, the program open on each side. Edits on one side reach
// the other's open window; both sides changing the same note and the same
// mark while one machine is offline end, on both sides, with every side's
// text and labels and no conflict copy left behind.
#include <sys/prctl.h>

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <fstream>

#include "core/base/files.h"
#include "core/base/syncconflicts.h"
#include "core/marks/markfile.h"
#include "core/notes/notestore.h"
#include "support/tempdir.h"
#include "ui/app/commandguard.h"
#include "ui/frame/mainwindow.h"
#include "ui/notes/marksframelink.h"
#include "ui/notes/notesframelink.h"
#include "ui/notes/noteswindow.h"
#include "ui/support/datadirfixture.h"
#include "ui/views/mainframelink.h"

namespace vbl::ui {
namespace {

constexpr int kVerses = 9;        // map 0 of the fixture
constexpr int kSyncWait = 90000;  // ms for a change to reach the other side
const QString kFolderId = QStringLiteral("shared");

quint16 FreeLoopbackPort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

// One Syncthing instance: its home (keys, configuration, database) and the
// folder it shares; stopped, with its children, when it goes away, and
// killed by the kernel should this test die first.
class SyncthingPeer final {
 public:
  SyncthingPeer(const std::filesystem::path& home, const std::filesystem::path& folder)
      : m_home(home), m_folder(folder), m_listenPort(FreeLoopbackPort()), m_guiPort(FreeLoopbackPort()) {
    std::filesystem::create_directories(folder / ".stfolder");
    QProcess generate;
    Prepare(generate);
    generate.start(QStringLiteral("syncthing"), {QStringLiteral("generate"), HomeArgument(), QStringLiteral("--no-default-folder")});
    generate.waitForFinished(30000);
    QProcess id;
    Prepare(id);
    id.start(QStringLiteral("syncthing"), {HomeArgument(), QStringLiteral("--device-id")});
    id.waitForFinished(30000);
    m_deviceId = QString::fromUtf8(id.readAllStandardOutput()).trimmed();
  }
  ~SyncthingPeer() {
    if (m_process.state() == QProcess::NotRunning) return;
    m_process.terminate();
    if (!m_process.waitForFinished(10000)) {
      m_process.kill();
      m_process.waitForFinished(5000);
    }
  }
  SyncthingPeer(const SyncthingPeer&) = delete;
  SyncthingPeer& operator=(const SyncthingPeer&) = delete;

  const QString& DeviceId() const { return m_deviceId; }

  // Writes the configuration sharing the folder with `other` only, over
  // the loopback address: no discovery, relays, NAT, reports or upgrades.
  void ShareWith(const SyncthingPeer& other) {
    const auto device = [](const SyncthingPeer& peer) {
      return QStringLiteral("  <device id=\"%1\" name=\"%1\" compression=\"metadata\"><address>tcp://127.0.0.1:%2</address></device>\n")
          .arg(peer.m_deviceId)
          .arg(peer.m_listenPort);
    };
    const QString config =
        QStringLiteral("<configuration version=\"36\">\n"
                       "  <folder id=\"%1\" label=\"%1\" path=\"%2\" type=\"sendreceive\" rescanIntervalS=\"2\" "
                       "fsWatcherEnabled=\"true\" fsWatcherDelayS=\"1\">\n"
                       "    <device id=\"%3\"></device>\n    <device id=\"%4\"></device>\n"
                       "    <maxConflicts>10</maxConflicts>\n"
                       "  </folder>\n")
            .arg(kFolderId, QString::fromStdString(m_folder.string()), m_deviceId, other.m_deviceId) +
        device(*this) + device(other) +
        QStringLiteral("  <gui enabled=\"true\" tls=\"false\"><address>127.0.0.1:%1</address><apikey>%2</apikey></gui>\n"
                       "  <options>\n"
                       "    <listenAddress>tcp://127.0.0.1:%3</listenAddress>\n"
                       "    <globalAnnounceEnabled>false</globalAnnounceEnabled>\n"
                       "    <localAnnounceEnabled>false</localAnnounceEnabled>\n"
                       "    <relaysEnabled>false</relaysEnabled>\n"
                       "    <natEnabled>false</natEnabled>\n"
                       "    <urAccepted>-1</urAccepted>\n"
                       "    <autoUpgradeIntervalH>0</autoUpgradeIntervalH>\n"
                       "    <crashReportingEnabled>false</crashReportingEnabled>\n"
                       "    <startBrowser>false</startBrowser>\n"
                       "    <reconnectionIntervalS>1</reconnectionIntervalS>\n"
                       "  </options>\n"
                       "</configuration>\n")
            .arg(m_guiPort)
            .arg(kApiKey)
            .arg(m_listenPort);
    std::ofstream(m_home / "config.xml", std::ios::binary | std::ios::trunc) << config.toStdString();
  }

  void Start() {
    Prepare(m_process);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.setStandardOutputFile(QString::fromStdString((m_home / "syncthing.log").string()));
    m_process.start(QStringLiteral("syncthing"), {QStringLiteral("serve"), HomeArgument(), QStringLiteral("--no-browser"),
                                                  QStringLiteral("--no-restart"), QStringLiteral("--no-upgrade")});
    m_process.waitForStarted(10000);
  }
  bool Running() const { return m_process.state() == QProcess::Running; }

  // A POST to the instance's REST interface; true on an answer of success.
  // The interface answers once the instance is up, so callers retry.
  bool Post(const QString& path) {
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_guiPort).arg(path)));
    request.setRawHeader("X-API-Key", kApiKey);
    QNetworkReply* reply = m_network.post(request, QByteArray());
    QEventLoop loop;
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const bool ok = reply->isFinished() && reply->error() == QNetworkReply::NoError;
    reply->abort();
    reply->deleteLater();
    return ok;
  }
  // Scans the folder now, so a change is known before the machines meet.
  bool Scan() { return Post(QStringLiteral("/rest/db/scan?folder=") + kFolderId); }
  // The machine goes offline from `other` (both sides pause, so neither
  // connects) and back.
  bool Pause(const SyncthingPeer& other) { return Post(QStringLiteral("/rest/system/pause?device=") + other.m_deviceId); }
  bool Resume(const SyncthingPeer& other) { return Post(QStringLiteral("/rest/system/resume?device=") + other.m_deviceId); }

  std::string Log() const { return ReadWholeFile(m_home / "syncthing.log"); }

 private:
  static constexpr const char* kApiKey = "verbalumen-test";

  QString HomeArgument() const { return QStringLiteral("--home=") + QString::fromStdString(m_home.string()); }
  void Prepare(QProcess& process) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), QString::fromStdString(m_home.string()));
    environment.insert(QStringLiteral("STNODEFAULTFOLDER"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
  }

  std::filesystem::path m_home;
  std::filesystem::path m_folder;
  quint16 m_listenPort;
  quint16 m_guiPort;
  QString m_deviceId;
  QProcess m_process;
  QNetworkAccessManager m_network;
};

// One machine: its data directory, the program's frame on it, the note set
// and the marks in the shared folder.
struct Machine {
  explicit Machine(const std::filesystem::path& shared) {
    fixture.AddAlphaAndBeta();
    data = fixture.Load();
    data->marksFile = MarksInFile::Load(shared / std::string(kMarksFileName));
    data->marks = data->marksFile->base;
    frame = std::make_unique<MainWindow>(*data);
    MainFrameLink::Install(*frame);
    notes = NotesFrameLink::Install(*frame);
    marks = MarksFrameLink::Install(*frame);
  }
  void Type(int verse, const QString& text) {
    window->ShowNote(verse, true);
    window->Editor()->selectAll();
    QTest::keyClicks(window->Editor(), text);
    QVERIFY(window->SaveNote());
  }
  void ChangeMarks(const std::function<void(MarkSet&)>& change) {
    MarkSet changed = data->marks;
    change(changed);
    data->marks = data->marksFile->Save(changed);
  }

  test::DataDirFixture fixture;
  std::unique_ptr<ProgramData> data;
  std::unique_ptr<MainWindow> frame;
  NotesFrameLink* notes = nullptr;
  MarksFrameLink* marks = nullptr;
  NotesWindow* window = nullptr;
};

VerseMark Place(int verse) {
  VerseMark mark;
  mark.verse = {1, 1, uint8_t(verse)};
  return mark;
}

bool HasConflictCopies(const std::filesystem::path& shared) {
  return !SyncConflictCopiesOf(shared / "study.nts").empty() ||
         !SyncConflictCopiesOf(shared / std::string(kMarksFileName)).empty();
}

}  // namespace

class SyncthingPairTest final : public QObject {
  Q_OBJECT

 private slots:
  void init() { SetErrorBoxForTests([this](const QString& text) { m_errors.push_back(text); }); }
  void cleanup() {
    SetErrorBoxForTests({});
    m_errors.clear();
  }

  void aNoteSetAndTheMarksStayInStepBetweenTwoMachines() {
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("syncthing")).isEmpty(),
             "syncthing is missing: scripts/install-deps --test installs it");
    test::TempDir homes;
    const auto sharedA = homes / "a" / "Notes";
    const auto sharedB = homes / "b" / "Notes";
    SyncthingPeer peerA(homes / "a" / "syncthing", sharedA);
    SyncthingPeer peerB(homes / "b" / "syncthing", sharedB);
    QVERIFY(!peerA.DeviceId().isEmpty() && !peerB.DeviceId().isEmpty());
    peerA.ShareWith(peerB);
    peerB.ShareWith(peerA);
    { NoteStore::CreateNoteSet(sharedA / "study.nts", kVerses).SaveNote(1, "one"); }

    peerA.Start();
    peerB.Start();
    QVERIFY(peerA.Running() && peerB.Running());
    const auto arrived = [&] {
      std::error_code ec;
      return std::filesystem::exists(sharedB / "study.nts", ec) &&
             ReadWholeFile(sharedB / "study.nts") == ReadWholeFile(sharedA / "study.nts");
    };
    QVERIFY2(QTest::qWaitFor(arrived, kSyncWait), peerB.Log().c_str());

    Machine a(sharedA), b(sharedB);
    a.window = a.notes->OpenNoteSet(sharedA / "study.nts");
    b.window = b.notes->OpenNoteSet(sharedB / "study.nts");
    QVERIFY(a.window && b.window);

    // Online: each side's save reaches the other side's open window.
    a.Type(2, QStringLiteral("two, written on A"));
    QVERIFY2(QTest::qWaitFor([&] { return b.window->Store()->NoteText(2) == "two, written on A"; }, kSyncWait),
             peerB.Log().c_str());
    b.Type(3, QStringLiteral("three, written on B"));
    QVERIFY2(QTest::qWaitFor([&] { return a.window->Store()->NoteText(3) == "three, written on B"; }, kSyncWait),
             peerA.Log().c_str());
    a.ChangeMarks([](MarkSet& marks) { marks.Highlight(Place(1), "#ffee00"); });
    QVERIFY(QTest::qWaitFor([&] { return b.data->marks.Marks().size() == 1; }, kSyncWait));

    // B goes offline; both change note 5 and the mark on verse 2, B also
    // note 6; then B comes back.
    QVERIFY(QTest::qWaitFor([&] { return peerA.Pause(peerB) && peerB.Pause(peerA); }, kSyncWait));
    a.Type(5, QStringLiteral("five, written on A"));
    b.Type(5, QStringLiteral("five, written on B while offline"));
    b.Type(6, QStringLiteral("six, written on B while offline"));
    a.ChangeMarks([](MarkSet& marks) { marks.Highlight(Place(2), "#ff0000"); });
    b.ChangeMarks([](MarkSet& marks) {
      marks.SetLabel("Hope", "#00aa00");
      marks.AddLabelTo(Place(2), "Hope");
    });
    QVERIFY(peerA.Scan() && peerB.Scan());
    QVERIFY(peerA.Resume(peerB) && peerB.Resume(peerA));

    const auto inStep = [&](Machine& m) {
      const NoteStore& store = *m.window->Store();
      const std::string five = store.NoteText(5);
      const MarkSet& marks = m.data->marks;
      const bool markJoined = std::any_of(marks.Marks().begin(), marks.Marks().end(), [](const VerseMark& mark) {
        return mark.SamePlace(Place(2)) && mark.colour == "#ff0000" && mark.labels == std::vector<std::string>{"Hope"};
      });
      return five.find("five, written on A") != std::string::npos &&
             five.find("five, written on B while offline") != std::string::npos &&
             store.NoteText(6) == "six, written on B while offline" && store.NoteText(2) == "two, written on A" &&
             store.NoteText(3) == "three, written on B" && markJoined && marks.Marks().size() == 2;
    };
    // The sync engine keeps one side of each file both changed as a conflict
    // copy, which the programs take in.
    bool sawConflictCopies = false;
    const auto settled = [&] {
      sawConflictCopies = sawConflictCopies || HasConflictCopies(sharedA) || HasConflictCopies(sharedB);
      return inStep(a) && inStep(b) && !HasConflictCopies(sharedA) && !HasConflictCopies(sharedB) &&
             ReadWholeFile(sharedA / "study.nts") == ReadWholeFile(sharedB / "study.nts") &&
             LoadMarks(sharedA / std::string(kMarksFileName)) == LoadMarks(sharedB / std::string(kMarksFileName));
    };
    QVERIFY2(QTest::qWaitFor(settled, 2 * kSyncWait), (peerA.Log() + peerB.Log()).c_str());
    QVERIFY(sawConflictCopies);
    QCOMPARE(a.window->Store()->NoteText(5), b.window->Store()->NoteText(5));
    QVERIFY2(m_errors.empty(), m_errors.empty() ? "" : qPrintable(m_errors.front()));
  }

 private:
  std::vector<QString> m_errors;
};

}  // namespace vbl::ui

QTEST_MAIN(vbl::ui::SyncthingPairTest)
#include "syncthingpair_test.moc"
