// Library > Get modules on a real X server, worked with the keyboard and the
// mouse as a user works it, against a repository served slowly on the
// loopback address: the disclaimer accepted with its key, the filter typed,
// a module checked with Space, Install clicked, Cancel clicked while it
// downloads (nothing installed), Install again, and the new Bible opened
// from the frame's Bible menu with its shortcut once the dialog is closed.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <atomic>
#include <cstdlib>
#include <thread>

#include "ui/frame/mainwindow.h"
#include "ui/frame/textwindowport.h"
#include "ui/library/getmodulesdialog.h"
#include "ui/library/libraryframelink.h"
#include "ui/support/framewidgets.h"
#include "ui/support/servedrepository.h"
#include "ui/views/mainframelink.h"
#include "xserver/realx.h"

namespace vbl::ui {
namespace {

namespace fs = std::filesystem;

constexpr int kStepTimeoutMs = 90000;

// Presses Alt+Y through XTest when the disclaimer box comes up, from a
// thread of its own (the box runs a loop of its own while it waits).
class AcceptDisclaimerByKey final : public QObject {
 public:
  AcceptDisclaimerByKey() { QCoreApplication::instance()->installEventFilter(this); }
  ~AcceptDisclaimerByKey() override {
    QCoreApplication::instance()->removeEventFilter(this);
    if (m_presser.joinable()) m_presser.join();
  }
  bool Pressed() const { return m_pressed; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!m_presser.joinable() && event->type() == QEvent::Show && watched->objectName() == QLatin1String("disclaimerBox")) {
      auto* box = static_cast<QWidget*>(watched);
      const std::string id = std::to_string(box->winId());
      m_presser = std::thread([this, id] {
        // Once the window manager has given it the focus.
        m_pressed = std::system(("xdotool windowactivate --sync " + id + " && xdotool key alt+y").c_str()) == 0;
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::thread m_presser;
  std::atomic<bool> m_pressed{false};
};

bool ClickButton(const QPushButton& button) { return test::ClickAt(button, button.rect().center()); }

}  // namespace

class GetModulesRealXTest final : public QObject {
  Q_OBJECT

 private slots:
  void installCancelAndInstallAgainThenRead() {
    test::ServedRepository repository("slow");
    MainWindow frame(*repository.program);
    MainFrameLink::Install(frame);
    LibraryFrameLink::Install(frame);
    frame.MakeStartupItems({QStringLiteral("English")}, 0);
    frame.resize(1000, 760);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    const int slotsBefore = int(repository.program->versions.size());

    auto* dialog = new GetModulesDialog(*repository.program, repository.places,
                                        test::ServedRepository::QuickPolicy(), &frame);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    LibraryFrameLink::ConnectToFrame(*dialog, frame, repository.locations.userModuleDir);
    const QPointer<GetModulesDialog> open(dialog);
    dialog->open();
    QVERIFY(test::ActivateForInput(*dialog));

    // The first refresh asks; Alt+Y accepts.
    {
      const AcceptDisclaimerByKey accept;
      QVERIFY(ClickButton(*dialog->RefreshButton()));
      QVERIFY(QTest::qWaitFor([&] { return !dialog->Busy() && dialog->ModuleList()->topLevelItemCount() == 2; },
                              kStepTimeoutMs));
      QVERIFY(accept.Pressed());
    }

    // The filter, typed; the one row left checked with Space.
    QVERIFY(test::ClickAt(*dialog->FilterEdit(), dialog->FilterEdit()->rect().center()));
    QVERIFY(QTest::qWaitFor([&] { return dialog->FilterEdit()->hasFocus(); }));
    QVERIFY(test::Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"),
                           QStringLiteral("reina")}));
    QTRY_COMPARE(dialog->FilterEdit()->text(), QStringLiteral("reina"));
    QTreeWidgetItem* row = dialog->RowOf(QStringLiteral("spaRV1909eb"));
    QVERIFY(row != nullptr && !row->isHidden());
    QVERIFY(dialog->RowOf(QStringLiteral("Nave"))->isHidden());
    QTreeWidget* list = dialog->ModuleList();
    QVERIFY(test::ClickAt(*list->viewport(), list->visualItemRect(row).center()));
    QTRY_COMPARE(list->currentItem(), row);
    QVERIFY(test::PressKeys(QStringLiteral("space")));
    QTRY_COMPARE(row->checkState(0), Qt::Checked);

    // Install, and Cancel while the Bible downloads.
    QVERIFY(ClickButton(*dialog->InstallButton()));
    QVERIFY(QTest::qWaitFor([&] {
      return dialog->StatusLabel()->text().contains(QStringLiteral("downloading")) && dialog->ModuleBar()->value() > 0;
    }, kStepTimeoutMs));
    QVERIFY(ClickButton(*dialog->CancelButton()));
    QVERIFY(QTest::qWaitFor([&] { return !dialog->Busy(); }, 10000));
    QCOMPARE(dialog->StatusLabel()->text(),
             QStringLiteral("Cancelled: nothing of spaRV1909eb was installed, and what was there before is unchanged."));
    QVERIFY(!fs::exists(repository.places.swordDir / "mods.d/sparv1909eb.conf"));
    QVERIFY(!fs::exists(repository.locations.userModuleDir / "sparv1909eb.dat"));
    QVERIFY(repository.NoStagingLeft());
    QCOMPARE(int(repository.program->versions.size()), slotsBefore);

    // Install again, to the end.
    QTRY_VERIFY(dialog->InstallButton()->isEnabled());
    QVERIFY(ClickButton(*dialog->InstallButton()));
    QVERIFY(QTest::qWaitFor([&] { return !dialog->Busy(); }, kStepTimeoutMs));
    QVERIFY2(dialog->StatusLabel()->text().contains(QStringLiteral("spaRV1909eb: installed, version 1.0")),
             qPrintable(dialog->StatusLabel()->text()));

    // Escape closes the dialog; the new Bible's shortcut opens it.
    QVERIFY(test::ActivateForInput(*dialog));
    QVERIFY(test::PressKeys(QStringLiteral("Escape")));
    QTRY_VERIFY(open.isNull());
    QCOMPARE(int(repository.program->versions.size()), slotsBefore + 1);
    QVERIFY(test::ActivateForInput(frame));
    QVERIFY(test::PressKeys(QStringLiteral("alt+%1").arg(slotsBefore + 1)));
    QWidget* window = nullptr;
    QTRY_VERIFY([&] {
      for (QWidget* child : frame.Children()) {
        auto* text = dynamic_cast<TextWindowPort*>(child);
        if (text != nullptr && text->VersionSlot() == slotsBefore) window = child;
      }
      return window != nullptr;
    }());
    QTRY_VERIFY(window->findChild<QTextEdit*>()->toPlainText().contains(QStringLiteral("principio")));
  }
};

}  // namespace vbl::ui

QTEST_MAIN(vbl::ui::GetModulesRealXTest)
#include "getmodules_xtest.moc"
