// The splash window: progress over the version tables, and dismissal.
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>

#include "ui/app/loadingsequence.h"
#include "ui/app/splashscreen.h"
#include "ui/app/uitext.h"
#include "ui/support/datadirfixture.h"

namespace vbl::ui {

class SplashScreenTest final : public QObject {
  Q_OBJECT

 private slots:
  // Two versions at five steps each give a maximum of 10. The value must reach it exactly, so no
  // step is skipped or counted twice. The bar is then hidden, and the status line shows a message
  // from the loaded language.
  void progressMaximumIsFiveStepsPerSlot() {
    test::DataDirFixture fixture;
    fixture.AddAlphaAndBeta();
    SplashScreen splash;
    splash.show();
    ProgramData data;
    LoadProgramData(data, fixture.Path(), &splash, nullptr);
    QCOMPARE(data.versions.size(), size_t(2));
    QCOMPARE(splash.ProgressBar()->maximum(), 10);
    QCOMPARE(splash.ProgressBar()->value(), 10);
    QVERIFY(splash.ProgressBar()->isHidden());
    QCOMPARE(splash.Status(), UiText(data).Message(39));
  }

  void dismissedByAKeyOrAClickOnThePicture_data() {
    QTest::addColumn<bool>("byKey");
    QTest::newRow("key") << true;
    QTest::newRow("click") << false;
  }
  // Either way of dismissal must hide the window and emit the signal once, not once per event.
  void dismissedByAKeyOrAClickOnThePicture() {
    QFETCH(bool, byKey);
    SplashScreen splash;
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    QSignalSpy dismissed(&splash, &SplashScreen::Dismissed);
    if (byKey) {
      QTest::keyClick(&splash, Qt::Key_Space);
    } else {
      // The click goes to the picture inside the window, not to the window itself.
      QTest::mouseClick(static_cast<QWidget*>(splash.picture), Qt::LeftButton);
    }
    QCOMPARE(dismissed.count(), 1);
    QVERIFY(!splash.isVisible());
  }

  // A key for the frame disabled under the splash (the focus went there
  // with a click beside the splash) dismisses it as a key on it does; a
  // window that takes input, such as a dialog of the loading, keeps its keys.
  void keysForADisabledWindowDismissItAndOtherWindowsKeepTheirs_data() {
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("dismisses");
    QTest::newRow("disabled frame") << false << true;
    QTest::newRow("a dialog") << true << false;
  }
  void keysForADisabledWindowDismissItAndOtherWindowsKeepTheirs() {
    QFETCH(bool, enabled);
    QFETCH(bool, dismisses);
    SplashScreen splash;
    splash.show();
    QLineEdit other;
    other.setEnabled(enabled);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QSignalSpy dismissed(&splash, &SplashScreen::Dismissed);
    QTest::keyClick(&other, Qt::Key_A);
    QCOMPARE(dismissed.count(), dismisses ? 1 : 0);
    QCOMPARE(splash.isVisible(), !dismisses);
    QCOMPARE(other.text(), QString(enabled ? "a" : ""));
    // A click elsewhere is no click on the splash.
    QTest::mouseClick(&other, Qt::LeftButton);
    QCOMPARE(dismissed.count(), dismisses ? 1 : 0);
  }

  void staysAfterLoadingUntilDismissed() {
    test::DataDirFixture fixture;
    fixture.AddAlphaAndBeta();
    SplashScreen splash;
    splash.show();
    ProgramData data;
    LoadProgramData(data, fixture.Path(), &splash, nullptr);
    // Runs the event loop for a moment, so that a close left in the queue by the load would take
    // effect before the check.
    QTest::qWait(50);
    QVERIFY(splash.isVisible());
  }
};

}  // namespace vbl::ui

QTEST_MAIN(vbl::ui::SplashScreenTest)
#include "splashscreen_test.moc"
