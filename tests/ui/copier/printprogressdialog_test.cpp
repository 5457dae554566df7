/*
 * Shows the print progress window on a real screen and checks its labels, window flags, fixed size
 * and position. ShowProgress both fills in the labels and shows the window, so the cases that
 * depend on size or position call it first and wait until the window is exposed.
 */
#include "ui/copier/printprogressdialog.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QtTest>

namespace vbl::ui {

class PrintProgressDialogTest final : public QObject {
  Q_OBJECT

 private slots:
  void showsStatusTitleAndPageAtOnce() {
    PrintProgressDialog dialog;
    dialog.ShowProgress(QStringLiteral("Currently Printing"), QStringLiteral("Versarion"), 3);
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Print Progress"));
    QCOMPARE(dialog.statusLabel->text(), QStringLiteral("Currently Printing"));
    QCOMPARE(dialog.titleLabel->text(), QStringLiteral("Versarion"));
    QCOMPARE(dialog.pageNumberCaption->text(), QStringLiteral("Page Number:"));
    QCOMPARE(dialog.pageNumberLabel->text(), QStringLiteral("3"));

    // Without a status the last one stays; title and page follow.
    dialog.ShowProgress(std::nullopt, QStringLiteral("Other"), 4);
    QCOMPARE(dialog.statusLabel->text(), QStringLiteral("Currently Printing"));
    QCOMPARE(dialog.titleLabel->text(), QStringLiteral("Other"));
    QCOMPARE(dialog.pageNumberLabel->text(), QStringLiteral("4"));
  }

  void isAToolWindowOnTopWithoutBorderIcons() {
    PrintProgressDialog dialog;
    const Qt::WindowFlags flags = dialog.windowFlags();
    // The window type is a value of several bits that Qt::Tool shares with other types, so it is
    // masked out and compared whole; testing single flags could match another type.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    // This hint turns off the default title bar buttons, so only those asked for explicitly would
    // appear.
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinMaxButtonsHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
  }

  void cannotBeResized() {
    PrintProgressDialog dialog;
    dialog.ShowProgress(QStringLiteral("Preparing to Print"), QStringLiteral("T"), 1);
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QSize size = dialog.size();
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    dialog.resize(size * 3);
    // Lets any resize still pending from the window system arrive, so that the size is compared
    // after it has settled.
    QCoreApplication::processEvents();
    QCOMPARE(dialog.size(), size);
  }

  void isCentredOnTheScreen() {
    PrintProgressDialog dialog;
    dialog.ShowProgress(QStringLiteral("Preparing to Print"), QStringLiteral("T"), 1);
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
    // The frame is centred, title bar included, on the full primary screen. Two pixels of slack
    // absorb the rounding when odd sizes are halved.
    const QPoint offset = dialog.frameGeometry().center() - centre;
    QVERIFY(qAbs(offset.x()) <= 2 && qAbs(offset.y()) <= 2);
  }
};

}  // namespace vbl::ui

QTEST_MAIN(vbl::ui::PrintProgressDialogTest)
#include "printprogressdialog_test.moc"
