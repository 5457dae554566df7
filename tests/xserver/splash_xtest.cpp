// The splash window under a window manager: a click on the frame beside it
// gives the frame the focus, and the next key still dismisses the splash.
#include <QTest>

#include "ui/app/commandguard.h"
#include "ui/app/splashscreen.h"
#include "ui/frame/mainwindow.h"
#include "ui/program/programentry.h"
#include "xserver/realx.h"

namespace vbl::ui {

class SplashRealXTest final : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    m_messages.clear();
    SetErrorBoxForTests([this](const QString& text) { m_messages << text; });
  }
  void cleanup() { SetErrorBoxForTests({}); }

  void aKeyDismissesTheSplashAfterAClickOnTheFrame() {
    const test::BundledDataDir dir({"kjv.dat"});
    dir.Write("verbalum.ini", "[Main]\r\nTop=0\r\nLeft=0\r\nWidth=900\r\nHeight=800\r\n");
    bool ran = false;
    RunProgram(dir.Path(), [&](MainWindow& frame, SplashScreen& splash) {
      ran = true;
      QVERIFY(test::WaitForWindow(QStringLiteral("^Verbalumen$")) != 0);
      QVERIFY(test::ActivateForInput(splash));
      QVERIFY(QTest::qWaitForWindowExposed(&frame, test::kRealXTimeoutMs));
      // A point of the frame that the splash does not cover.
      const QPoint beside(40, frame.height() / 2);
      QVERIFY(!splash.geometry().contains(frame.mapToGlobal(beside)));
      QVERIFY(test::ClickAt(frame, beside));
      QTRY_VERIFY_WITH_TIMEOUT(!splash.isActiveWindow(), test::kRealXTimeoutMs);
      QVERIFY(splash.isVisible());
      QVERIFY(!frame.isEnabled());
      QVERIFY(test::PressKeys(QStringLiteral("space")));
      QTRY_VERIFY_WITH_TIMEOUT(!splash.isVisible(), test::kRealXTimeoutMs);
      QVERIFY(frame.isEnabled());
      QTRY_VERIFY(frame.isActiveWindow());
    });
    QVERIFY(ran);
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(QLatin1Char('\n'))));
  }

 private:
  QStringList m_messages;
};

}  // namespace vbl::ui

QTEST_MAIN(vbl::ui::SplashRealXTest)
#include "splash_xtest.moc"
