// One running program per data directory: a second start reaches the first.
#include <QSignalSpy>
#include <QTest>

#include "support/tempdir.h"
#include "ui/frame/singleinstance.h"

namespace vbl::ui {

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
};

}  // namespace vbl::ui

QTEST_MAIN(vbl::ui::SingleInstanceTest)
#include "singleinstance_test.moc"
