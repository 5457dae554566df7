// The window setup restored at start-up as the user meets it: under a window
// manager that maximises the frame only after it is shown, with the splash
// window active while the windows come back.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <algorithm>

#include "core/desktop/desktopfile.h"
#include "core/desktop/desktoprecord.h"
#include "ui/app/commandguard.h"
#include "ui/program/programentry.h"
#include "ui/app/splashscreen.h"
#include "ui/frame/browserwindow.h"
#include "ui/frame/mainwindow.h"
#include "ui/program/windowsetup.h"
#include "ui/views/textwindow.h"
#include "xserver/realx.h"

namespace vbl::ui {

class WindowSetupRealXTest final : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    m_messages.clear();
    SetErrorBoxForTests([this](const QString& text) { m_messages << text; });
  }
  void cleanup() { SetErrorBoxForTests({}); }

  void maximisedFrameGetsTheSavedWindowsBackAsTheyWere() {
    const test::BundledDataDir dir({"kjv.dat"});
    dir.Write("verbalum.ini", "[Main]\r\nMaximized=1\r\nOpened windows=1\r\n[Browser]\r\nLoad=1\r\n");
    // Four tiled windows over the height of a maximised frame's area, far
    // taller than the area of a frame of the default size.
    std::vector<DesktopRecord> records(4);
    for (int i = 0; i < 4; ++i) {
      records[size_t(i)].name = "KJV";
      records[size_t(i)].position = 100 * (i + 1);
      records[size_t(i)].left = 300 * i;
      records[size_t(i)].width = 300;
      records[size_t(i)].height = 800;
    }
    DesktopFile::Write(dir.Path() / "verbalum.dsk", records);
    bool ran = false;
    RunProgram(dir.Path(), [&](MainWindow& frame, SplashScreen& splash) {
      ran = true;
      QVERIFY(test::WaitForWindow(QStringLiteral("^Verbalumen$")) != 0);
      QTRY_VERIFY(frame.isMaximized());
      QTRY_VERIFY(frame.MdiArea()->viewport()->height() >= 800);
      const QList<QMdiSubWindow*> windows = frame.MdiArea()->subWindowList(QMdiArea::CreationOrder);
      QCOMPARE(windows.size(), 4);
      for (int i = 0; i < 4; ++i) QTRY_COMPARE(windows[i]->geometry(), QRect(300 * i, 0, 300, 800));

      QVERIFY(test::ActivateForInput(splash));
      QVERIFY(test::PressKeys(QStringLiteral("Return")));
      QTRY_VERIFY(frame.isActiveWindow());
      // Each restored window was active in turn: the last one is, and the
      // Browser follows it.
      QTRY_COMPARE(frame.MdiArea()->activeSubWindow(), windows[3]);
      QVERIFY(frame.MdiArea()->subWindowList(QMdiArea::ActivationHistoryOrder) == windows);
      auto* browser = qobject_cast<BrowserWindow*>(frame.Browser());
      QVERIFY(browser != nullptr && browser->isVisible());
      QTRY_COMPARE(browser->Target(), windows[3]->widget());
    });
    QVERIFY(ran);
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(QLatin1Char('\n'))));
  }

  // Windows tiled smaller than their layouts would like, and minimised
  // ones, come back exactly as saved, and a save at once writes the same
  // records again (in the other order: the window restored last is the most
  // recently active).
  void restoredWindowsComeBackAsSavedAndSaveTheSameAgain_data() {
    QTest::addColumn<bool>("maximized");
    QTest::newRow("frame of its own size") << false;
    // Maximised only once the window manager answers, after the restore.
    QTest::newRow("maximised frame") << true;
  }
  void restoredWindowsComeBackAsSavedAndSaveTheSameAgain() {
    QFETCH(bool, maximized);
    const test::BundledDataDir dir({"kjv.dat", "mhcc.dat", "naves.dat"});
    dir.Write("verbalum.ini", std::string("[Main]\r\nMaximized=") + (maximized ? "1" : "0") +
                                  "\r\nTop=0\r\nLeft=0\r\nWidth=1000\r\nHeight=960\r\nOpened windows=1\r\n"
                                  "Minimized windows=5,6\r\n");
    struct Row {
      DesktopKind kind;
      const char* name;
      QRect bounds;
    };
    // Text, commentary and dictionary windows 100 pixels high, tiled; then
    // two text windows saved minimised, with the bounds they get back.
    const Row rows[] = {
        {DesktopKind::kTextWindow, "KJV", QRect(0, 0, 600, 100)},
        {DesktopKind::kLibraryBook, "MHCC", QRect(0, 100, 600, 100)},
        {DesktopKind::kLibraryBook, "Nave", QRect(0, 200, 600, 100)},
        {DesktopKind::kResults, "", QRect(0, 300, 600, 100)},
        {DesktopKind::kTextWindow, "KJV", QRect(0, 400, 600, 100)},
        {DesktopKind::kTextWindow, "KJV", QRect(620, 40, 300, 400)},
        {DesktopKind::kTextWindow, "KJV", QRect(620, 300, 250, 200)},
    };
    std::vector<DesktopRecord> records;
    for (const Row& row : rows) {
      DesktopRecord record;
      record.kind = row.kind;
      record.name = row.name;
      if (row.kind == DesktopKind::kTextWindow) record.position = 1000 * int(records.size());
      record.flagA = row.kind == DesktopKind::kLibraryBook && std::string_view(row.name) == "MHCC";
      record.flagB = record.flagA;
      record.left = row.bounds.left();
      record.top = row.bounds.top();
      record.width = row.bounds.width();
      record.height = row.bounds.height();
      records.push_back(record);
    }
    DesktopFile::Write(dir.Path() / "verbalum.dsk", records);
    bool ran = false;
    RunProgram(dir.Path(), [&](MainWindow& frame, SplashScreen& splash) {
      ran = true;
      QVERIFY(test::WaitForWindow(QStringLiteral("^Verbalumen$")) != 0);
      QVERIFY(test::ActivateForInput(splash));
      QVERIFY(test::PressKeys(QStringLiteral("Return")));
      QTRY_VERIFY(frame.isActiveWindow());
      QTRY_COMPARE(frame.isMaximized(), maximized);
      QVERIFY2(frame.MdiArea()->viewport()->height() > 520, "the frame's area holds the records");
      const QList<QMdiSubWindow*> windows = frame.MdiArea()->subWindowList(QMdiArea::CreationOrder);
      QCOMPARE(windows.size(), qsizetype(std::size(rows)));
      for (size_t i = 0; i < std::size(rows); ++i) {
        const bool minimized = i >= 5;
        QTRY_VERIFY2(windows[qsizetype(i)]->isMinimized() == minimized, QByteArray::number(int(i)));
        if (!minimized) QCOMPARE(windows[qsizetype(i)]->geometry(), rows[i].bounds);
      }

      // Each restored window was active in turn, in file order.
      QTRY_VERIFY(frame.MdiArea()->subWindowList(QMdiArea::ActivationHistoryOrder) == windows);
      auto* setup = frame.findChild<WindowSetup*>();
      QVERIFY(setup != nullptr);
      setup->SaveWindowSetup();
      DesktopFile file(dir.Path() / "verbalum.dsk");
      std::vector<DesktopRecord> saved;
      while (std::optional<DesktopRecord> record = file.Next()) saved.push_back(*record);
      std::reverse(saved.begin(), saved.end());
      QCOMPARE(saved.size(), records.size());
      for (size_t i = 0; i < saved.size(); ++i) {
        const DesktopRecord& r = saved[i];
        QVERIFY2(r == records[i], qPrintable(QStringLiteral("%1: %2 at %3, %4,%5 %6x%7")
                                                 .arg(i)
                                                 .arg(QString::fromStdString(r.name))
                                                 .arg(r.position)
                                                 .arg(r.left)
                                                 .arg(r.top)
                                                 .arg(r.width)
                                                 .arg(r.height)));
      }
      QCOMPARE(frame.Data().settings->MinimizedRecords(), (std::vector<int>{0, 1}));

      // Restored by the user, a minimised window gets its saved bounds.
      windows[5]->showNormal();
      QTRY_COMPARE(windows[5]->geometry(), rows[5].bounds);
    });
    QVERIFY(ran);
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(QLatin1Char('\n'))));
  }

 private:
  QStringList m_messages;
};

}  // namespace vbl::ui

QTEST_MAIN(vbl::ui::WindowSetupRealXTest)
#include "windowsetup_xtest.moc"
