// The SWORD import dialog on Debian's SWORD library: the list as the command
// line gives it, a locked module greyed with its reason, an import with its
// report, Cancel during the read, and the Library menu item of the frame.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "core/base/files.h"
#include "core/modules/moduleheader.h"
#include "ui/frame/mainwindow.h"
#include "ui/library/swordimportdialog.h"
#include "ui/support/datadirfixture.h"

namespace vbl::ui {
namespace {

// The tests use the installed library in place and count on its modules engKJV2006eb, Nave and
// MHCC. The entry counts and titles they compare belong to that data.
const std::filesystem::path kSystemSword = "/usr/share/sword";

// Column 0 holds the module's name, matched whole and with case, so "Nave" does not find "nave".
// Null means no such row. The row belongs to the dialog's tree and must not be used after the
// dialog is gone.
QTreeWidgetItem* ItemOf(const SwordImportDialog& dialog, const QString& name) {
  const auto found = dialog.ModuleList()->findItems(name, Qt::MatchExactly, 0);
  return found.isEmpty() ? nullptr : found.front();
}

// A SWORD library of Debian's modules and one locked module on the KJV's files.
struct LockedLibrary {
  // Only mods.d is a real directory here. DataPath starts at ./modules, which the link sends to
  // the installed files, so nothing is copied. A write below dir/modules would reach the system
  // library.
  LockedLibrary() {
    std::filesystem::create_directories(dir / "mods.d");
    std::filesystem::create_directory_symlink(kSystemSword / "modules", dir / "modules");
    dir.Write("mods.d/locked.conf",
              "[Locked]\nDataPath=./modules/texts/ztext/engKJV2006eb/\nModDrv=zText\nSourceType=OSIS\n"
              "Encoding=UTF-8\nCompressType=ZIP\nBlockType=BOOK\nVersification=KJV\nCipherKey=\n");
  }
  test::TempDir dir;
};

// Debian's Nave twice: once whole, once with its entry data scrambled, which
// crashes libsword.
struct CrashingLibrary {
  // The data is copied, not linked as in LockedLibrary, because one copy is overwritten below.
  CrashingLibrary() {
    std::filesystem::create_directories(dir / "mods.d");
    for (const char* name : {"whole", "crashing"}) {
      const std::filesystem::path data = dir / "modules" / name;
      std::filesystem::create_directories(data);
      // Copying a directory onto an existing one puts its files straight into it, giving
      // modules/whole/nave.dat. The "/nave" that ends DataPath is therefore the stem of the file
      // names, not a further directory.
      std::filesystem::copy(kSystemSword / "modules/lexdict/zld/nave", data);
      dir.Write(std::string("mods.d/") + name + ".conf",
                std::string("[") + name + "]\nDataPath=./modules/" + name +
                    "/nave\nModDrv=zLD\nSourceType=TEI\nCompressType=ZIP\nEncoding=UTF-8\nDescription=Nave " +
                    name + "\n");
    }
    const std::filesystem::path scrambled = dir / "modules/crashing/nave.dat";
    // The copy may carry over a read-only mode. The add option keeps the read bits that
    // ReadWholeFile needs; the default would replace the whole mode.
    std::filesystem::permissions(scrambled, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    std::string bytes = ReadWholeFile(scrambled);
    // The fixed seed gives the same bytes on every run, so the crash does not depend on chance.
    // Only the length of the old data survives. The unsigned product wraps at 32 bits, and the
    // cast keeps bits 16 to 23: from 7 the state becomes 3429651764, shifted 52332, and the first
    // byte is 108.
    uint32_t state = 7;
    for (char& c : bytes) c = char((state = state * 1103515245u + 12345u) >> 16);
    test::TempDir::WriteFile(scrambled, bytes);
  }
  test::TempDir dir;
};

}  // namespace

// QtTest runs each private slot as a test of its own, with its own fixture and dialog. Locals die
// in reverse order, so keep the data and directories declared before the dialog built on them.
class SwordImportDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void listsTheInstalledModulesWithWhyNot() {
    test::DataDirFixture fixture;
    const auto data = fixture.Load();
    LockedLibrary library;
    test::TempDir out;
    SwordImportDialog dialog(*data, library.dir.Path(), out.Path());
    // One conf file gives one row, though the linked modules directory holds the data of many
    // more.
    QCOMPARE(dialog.ModuleList()->topLevelItemCount(), 1);
    QTreeWidgetItem* locked = ItemOf(dialog, QStringLiteral("Locked"));
    QVERIFY(locked != nullptr);
    // Column 4 says whether the module can be imported: "yes", or the reason why not.
    QCOMPARE(locked->text(4), QStringLiteral("locked: its CipherKey is not set"));
    QVERIFY(!(locked->flags() & Qt::ItemIsEnabled));
    QVERIFY(!(locked->flags() & Qt::ItemIsUserCheckable));

    SwordImportDialog system(*data, kSystemSword, out.Path());
    QTreeWidgetItem* kjv = ItemOf(system, QStringLiteral("engKJV2006eb"));
    QVERIFY(kjv != nullptr);
    QCOMPARE(kjv->text(1), QStringLiteral("bible"));
    QCOMPARE(kjv->text(2), QStringLiteral("KJV"));
    QCOMPARE(kjv->text(4), QStringLiteral("yes"));
    QCOMPARE(kjv->checkState(0), Qt::Unchecked);
  }

  void importsTheCheckedModuleAndSaysWhenItAppears() {
    test::DataDirFixture fixture;
    const auto data = fixture.Load();
    test::TempDir out;
    SwordImportDialog dialog(*data, kSystemSword, out.Path());
    dialog.show();
    ItemOf(dialog, QStringLiteral("Nave"))->setCheckState(0, Qt::Checked);
    // The click is delivered synchronously, so the whole import has run inside the button's
    // handler when the next line looks for the file.
    QTest::mouseClick(dialog.ImportButton(), Qt::LeftButton);
    QVERIFY(std::filesystem::exists(out / "nave.dat"));
    QCOMPARE(dialog.ProgressBar()->value(), dialog.ProgressBar()->maximum());
    const QString status = dialog.StatusLabel()->text();
    QVERIFY2(status.contains(QStringLiteral("nave.dat: Nave, 5322 entries")), qPrintable(status));
    QVERIFY2(status.contains(QStringLiteral("at the next start")), qPrintable(status));
    // The buttons must be back in their idle state, ready for another import.
    QVERIFY(!dialog.Importing());
    QVERIFY(dialog.ImportButton()->isEnabled());
    QVERIFY(!dialog.CancelButton()->isEnabled());
  }

  // A module imports in UTF-8 unless the user asks for the code page, as
  // the command line's --to-code-page does.
  void theCodePageChoiceDecidesHowTheTextsAreStored() {
    test::DataDirFixture fixture;
    const auto data = fixture.Load();
    for (const bool toCodePage : {false, true}) {
      // Each pass needs an empty directory. With nave.dat left from the first pass, the second
      // would report the module as already present and the old encoding would be read.
      test::TempDir out;
      SwordImportDialog dialog(*data, kSystemSword, out.Path());
      // On the second pass this also shows that a new dialog does not take over the last one's
      // choice.
      QVERIFY(!dialog.ToCodePageBox()->isChecked());
      QVERIFY(dialog.ToCodePageBox()->text().contains(QStringLiteral("1252")));
      dialog.ToCodePageBox()->setChecked(toCodePage);
      ItemOf(dialog, QStringLiteral("Nave"))->setCheckState(0, Qt::Checked);
      dialog.ImportChecked();
      QVERIFY(std::filesystem::exists(out / "nave.dat"));
      const ModuleHeader head = ParseModuleHeader(ReadWholeFile(out / "nave.dat"));
      QCOMPARE(head.encoding, toCodePage ? TextEncoding::kCodePage : TextEncoding::kUtf8);
    }
  }

  void cancelStopsTheReadAndWritesNothing() {
    test::DataDirFixture fixture;
    const auto data = fixture.Load();
    test::TempDir out;
    SwordImportDialog dialog(*data, kSystemSword, out.Path());
    dialog.show();
    ItemOf(dialog, QStringLiteral("MHCC"))->setCheckState(0, Qt::Checked);
    ItemOf(dialog, QStringLiteral("Nave"))->setCheckState(0, Qt::Checked);
    // The click reaches the dialog through the events the read lets through.
    bool cancelWasEnabled = false;
    // The timer is set before the import because ImportChecked returns only when the read is over.
    // The button's state is stored and checked later, since a failing QVERIFY in the lambda would
    // leave only the lambda.
    QTimer::singleShot(0, &dialog, [&] {
      cancelWasEnabled = dialog.CancelButton()->isEnabled();
      QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    });
    dialog.ImportChecked();
    QVERIFY(cancelWasEnabled);
    // Two modules were checked, and neither may leave a file, not even a partial one.
    QVERIFY(std::filesystem::is_empty(out.Path()));
    QVERIFY2(dialog.StatusLabel()->text().contains(QStringLiteral("cancelled")),
             qPrintable(dialog.StatusLabel()->text()));
  }

  // The crash must not take the test process or the rest of the import with it: the report names
  // the broken module, and the other one is still written.
  void aModuleThatCrashesTheReaderIsRefusedByNameAndTheNextImports() {
    test::DataDirFixture fixture;
    const auto data = fixture.Load();
    CrashingLibrary library;
    test::TempDir out;
    SwordImportDialog dialog(*data, library.dir.Path(), out.Path());
    dialog.show();
    ItemOf(dialog, QStringLiteral("crashing"))->setCheckState(0, Qt::Checked);
    ItemOf(dialog, QStringLiteral("whole"))->setCheckState(0, Qt::Checked);
    QTest::mouseClick(dialog.ImportButton(), Qt::LeftButton);
    const QString status = dialog.StatusLabel()->text();
    QVERIFY2(status.contains(QStringLiteral("crashing: reading it crashed the SWORD reader")), qPrintable(status));
    // The count equals Nave's because this copy is unaltered; the name and file name come from the
    // conf section.
    QVERIFY2(status.contains(QStringLiteral("whole.dat: whole, 5322 entries")), qPrintable(status));
    QVERIFY2(status.contains(QStringLiteral("at the next start")), qPrintable(status));
    QCOMPARE(std::filesystem::is_regular_file(out / "whole.dat"), true);
    QVERIFY(!std::filesystem::exists(out / "crashing.dat"));
    QVERIFY(dialog.ImportButton()->isEnabled());
  }

  void titlesShowAndWhatIsPresentIsMarkedAndNotWrittenAgain() {
    test::DataDirFixture fixture;
    // The library calls this module engKJV2006eb, so marking it as present as KJV cannot rest on
    // equal names.
    fixture.AddVersion("kjv.dat", "KJV", "King James Version", 0, 0, 9);
    const auto data = fixture.Load();
    test::TempDir out;
    {
      SwordImportDialog dialog(*data, kSystemSword, out.Path());
      QCOMPARE(ItemOf(dialog, QStringLiteral("engKJV2006eb"))->text(5),
               QStringLiteral("King James Version (already present as KJV)"));
      QCOMPARE(ItemOf(dialog, QStringLiteral("Nave"))->text(5), QStringLiteral("Nave's Topical Bible"));
      ItemOf(dialog, QStringLiteral("Nave"))->setCheckState(0, Qt::Checked);
      dialog.ImportChecked();
      QVERIFY(std::filesystem::exists(out / "nave.dat"));
    }
    // The data is not loaded again after the import, while the directory now holds nave.dat.
    SwordImportDialog again(*data, kSystemSword, out.Path());
    QCOMPARE(ItemOf(again, QStringLiteral("Nave"))->text(5),
             QStringLiteral("Nave's Topical Bible (already present as Nave)"));
    // Unlike a locked row, a present one can still be checked; the import itself turns it down.
    ItemOf(again, QStringLiteral("Nave"))->setCheckState(0, Qt::Checked);
    // Taken before the second import, so that an equal time afterwards shows the file was left
    // alone.
    const auto written = std::filesystem::last_write_time(out / "nave.dat");
    again.ImportChecked();
    const QString status = again.StatusLabel()->text();
    QVERIFY2(status.contains(QStringLiteral("Nave: already present as Nave (nave.dat)")), qPrintable(status));
    QVERIFY2(status.contains(QStringLiteral("Nothing was written.")), qPrintable(status));
    QVERIFY2(!status.contains(QStringLiteral("at the next start")), qPrintable(status));
    QCOMPARE(std::filesystem::last_write_time(out / "nave.dat"), written);
  }

  void theLibraryMenuBeginsWithTheImportItem() {
    test::DataDirFixture fixture;
    const auto data = fixture.Load();
    MainWindow frame(*data);
    // The menu and its action are found by object name, so renaming either in the frame breaks
    // this test.
    auto* library = frame.findChild<QMenu*>(QStringLiteral("libraryMenu"));
    QVERIFY(library != nullptr);
    QAction* first = library->actions().front();
    QCOMPARE(first->objectName(), QStringLiteral("importSwordAction"));
    QCOMPARE(first->text(), QStringLiteral("Import &SWORD modules..."));
    QVERIFY(first->isEnabled());
  }
};

}  // namespace vbl::ui

// This expands to main() and so stands outside the namespace. It creates the application object
// that widgets need. The moc include follows because the Q_OBJECT class is defined in a source
// file.
QTEST_MAIN(vbl::ui::SwordImportDialogTest)
#include "swordimportdialog_test.moc"
