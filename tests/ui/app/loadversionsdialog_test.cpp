// The Load versions dialog: at least one version stays selected; OK writes
// the load flags, Escape keeps them.
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "ui/app/loadversionsdialog.h"
#include "ui/app/uitext.h"
#include "ui/support/datadirfixture.h"

namespace vbl::ui {
namespace {

// The click goes to the viewport, because that is the widget which receives the mouse in an item
// view and in whose coordinates visualItemRect answers. The dialog must be on screen already, or
// the rectangle has no valid layout behind it.
void ClickRow(QListWidget* list, int row) {
  const QRect rect = list->visualItemRect(list->item(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// The flags come in catalogue order, which is also the order of the rows in the dialog.
std::vector<bool> Flags(const ModuleCatalogue& catalogue) {
  std::vector<bool> flags;
  for (const ModuleHeader& head : catalogue.Versions()) flags.push_back(head.loadFlag);
  return flags;
}

}  // namespace

// init gives each test new data in which only the first version, ALP, is flagged, so the flags
// start as true, false, false.
class LoadVersionsDialogTest final : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    m_fixture = std::make_unique<test::DataDirFixture>();
    m_fixture->AddAlphaAndBeta();
    m_fixture->AddVersion("gamma.dat", "GAM", "Gamma Version", 0, 0, 9);
    m_fixture->Dir().Write("verbalum.ini", "[Load]\nALP=1\nBET=0\nGAM=0\n");
    m_data = m_fixture->Load();
  }

  // With row 0 alone selected, a click on it is refused. After row 2 is added the selection is
  // rows 0 and 2, so the same click is now accepted and leaves row 2.
  void clickingTheOnlySelectedEntryKeepsIt() {
    LoadVersionsDialog dialog(m_data->catalogue, UiText(*m_data));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.versionList->selectedItems().size(), 1);
    ClickRow(dialog.versionList, 0);
    QCOMPARE(dialog.versionList->selectedItems().size(), 1);
    QVERIFY(dialog.versionList->item(0)->isSelected());
    ClickRow(dialog.versionList, 2);  // toggles another on
    ClickRow(dialog.versionList, 0);  // and now the first may go
    QVERIFY(!dialog.versionList->item(0)->isSelected());
    QVERIFY(dialog.versionList->item(2)->isSelected());
  }

  // Row 1 joins row 0, so the flags go from true, false, false to true, true, false and the load
  // count becomes 2.
  void okWritesTheSelectionIntoTheLoadFlags() {
    LoadVersionsDialog dialog(m_data->catalogue, UiText(*m_data));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    ClickRow(dialog.versionList, 1);
    QTest::mouseClick(dialog.okButton, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(Flags(m_data->catalogue), std::vector<bool>({true, true, false}));
    QCOMPARE(m_data->catalogue.LoadCount(), 2);
  }

  // Both clicks change the selection, so all three rows are selected when Escape comes. The
  // unchanged flags show that the dialog works on its own selection until OK.
  void escapeKeepsTheFlags() {
    LoadVersionsDialog dialog(m_data->catalogue, UiText(*m_data));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    ClickRow(dialog.versionList, 1);
    ClickRow(dialog.versionList, 2);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(Flags(m_data->catalogue), std::vector<bool>({true, false, false}));
  }

  // The flags are cleared before the dialog is built. It is never shown here, so the selection
  // must be made in its constructor.
  void noFlagSetSelectsTheFirstEntry() {
    for (int i = 0; i < 3; ++i) m_data->catalogue.SetLoadFlag(i, false);
    LoadVersionsDialog dialog(m_data->catalogue, UiText(*m_data));
    QCOMPARE(dialog.versionList->selectedItems().size(), 1);
    QVERIFY(dialog.versionList->item(0)->isSelected());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Load versions"));
  }

 private:
  std::unique_ptr<test::DataDirFixture> m_fixture;
  std::unique_ptr<ProgramData> m_data;
};

}  // namespace vbl::ui

QTEST_MAIN(vbl::ui::LoadVersionsDialogTest)
#include "loadversionsdialog_test.moc"
