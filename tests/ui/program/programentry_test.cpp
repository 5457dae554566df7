// Start-up on data directories that cannot be used: a clear message naming
// the directory, exit code 1, no crash; and a normal start on good data.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <QMdiArea>
#include <QMdiSubWindow>

#include "core/desktop/desktopfile.h"
#include "core/desktop/desktoprecord.h"
#include "ui/app/commandguard.h"
#include "ui/program/programentry.h"
#include "ui/app/userdocumentfolder.h"
#include "ui/app/splashscreen.h"
#include "ui/app/uitext.h"
#include "ui/frame/browserwindow.h"
#include "ui/frame/firststart.h"
#include "ui/frame/mainwindow.h"
#include "ui/support/datadirfixture.h"
#include "ui/views/textwindow.h"
#include "ui/support/framewidgets.h"

namespace vbl::ui {

// Runs RunProgram on temporary data directories and checks what start-up makes of good, damaged,
// installed and first-time ones. A successful start hands the frame and the splash to a callback,
// and most of the checks run inside it, while the program is up; a failed start shows only in the
// exit code and in the error texts. A hook set before every test collects those texts in the
// shared list. A QVERIFY inside a callback ends just the callback, so several tests also keep a
// flag and check after RunProgram returns that the callback was reached.
class ProgramEntryTest final : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    m_messages.clear();
    // The text lands in the list, so a test can count the boxes and read what they say.
    SetErrorBoxForTests([this](const QString& text) { m_messages << text; });
  }
  // The hook holds this, so it is taken out again with an empty function after each test and each
  // data row.
  void cleanup() { SetErrorBoxForTests({}); }

  // The damage column picks the branch that spoils a good directory; reason is a piece of text the
  // message must contain, in upper or lower case.
  void unusableDataDirectoryEndsWithAMessage_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty directory") << "empty" << "language";
    QTest::newRow("missing directory") << "missing" << "does not exist";
    QTest::newRow("no language file") << "no-language" << "language";
    QTest::newRow("no verses0.map") << "no-map" << "verses0.map";
    QTest::newRow("verses0.map malformed") << "bad-map" << "verses0.map";
    QTest::newRow("language file truncated") << "bad-language" << "language";
  }
  void unusableDataDirectoryEndsWithAMessage() {
    QFETCH(QString, damage);
    QFETCH(QString, reason);
    test::DataDirFixture fixture;
    fixture.AddAlphaAndBeta();
    std::filesystem::path dir = fixture.Path();
    if (damage == "empty") {
      // The fixture has to stay flat for this: remove() throws on a directory that still has
      // something in it.
      for (const auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove(entry.path());
    } else if (damage == "missing") {
      // Nothing creates this subdirectory, and the message must then name the longer path, not the
      // fixture's.
      dir /= "nowhere";
    } else if (damage == "no-language") {
      std::filesystem::remove(dir / "english.lng");
      std::filesystem::remove(dir / "espanol.lng");
    } else if (damage == "no-map") {
      std::filesystem::remove(dir / "verses0.map");
      std::filesystem::remove(dir / "verses1.map");
    } else if (damage == "bad-map") {
      fixture.Dir().Write("verses0.map", std::string("\1\1\1\1\1", 5));
    } else if (damage == "bad-language") {
      // With the Spanish file gone, the cut English file is the one left of the two, so a good
      // language cannot stand in for it.
      std::filesystem::remove(dir / "espanol.lng");
      fixture.Dir().Write("english.lng", "Eng");
    }

    bool started = false;
    // A failed start returns 1 and must not reach the callback.
    QCOMPARE(RunProgram(dir, [&](MainWindow&, SplashScreen&) { started = true; }), 1);
    QVERIFY(!started);
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages[0].contains(QString::fromStdString(dir.string())), qPrintable(m_messages[0]));
    QVERIFY2(m_messages[0].contains(reason, Qt::CaseInsensitive), qPrintable(m_messages[0]));
    // overrideCursor() is null only when every override has been restored, so a wait cursor left
    // behind on the error path fails here.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
  }

  // While the splash is up the frame is visible but disabled. Return on the splash must enable the
  // frame and hide the splash within the key event itself, as the checks after it do not wait.
  void frameTakesInputOnceTheSplashIsDismissed() {
    test::DataDirFixture fixture;
    fixture.AddAlphaAndBeta();
    bool started = false;
    const int code = RunProgram(fixture.Path(), [&](MainWindow& frame, SplashScreen& splash) {
      started = true;
      QVERIFY(frame.isVisible());
      QVERIFY(!frame.isEnabled());
      QVERIFY(splash.isVisible());
      QCOMPARE(splash.Status(), UiText(frame.Data()).Message(27));
      QCOMPARE(test::FrameItems(frame, "versionAction").size(), size_t(2));
      QCOMPARE(frame.PanelText(1), QStringLiteral("Loaded: 2"));
      QTest::keyClick(&splash, Qt::Key_Return);
      QVERIFY(frame.isEnabled());
      QVERIFY(!frame.SplashUp());
      QVERIFY(!splash.isVisible());
      // Lets queued events run, so that a box asked for late would still be in the list when it is
      // checked.
      QTest::qWait(20);
      QVERIFY(m_messages.isEmpty());
    });
    // Checked out here because the test would otherwise pass without a single check if the
    // callback were never called.
    QVERIFY(started);
    QCOMPARE(code, 0);
  }

  void browserIsMadeOnceAndShownWhenTheSettingsSayLoad_data() {
    QTest::addColumn<bool>("load");
    QTest::newRow("load") << true;
    QTest::newRow("no load") << false;
  }
  // Both rows expect the Browser to exist as a child of the frame. Only its visibility and its
  // title differ: "Browser" when Load=1 had it shown, "Browse" when it was left hidden.
  void browserIsMadeOnceAndShownWhenTheSettingsSayLoad() {
    QFETCH(bool, load);
    test::DataDirFixture fixture;
    fixture.AddAlphaAndBeta();
    // A saved window setup: no first-start text window names the Browser.
    const std::string main = "[Main]\r\nWidth=640\r\nHeight=452\r\n";
    fixture.Dir().Write("verbalum.ini", main + (load ? "[Browser]\r\nLoad=1\r\n" : ""));
    RunProgram(fixture.Path(), [&](MainWindow& frame, SplashScreen&) {
      auto* browser = qobject_cast<BrowserWindow*>(frame.Browser());
      QVERIFY(browser != nullptr);
      QCOMPARE(browser->parentWidget(), &frame);
      QCOMPARE(browser->isVisible(), load);
      QCOMPARE(browser->windowTitle(), load ? QStringLiteral("Browser") : QStringLiteral("Browse"));
    });
  }

  // Two module files cannot be used. Start-up goes on with the two good versions, holds the report
  // back until the splash is gone, and then names both files in one message.
  void droppedFilesAreListedOnceAfterTheSplash() {
    test::DataDirFixture fixture;
    fixture.AddAlphaAndBeta();
    fixture.Dir().Write("broken.dat", "bible");
    fixture.AddVersion("lost.dat", "LST", "Lost Version", 9, 0, 3);
    RunProgram(fixture.Path(), [&](MainWindow& frame, SplashScreen& splash) {
      QTest::qWait(20);
      QVERIFY(m_messages.isEmpty());  // not while the splash is up
      // The click goes to the label on the splash, so a click on a child widget has to dismiss it
      // too.
      QTest::mouseClick(static_cast<QWidget*>(splash.statusLabel), Qt::LeftButton);
      QTRY_COMPARE(m_messages.size(), 1);
      QVERIFY(m_messages[0].contains("broken.dat"));
      QVERIFY(m_messages[0].contains("lost.dat"));
      QCOMPARE(test::FrameItems(frame, "versionAction").size(), size_t(2));
      // One box has come by now; the extra wait shows that no second one follows it.
      QTest::qWait(20);
      QCOMPARE(m_messages.size(), 1);
    });
  }

  void aMaximisedFrameRestoresTheWindowsAtTheirSavedBounds() {
    test::DataDirFixture fixture;
    fixture.AddAlphaAndBeta();
    fixture.Dir().Write("verbalum.ini", "[Main]\r\nMaximized=1\r\nOpened windows=1\r\n");
    // Two windows side by side over the height of the maximised frame's
    // area, taller than the area of a frame of the default size.
    std::vector<DesktopRecord> records(2);
    // The kind stays at its default, which opens a text window. The loop gives the rectangles 0,0
    // and 300,0, each 300 by 470, which are the ones compared below.
    for (int i = 0; i < 2; ++i) {
      records[size_t(i)].name = i == 0 ? "ALP" : "BET";
      records[size_t(i)].left = 300 * i;
      records[size_t(i)].width = 300;
      records[size_t(i)].height = 470;
    }
    DesktopFile::Write(fixture.Path() / "verbalum.dsk", records);
    RunProgram(fixture.Path(), [&](MainWindow& frame, SplashScreen&) {
      // The window system may apply the maximised size late, so this waits for an area that can
      // hold the saved height before looking at the windows.
      QTRY_VERIFY(frame.MdiArea()->viewport()->height() >= 470);
      const QList<QMdiSubWindow*> windows = frame.MdiArea()->subWindowList(QMdiArea::CreationOrder);
      QCOMPARE(windows.size(), 2);
      QTRY_COMPARE(windows[0]->geometry(), QRect(0, 0, 300, 470));
      QTRY_COMPARE(windows[1]->geometry(), QRect(300, 0, 300, 470));
    });
    QVERIFY(m_messages.isEmpty());
  }

  void aDamagedDesktopFileIsReportedAfterTheSplash() {
    test::DataDirFixture fixture;
    fixture.AddAlphaAndBeta();
    fixture.Dir().Write("verbalum.ini", "[Main]\r\nOpened windows=1\r\n");
    DesktopRecord alpha;
    alpha.name = "ALP";
    alpha.width = 300;
    alpha.height = 200;
    DesktopFile::Write(fixture.Path() / "verbalum.dsk", {alpha});
    // One whole record and then 100 bytes, too few for another: the first window still opens and
    // the tail is what gets reported.
    fixture.Dir().Write("verbalum.dsk", EncodeDesktopRecord(alpha) + std::string(100, '\0'));
    RunProgram(fixture.Path(), [&](MainWindow& frame, SplashScreen& splash) {
      QCOMPARE(frame.Children().size(), size_t(1));
      QTest::qWait(20);
      QVERIFY(m_messages.isEmpty());  // not while the splash is up
      QTest::keyClick(&splash, Qt::Key_Return);
      QTRY_COMPARE(m_messages.size(), 1);
      QVERIFY2(m_messages[0].contains("verbalum.dsk"), qPrintable(m_messages[0]));
    });
  }

  // The second call runs inside the first one's callback, while the first program still has the
  // directory. It returns 0, not 1, without starting a frame and without a message.
  void secondStartOnTheSameDirectoryEndsAtOnce() {
    test::DataDirFixture fixture;
    fixture.AddAlphaAndBeta();
    RunProgram(fixture.Path(), [&](MainWindow&, SplashScreen&) {
      bool secondStarted = false;
      QCOMPARE(RunProgram(fixture.Path(), [&](MainWindow&, SplashScreen&) { secondStarted = true; }), 0);
      QVERIFY(!secondStarted);
    });
    QVERIFY(m_messages.isEmpty());
  }

  // An installed program: the data directory is read-only (root could write
  // it all the same), the user's files go to the XDG places.
  void installedDataDirectoryKeepsTheUserFilesInTheXdgPlaces() {
    test::DataDirFixture fixture;
    fixture.AddAlphaAndBeta();
    test::TempDir home, config, userModules;
    std::filesystem::create_directory(home / "Documents");
    fixture.Dir().Write("verbalum.ini", "[Options]\r\nLanguage=Espanol\r\n");  // not the user's
    config.Write("verbalum.ini", "[Options]\r\nLanguage=English\r\n");
    {
      // This fixture only serves to build gamma.dat; the file is copied out before the block ends
      // and the fixture goes.
      test::DataDirFixture user;  // its Gamma version, in the user's module folder
      user.AddVersion("gamma.dat", "GAM", "Gamma Version", 0, 0, 9);
      std::filesystem::copy_file(user.Path() / "gamma.dat", userModules / "gamma.dat");
    }
    // Joins each file name with a hash of its contents, so a new, missing or changed file all show
    // as a difference. The list is sorted because a directory iterator promises no order.
    const auto listing = [&fixture] {
      QStringList names;
      for (const auto& entry : std::filesystem::directory_iterator(fixture.Path())) {
        QFile file(QString::fromStdString(entry.path().string()));
        file.open(QIODevice::ReadOnly);
        names << QString::fromStdString(entry.path().filename().string()) + QString::number(qHash(file.readAll()));
      }
      names.sort();
      return names;
    };
    const QStringList before = listing();
    // Only the directory loses its write bits. Its files keep theirs, so it is the listing before
    // and after that catches a file changed in place.
    std::filesystem::permissions(fixture.Path(), std::filesystem::perms::owner_write |
                                                     std::filesystem::perms::group_write |
                                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    // The expected document folder is the Documents directory made under this home above.
    qputenv("HOME", QByteArray::fromStdString(home.Path().string()));
    const DataLocations locations{fixture.Path(), config / "verbalumen", userModules.Path(), false};
    bool started = false;
    RunProgram(locations, [&](MainWindow& frame, SplashScreen& splash) {
      started = true;
      QTest::keyClick(&splash, Qt::Key_Return);
      // The settings file in the data directory asks for Espanol, so English shows that it was not
      // followed.
      QCOMPARE(frame.Data().languages.ActiveName(), std::string("English"));
      // Alpha and Beta come from the data directory, Gamma from the user's module folder.
      QCOMPARE(test::FrameItems(frame, "versionAction").size(), size_t(3));
      QCOMPARE(UserDocumentFolder(frame.Data()), home / "Documents");
      // Closing the frame runs the exit path too, so whatever it writes is covered by the second
      // listing.
      frame.close();
    });
    qunsetenv("HOME");
    QVERIFY(started);
    // The test never makes the verbalumen folder, so the program has to have made it as well as
    // the file.
    QVERIFY(std::filesystem::exists(config / "verbalumen" / "verbalum.ini"));
    QCOMPARE(listing(), before);
    QVERIFY(m_messages.isEmpty());
  }

  // With no settings file written, the frame takes its share of the screen and opens one text
  // window, on version slot 0 at that version's first verse.
  void firstStartFillsTheScreenShareAndShowsText() {
    test::DataDirFixture fixture;
    fixture.AddAlphaAndBeta();
    bool started = false;
    RunProgram(fixture.Path(), [&](MainWindow& frame, SplashScreen&) {
      started = true;
      const QRect available = frame.screen()->availableGeometry();
      QCOMPARE(frame.geometry().size(), QSize(available.width() * 640 / 800, available.height() * 452 / 600));
      QCOMPARE(frame.pos(), FirstStartBounds(available).topLeft());
      const QList<QMdiSubWindow*> windows = frame.MdiArea()->subWindowList();
      QCOMPARE(windows.size(), 1);
      auto* text = qobject_cast<TextWindow*>(windows[0]->widget());
      QVERIFY(text != nullptr);
      QCOMPARE(text->VersionSlot(), 0);
      QCOMPARE(text->Position(), frame.Data().versions[0]->FirstVerseNumber());
      // Tiled: the one window fills the area.
      QCOMPARE(windows[0]->geometry(), frame.MdiArea()->viewport()->rect());
    });
    QVERIFY(started);
  }

  // Width is 640/800 and height 452/600 of the available area, rounded down, then centred from the
  // area's own origin. For the panel row: 1920 * 640 / 800 = 1536 and 1048 * 452 / 600 = 789; left
  // is (1920 - 1536) / 2 = 192 and top is 32 + (1048 - 789) / 2 = 161.
  void firstStartBoundsAreTheClassicShareCentred_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("bounds");
    QTest::newRow("the classic screen") << QRect(0, 0, 800, 600) << QRect(80, 74, 640, 452);
    QTest::newRow("1600 x 1000") << QRect(0, 0, 1600, 1000) << QRect(160, 123, 1280, 753);
    QTest::newRow("a panel on top") << QRect(0, 32, 1920, 1048) << QRect(192, 161, 1536, 789);
    QTest::newRow("a second screen") << QRect(1920, 0, 1280, 1024) << QRect(2048, 126, 1024, 771);
  }
  void firstStartBoundsAreTheClassicShareCentred() {
    QFETCH(QRect, available);
    QFETCH(QRect, bounds);
    QCOMPARE(FirstStartBounds(available), bounds);
  }

  // Saved bounds make this no first start, so neither the screen share nor the first text window
  // applies. Only the size is compared, not Top and Left.
  void savedWindowSetupRestoresAsSaved() {
    test::DataDirFixture fixture;
    fixture.AddAlphaAndBeta();
    fixture.Dir().Write("verbalum.ini", "[Main]\r\nTop=40\r\nLeft=50\r\nWidth=600\r\nHeight=420\r\n");
    RunProgram(fixture.Path(), [&](MainWindow& frame, SplashScreen&) {
      QCOMPARE(frame.geometry().size(), QSize(600, 420));
      QVERIFY(frame.MdiArea()->subWindowList().isEmpty());
    });
  }

 private:
  // Texts of the error boxes in the order they came; emptied before each test.
  QStringList m_messages;
};

}  // namespace vbl::ui

// The macro makes the QApplication that the widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(vbl::ui::ProgramEntryTest)
#include "programentry_test.moc"
