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

 private:
  QStringList m_messages;
};

}  // namespace vbl::ui

QTEST_MAIN(vbl::ui::WindowSetupRealXTest)
#include "windowsetup_xtest.moc"
