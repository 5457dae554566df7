// The About box closes on a click or a key and centres on its parent.
#include <QLabel>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "ui/frame/aboutdialog.h"

namespace vbl::ui {

class AboutDialogTest final : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test finds this table by its name, the test's own plus _data, and runs the test once per
  // row, each time with a new dialog.
  void closesOnAClickOrAKey_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("key") << 0;
    QTest::newRow("click on the text") << 1;
    QTest::newRow("click on the picture") << 2;
  }
  void closesOnAClickOrAKey() {
    QFETCH(int, how);
    AboutDialog about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    if (how == 0) QTest::keyClick(&about, Qt::Key_A);
    // A text edit receives its mouse events through its viewport, so the click has to go there.
    if (how == 1) QTest::mouseClick(about.aboutText->viewport(), Qt::LeftButton);
    if (how == 2) QTest::mouseClick(static_cast<QWidget*>(about.picture), Qt::LeftButton);
    QVERIFY(!about.isVisible());
    QCOMPARE(about.result(), int(QDialog::Accepted));
  }

  void centresOnItsParent() {
    QWidget parent;
    parent.setGeometry(100, 100, 800, 600);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    // Created only once the parent is on screen, when its frame size is known. If the window
    // system adds no border, the frame starts at 100, 100 and measures 800 by 600, which puts the
    // dialog at 100 + 400 - 167 = 333 across and 100 + 300 - 161 = 239 down.
    AboutDialog about(&parent);
    const QRect frame = parent.frameGeometry();
    QCOMPARE(about.pos(), QPoint(frame.left() + frame.width() / 2 - 334 / 2, frame.top() + frame.height() / 2 - 322 / 2));
    QCOMPARE(about.size(), QSize(334, 322));
    QCOMPARE(about.versionLabel->text(), QStringLiteral("Version 1.0"));
  }
};

}  // namespace vbl::ui

QTEST_MAIN(vbl::ui::AboutDialogTest)
#include "aboutdialog_test.moc"
