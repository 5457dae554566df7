// The Copier on a real X server: Escape, pressed as a user presses it while
// "Copying..." shows, cancels a copy of the whole bundled King James Version
// to the clipboard, a file, the printer (printing to a PDF) and a PDF file.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "core/app/dataloader.h"
#include "core/app/programdata.h"
#include "ui/app/commandguard.h"
#include "ui/copier/copierdialog.h"
#include "ui/frame/mainwindow.h"
#include "ui/views/mainframelink.h"
#include "xserver/realx.h"

namespace vbl::ui {
namespace {

// Presses Escape through XTest (xdotool) once the copy has begun, when its
// wait window comes up: from a thread of its own, as a user's key comes. The
// copy is held there until the key is sent and has had time to reach the
// program, so that it comes in while the program is busy copying however
// fast the copy is (a whole Bible takes less time than starting xdotool).
class EscapeDuringTheCopy final : public QObject {
 public:
  EscapeDuringTheCopy() { QCoreApplication::instance()->installEventFilter(this); }
  ~EscapeDuringTheCopy() override {
    QCoreApplication::instance()->removeEventFilter(this);
    if (m_presser.joinable()) m_presser.join();
  }

  // Waits for xdotool; whether it pressed the key during the copy.
  bool Pressed() {
    if (m_presser.joinable()) m_presser.join();
    return m_pressed;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!m_presser.joinable() && !m_pressed && event->type() == QEvent::Show && watched->isWidgetType() &&
        watched->objectName() == QLatin1String("ProgressWindow")) {
      m_presser = std::thread([this] { m_pressed = std::system("xdotool key Escape") == 0; });
      m_presser.join();
      std::this_thread::sleep_for(std::chrono::milliseconds(200));  // from the X server to Qt's queue
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::thread m_presser;
  std::atomic<bool> m_pressed = false;
};

}  // namespace

class CopierRealXTest final : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    m_messages.clear();
    SetErrorBoxForTests([this](const QString& text) { m_messages << text; });
  }
  void cleanup() { SetErrorBoxForTests({}); }

  void escapeCancelsACopyOfTheWholeBible_data() {
    QTest::addColumn<int>("destination");
    QTest::newRow("clipboard") << 0;
    QTest::newRow("file") << 1;
    QTest::newRow("printer") << 2;
    QTest::newRow("PDF file") << 3;
  }
  void escapeCancelsACopyOfTheWholeBible() {
    QFETCH(int, destination);
    const test::BundledDataDir dir({"kjv.dat"});
    ProgramData data;
    LoadDataDirectory(data, dir.Path());
    QVERIFY(!data.versions.empty());
    MainWindow frame(data);
    MainFrameLink::Install(frame);
    frame.resize(900, 700);
    frame.show();
    CopierDialog* copier = CopierDialog::Install(data, frame);
    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("copy.txt"));
    const QString pdf = out.filePath(QStringLiteral("copy.pdf"));
    int chosen = 0;
    copier->SetFileChooser([&] {
      ++chosen;
      return file;
    });
    copier->SetPdfFileChooser([&] {
      ++chosen;
      return pdf;
    });
    copier->SetPrinterChooser([&](QPrinter& printer) {
      ++chosen;
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      return true;
    });
    frame.OpenVersionWindow(0, 0);
    QVERIFY(copier->PrepareToShow());  // the whole version
    copier->show();
    copier->destinationButtons.at(size_t(destination))->setChecked(true);
    QApplication::clipboard()->setText(QStringLiteral("before the copy"));
    QVERIFY(test::ActivateForInput(*copier));

    EscapeDuringTheCopy escape;
    copier->okButton->click();
    QVERIFY(escape.Pressed());

    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before the copy"));
    QCOMPARE(chosen, 0);  // no file or printer was asked for: nothing was built
    QVERIFY(!QFile::exists(file));
    QVERIFY(!QFile::exists(pdf));
    QVERIFY(copier->isVisible());  // Escape cancelled the copy, not the dialog
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(QLatin1Char('\n'))));
  }

 private:
  QStringList m_messages;
};

}  // namespace vbl::ui

QTEST_MAIN(vbl::ui::CopierRealXTest)
#include "copier_xtest.moc"
