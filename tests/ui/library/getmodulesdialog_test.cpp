// The Get modules dialog against a SWORD repository made here from Debian's
// modules and served on the loopback address: nothing goes on the network
// before the disclaimer is accepted, the list and its boxes, an install that
// is readable at once in the frame's menus and windows, Cancel during a
// download that leaves everything as it was, an update, a removal of a
// module the run reads, and a failure that names repository and module.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include "ui/frame/mainwindow.h"
#include "ui/frame/textwindowport.h"
#include "ui/library/getmodulesdialog.h"
#include "ui/library/libraryframelink.h"
#include "ui/library/librarywindow.h"
#include "ui/support/framewidgets.h"
#include "ui/support/servedrepository.h"
#include "ui/views/mainframelink.h"

namespace vbl::ui {
namespace {

namespace fs = std::filesystem;

// Upper bound for each wait on the dialog's work. qWaitFor returns as soon as its condition holds,
// so the 90 seconds are spent only by a test that fails.
constexpr int kStepTimeoutMs = 90000;

// Answers the disclaimer box with `answer` whenever it shows while the
// object lives; counts the times.
class DisclaimerAnswer final {
 public:
  // The click that brings up the box returns only when the box is closed, so a test cannot answer
  // it in its own next line. The timer fires inside the box's event loop instead. It is a member,
  // so its connection, which captures `this`, ends with the object.
  explicit DisclaimerAnswer(QMessageBox::StandardButton answer) {
    QObject::connect(&m_timer, &QTimer::timeout, [this, answer] {
      // activeModalWidget() is null while no modal window shows, and the cast then gives null too.
      // Any other message box is left alone, since only the object name "disclaimerBox" is
      // answered.
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || box->objectName() != QLatin1String("disclaimerBox")) return;
      ++m_asked;
      // button() gives null for a standard button the box does not have, so `answer` must be one
      // that the disclaimer offers, here Yes or No.
      box->button(answer)->click();
    });
    // The timer repeats, so one object can answer several boxes, and a box is answered within
    // about 20 ms of showing.
    m_timer.start(20);
  }
  int Asked() const { return m_asked; }

 private:
  QTimer m_timer;
  int m_asked = 0;
};

// The served repository and what a test does with the dialog.
struct Rig : test::ServedRepository {
  using test::ServedRepository::ServedRepository;

  // The caller owns the dialog. The tests declare it after the rig, so it is destroyed before the
  // program data and places it was made from.
  std::unique_ptr<GetModulesDialog> Dialog() const {
    auto dialog = std::make_unique<GetModulesDialog>(*program, places, QuickPolicy());
    dialog->show();
    return dialog;
  }

  // Refreshes with the disclaimer accepted.
  static bool Refresh(GetModulesDialog& dialog) {
    // Lives until the wait below has ended, and does no harm when the disclaimer was accepted
    // earlier and no box comes. The result is true only when the work ended with at least one row;
    // a refresh that leaves the list empty runs into the timeout and gives false.
    const DisclaimerAnswer yes(QMessageBox::Yes);
    dialog.RefreshButton()->click();
    return QTest::qWaitFor([&] { return !dialog.Busy() && dialog.ModuleList()->topLevelItemCount() > 0; },
                           kStepTimeoutMs);
  }

  static void Check(GetModulesDialog& dialog, const char* module) {
    // QVERIFY2 returns from this helper only: a missing row is recorded as a failure and not
    // dereferenced, but the calling test goes on to its next line.
    QTreeWidgetItem* row = dialog.RowOf(QString::fromLatin1(module));
    QVERIFY2(row != nullptr, module);
    row->setCheckState(0, Qt::Checked);
  }

  static QStringList VisibleRows(const GetModulesDialog& dialog) {
    QStringList names;
    // The filter hides rows and does not take them out, so hidden ones have to be skipped. The
    // names come in list order, and the comparisons in the tests depend on that order.
    for (int i = 0; i < dialog.ModuleList()->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* item = dialog.ModuleList()->topLevelItem(i);
      if (!item->isHidden()) names << item->text(0);
    }
    return names;
  }
};

}  // namespace

class GetModulesDialogTest final : public QObject {
  Q_OBJECT

 private slots:
  void nothingGoesOnTheNetworkBeforeTheDisclaimer() {
    Rig rig;
    auto dialog = rig.Dialog();
    QCOMPARE(dialog->ModuleList()->topLevelItemCount(), 0);
    QVERIFY(dialog->StatusLabel()->text().contains(QStringLiteral("Refresh lists")));
    {
      // The braces end this object before Refresh() below makes its own with Yes; otherwise two
      // timers would answer the same box differently.
      const DisclaimerAnswer no(QMessageBox::No);
      dialog->RefreshButton()->click();
      QCOMPARE(no.Asked(), 1);
    }
    QVERIFY(!dialog->Busy());
    QCOMPARE(dialog->StatusLabel()->text(), QStringLiteral("Nothing was fetched: the disclaimer was not accepted."));
    // The server's log is the real proof: an empty log means that no request reached it, whatever
    // the dialog says.
    QCOMPARE(QString::fromStdString(rig.server->Log()), QString());

    // Accepted once, it is not asked again, also by a new dialog.
    QVERIFY(Rig::Refresh(*dialog));
    QVERIFY2(dialog->StatusLabel()->text().contains(QStringLiteral("2 modules in 1 repositories.")),
             qPrintable(dialog->StatusLabel()->text()));
    dialog.reset();
    auto again = rig.Dialog();
    // The new dialog has both rows before any refresh of its own, so the list must be kept outside
    // the dialog that fetched it.
    QCOMPARE(again->ModuleList()->topLevelItemCount(), 2);
    const DisclaimerAnswer no(QMessageBox::No);
    again->RefreshButton()->click();
    // Busy right after the click means the work began without a question; a refused disclaimer
    // would have left the dialog idle, as above.
    QVERIFY(again->Busy());
    QVERIFY(QTest::qWaitFor([&] { return !again->Busy(); }, kStepTimeoutMs));
    QCOMPARE(no.Asked(), 0);
  }

  // Refresh lists reads the master list (here a copy served on the loopback
  // address) and lists the modules of the repositories it names.
  void theMasterListNamesTheRepositories() {
    Rig rig;
    const std::string served = rig.server->Url("plain");
    const std::string host = served.substr(7, served.find('/', 7) - 7);
    test::TempDir::WriteFile(rig.work / "repo/masterRepoList.conf",
                             "[Repos]\n1=HTTPSource=Served|" + host + "|/plain\n");
    test::TempDir::WriteFile(rig.places.listFile, "master-list\t" + served + "/masterRepoList.conf\n");
    auto dialog = rig.Dialog();
    QVERIFY(Rig::Refresh(*dialog));
    QCOMPARE(dialog->ModuleList()->topLevelItemCount(), 2);
    // The name comes from the master list written above. Without that list the same module is
    // shown under "Local", as the next test checks, so this tells the two ways apart.
    QCOMPARE(dialog->RowOf(QStringLiteral("Nave"))->text(6), QStringLiteral("Served"));
    QVERIFY(QString::fromStdString(rig.server->Log()).contains(QStringLiteral("GET /plain/masterRepoList.conf")));
  }

  void theBoxesNarrowTheList() {
    Rig rig;
    auto dialog = rig.Dialog();
    QVERIFY(Rig::Refresh(*dialog));
    // Column 0 is the module name, 1 the kind, 2 the language, 3 the version offered and 6 the
    // repository. Other tests read column 5, the installed version, which is empty when the module
    // is not installed.
    const QTreeWidgetItem* nave = dialog->RowOf(QStringLiteral("Nave"));
    QVERIFY(nave != nullptr);
    QCOMPARE(nave->text(1), QStringLiteral("Dictionaries"));
    QCOMPARE(nave->text(2), QStringLiteral("en"));
    QCOMPARE(nave->text(3), QStringLiteral("3.0"));
    QCOMPARE(nave->text(6), QStringLiteral("Local"));
    struct Case {
      const char* language;
      const char* kind;
      const char* text;
      QStringList shown;
    };
    // Every case sets all three boxes, so none depends on the one before it. A row must pass all
    // of them: "en" with "Bibles" shows nothing, though each alone matches one module. "REINA" and
    // "topical" are in neither module name, so the text box searches more than the names.
    const Case cases[] = {
        {"All", "All", "", {QStringLiteral("Nave"), QStringLiteral("spaRV1909eb")}},
        {"es", "All", "", {QStringLiteral("spaRV1909eb")}},
        {"All", "Dictionaries", "", {QStringLiteral("Nave")}},
        {"All", "Bibles", "", {QStringLiteral("spaRV1909eb")}},
        {"en", "Bibles", "", {}},
        {"All", "All", "REINA", {QStringLiteral("spaRV1909eb")}},
        {"All", "All", "topical", {QStringLiteral("Nave")}},
    };
    for (const Case& c : cases) {
      dialog->LanguageBox()->setCurrentIndex(dialog->LanguageBox()->findText(QString::fromLatin1(c.language)));
      dialog->KindBox()->setCurrentIndex(dialog->KindBox()->findText(QString::fromLatin1(c.kind)));
      // keyClicks adds to the text already there. Without the clear, "topical" would be typed
      // after "REINA", and the cases with an empty text would keep the old filter.
      dialog->FilterEdit()->clear();
      QTest::keyClicks(dialog->FilterEdit(), QString::fromLatin1(c.text));
      QCOMPARE(Rig::VisibleRows(*dialog), c.shown);
    }
  }

  void anInstalledModuleIsReadableAtOnce() {
    Rig rig;
    MainWindow frame(*rig.program);
    MainFrameLink::Install(frame);
    LibraryFrameLink::Install(frame);
    frame.MakeStartupItems({QStringLiteral("English")}, 0);
    frame.resize(900, 700);
    frame.show();
    // Slots and library indices count from 0, so the sizes before the install are also the numbers
    // the new Bible and the new dictionary get. The window searches below use them so.
    const size_t slotsBefore = rig.program->versions.size();
    const size_t booksBefore = rig.program->catalogue.Library().size();
    {
      auto dialog = rig.Dialog();
      // Done before the install, since the menus of this frame are what the test looks at
      // afterwards. The block then destroys the dialog, so the new items must work without it.
      LibraryFrameLink::ConnectToFrame(*dialog, frame, rig.locations.userModuleDir);
      QVERIFY(Rig::Refresh(*dialog));
      Rig::Check(*dialog, "Nave");
      Rig::Check(*dialog, "spaRV1909eb");
      dialog->InstallButton()->click();
      QVERIFY(dialog->Busy());
      QVERIFY(QTest::qWaitFor([&] { return !dialog->Busy(); }, kStepTimeoutMs));
      const QString status = dialog->StatusLabel()->text();
      QVERIFY2(status.contains(QStringLiteral("Nave: installed, version 3.0, ready to read.")), qPrintable(status));
      QVERIFY2(status.contains(QStringLiteral("spaRV1909eb: installed, version 1.0")), qPrintable(status));
      QCOMPARE(dialog->OverallBar()->value(), dialog->OverallBar()->maximum());
      QCOMPARE(dialog->RowOf(QStringLiteral("Nave"))->text(5), QStringLiteral("3.0"));
    }
    // The Bible: a slot, loaded, with its items in the Bible and Switch menus.
    QCOMPARE(rig.program->versions.size(), slotsBefore + 1);
    const BibleVersion& version = *rig.program->versions.back();
    QVERIFY(version.IsLoaded() && version.HasSearchTables());
    const std::vector<QAction*> versionItems = test::FrameItems(frame, "versionAction");
    QCOMPARE(versionItems.size(), slotsBefore + 1);
    // The version's title is held in the program's code page, the menu text in Unicode; both are
    // brought to UTF-8 to compare them.
    QCOMPARE(versionItems.back()->text().toStdString(), rig.program->codePage.ToUtf8(version.Title()));
    QCOMPARE(test::FrameItems(frame, "switchVersionAction").size(), slotsBefore + 1);
    versionItems.back()->trigger();
    QWidget* window = nullptr;
    for (QWidget* child : frame.Children()) {
      // The frame's children are windows of different kinds; the cast gives null for those that
      // show no version, and the slot picks the new Bible among the rest.
      auto* text = dynamic_cast<TextWindowPort*>(child);
      if (text != nullptr && text->VersionSlot() == int(slotsBefore)) window = child;
    }
    QVERIFY(window != nullptr);
    const QString page = window->findChild<QTextEdit*>()->toPlainText();
    // A Spanish word on the page shows that the installed text itself was read, not only that a
    // window opened.
    QVERIFY2(page.contains(QStringLiteral("principio")), qPrintable(page.left(200)));

    // The dictionary: an item at the end of the Library menu that opens it.
    QCOMPARE(rig.program->catalogue.Library().size(), booksBefore + 1);
    const std::vector<QAction*> libraryItems = test::FrameItems(frame, "libraryAction");
    QCOMPARE(libraryItems.size(), booksBefore + 1);
    libraryItems.back()->trigger();
    bool opened = false;
    for (QWidget* child : frame.Children()) {
      auto* book = dynamic_cast<LibraryWindow*>(child);
      opened = opened || (book != nullptr && book->LibraryIndex() == int(booksBefore));
    }
    QVERIFY(opened);
    QVERIFY(rig.NoStagingLeft());
  }

  void cancelDuringADownloadLeavesEverythingAsItWas() {
    Rig rig("slow");
    auto dialog = rig.Dialog();
    QVERIFY(Rig::Refresh(*dialog));
    Rig::Check(*dialog, "spaRV1909eb");
    dialog->InstallButton()->click();
    // Both conditions are needed: the status names the download, and a bar above 0 shows that part
    // of it has arrived. Cancel thus meets a download half done, not one about to start.
    QVERIFY(QTest::qWaitFor([&] {
      return dialog->StatusLabel()->text().contains(QStringLiteral("downloading")) && dialog->ModuleBar()->value() > 0;
    }, kStepTimeoutMs));
    QVERIFY(dialog->CancelButton()->isEnabled());
    QVERIFY(!dialog->InstallButton()->isEnabled());
    dialog->CancelButton()->click();
    // Much shorter than kStepTimeoutMs on purpose: Cancel has to break off the slow download, not
    // wait for its end.
    QVERIFY(QTest::qWaitFor([&] { return !dialog->Busy(); }, 5000));
    QCOMPARE(dialog->StatusLabel()->text(),
             QStringLiteral("Cancelled: nothing of spaRV1909eb was installed, and what was there before is unchanged."));
    // An install leaves traces in three places: the module's data, its configuration in mods.d,
    // and the imported book in the user's module directory. The last two use the module name in
    // lower case.
    QVERIFY(!fs::exists(rig.places.swordDir / "modules/texts/ztext/spaRV1909eb"));
    QVERIFY(!fs::exists(rig.places.swordDir / "mods.d/sparv1909eb.conf"));
    QVERIFY(!fs::exists(rig.locations.userModuleDir / "sparv1909eb.dat"));
    QVERIFY(rig.NoStagingLeft());
    QCOMPARE(dialog->RowOf(QStringLiteral("spaRV1909eb"))->text(5), QString());
    QVERIFY(dialog->InstallButton()->isEnabled());
  }

  void anUpdateReplacesAndARemovalOfAModuleInUseWaitsForTheEnd() {
    Rig rig;
    // Held by pointer so that the test can end the frame itself, before the rig, and look at the
    // files afterwards.
    auto frame = std::make_unique<MainWindow>(*rig.program);
    LibraryFrameLink::Install(*frame);
    frame->MakeStartupItems({QStringLiteral("English")}, 0);
    auto dialog = rig.Dialog();
    LibraryFrameLink::ConnectToFrame(*dialog, *frame, rig.locations.userModuleDir);
    QVERIFY(Rig::Refresh(*dialog));
    Rig::Check(*dialog, "Nave");
    dialog->InstallButton()->click();
    QVERIFY(QTest::qWaitFor([&] { return !dialog->Busy(); }, kStepTimeoutMs));
    // With nothing to update no work is started, so the status can be read directly after the
    // click.
    dialog->UpdateButton()->click();
    QCOMPARE(dialog->StatusLabel()->text(), QStringLiteral("Every installed module is up to date."));

    // Writes the newer module into the directory being served. The dialog learns of it only by the
    // refresh that follows.
    test::MakeRepository(rig.work / "repo", test::NaveAndReinaValera("3.1"));
    QVERIFY(Rig::Refresh(*dialog));
    QCOMPARE(dialog->RowOf(QStringLiteral("Nave"))->text(5), QStringLiteral("3.0 (update to 3.1)"));
    dialog->UpdateButton()->click();
    QVERIFY(QTest::qWaitFor([&] { return !dialog->Busy(); }, kStepTimeoutMs));
    QVERIFY2(dialog->StatusLabel()->text().contains(QStringLiteral("Nave: installed, version 3.1")),
             qPrintable(dialog->StatusLabel()->text()));
    QCOMPARE(dialog->RowOf(QStringLiteral("Nave"))->text(5), QStringLiteral("3.1"));
    // The update took the place of the book in the library, not a second one.
    QCOMPARE(test::FrameItems(*frame, "libraryAction").size(), size_t(1));

    // This run lists Nave: its file stays until the frame goes.
    const fs::path imported = rig.locations.userModuleDir / "nave.dat";
    Rig::Check(*dialog, "Nave");
    dialog->RemoveButton()->click();
    QCOMPARE(dialog->StatusLabel()->text(),
             QStringLiteral("Nave: removed. Nave is open in this run: the change shows at the next start."));
    // The module's configuration goes at once, while the book imported from it, checked below, is
    // still there.
    QVERIFY(!fs::exists(rig.places.swordDir / "mods.d/nave.conf"));
    QCOMPARE(dialog->RowOf(QStringLiteral("Nave"))->text(5), QString());
    QVERIFY(fs::exists(imported));
    // The dialog is connected to the frame, so it goes first. The imported file is deleted only
    // when the frame that lists it ends.
    dialog.reset();
    frame.reset();
    QVERIFY(!fs::exists(imported));
  }

  void aFailureNamesTheRepositoryAndTheModule() {
    // With this kind of server the lists can still be fetched, and only the module's own files
    // fail, so the refresh succeeds and the error comes from the install.
    Rig rig("missing");
    auto dialog = rig.Dialog();
    QVERIFY(Rig::Refresh(*dialog));
    Rig::Check(*dialog, "Nave");
    dialog->InstallButton()->click();
    QVERIFY(QTest::qWaitFor([&] { return !dialog->Busy(); }, kStepTimeoutMs));
    const QString status = dialog->StatusLabel()->text();
    QVERIFY2(status.startsWith(QStringLiteral("Local: Nave: download failed:")), qPrintable(status));
    QVERIFY2(status.contains(QStringLiteral("not on the server")), qPrintable(status));
    QVERIFY(rig.NoStagingLeft());
  }

  void theLibraryMenuOffersTheDialog() {
    Rig rig;
    MainWindow frame(*rig.program);
    // No frame link is installed and no startup items are made here, so the item belongs to the
    // frame itself.
    QAction* item = test::FrameItem(frame, "getModulesAction");
    QCOMPARE(item->text(), QStringLiteral("&Get modules..."));
    QVERIFY(item->isEnabled());
    // The item is the second in the Library menu; the books, as the install test shows, are added
    // at the end.
    QCOMPARE(test::FrameMenu(frame, "libraryMenu")->actions().at(1), item);
  }
};

}  // namespace vbl::ui

// The test class is declared in this source file, so the code moc makes for its Q_OBJECT has to be
// included here, below the class.
QTEST_MAIN(vbl::ui::GetModulesDialogTest)
#include "getmodulesdialog_test.moc"
