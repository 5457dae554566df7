// The main paths with the keyboard alone, as a user who cannot use a mouse
// (or hears the program through a screen reader) takes them: real keys
// through XTest on a real X server with a window manager, the program as it
// runs, on the bundled King James Version. Open a version, type a reference,
// copy a passage with the Copier; search, go through the hits and open one;
// start a note set and write a note. No step uses the mouse or calls into
// the program; the test only looks at what came of the keys.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include "ui/app/commandguard.h"
#include "ui/app/splashscreen.h"
#include "ui/copier/copierdialog.h"
#include "ui/copier/verserangeboxes.h"
#include "ui/frame/mainwindow.h"
#include "ui/notes/newnotesetdialog.h"
#include "ui/notes/noteswindow.h"
#include "ui/program/programentry.h"
#include "ui/search/finderdialog.h"
#include "ui/search/resultswindow.h"
#include "ui/views/textwindow.h"
#include "xserver/realx.h"

namespace vbl::ui {
namespace {

// Generous: a debug build on a loaded machine; each wait ends as soon as
// its condition holds.
constexpr int kStepTimeoutMs = 60000;

bool TypeText(const QString& text) {
  return test::Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
}

template <class Form>
Form* ActiveForm() {
  return qobject_cast<Form*>(QApplication::activeWindow());
}

// Presses `keys`, which open a form of type Form, and runs `steps` on it
// once it is the active window. They run from a timer, so that they run
// inside the form's own event loop when it is a dialog run modally (the
// keys then come back only when it closes); a form the steps leave open is
// closed after them. True when the form came up and the steps ran.
template <class Form>
bool InForm(const QString& keys, const std::function<void(Form&)>& steps) {
  bool ran = false;
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    Form* form = ActiveForm<Form>();
    if (form == nullptr || ran) return;
    ran = true;
    poll.stop();
    steps(*form);
    if (form->isVisible()) form->close();
  });
  poll.start();
  if (!test::PressKeys(keys)) return false;
  return QTest::qWaitFor([&ran] { return ran; }, kStepTimeoutMs);
}

}  // namespace

class KeyboardWalkRealXTest final : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    m_messages.clear();
    SetErrorBoxForTests([this](const QString& text) { m_messages << text; });
  }
  void cleanup() { SetErrorBoxForTests({}); }

  // Alt+1 opens the first version, Ctrl+L and a typed reference go to John
  // 3:16, Ctrl+P opens the Copier on it, the range is chosen by typing into
  // its boxes, Return copies the passage to the clipboard and Escape closes
  // the Copier.
  void openAVersionTypeAReferenceAndCopyAPassage() {
    Walk([this](MainWindow& frame) {
      TextWindow* window = OpenJohn316(frame);
      if (window == nullptr) return;
      QApplication::clipboard()->setText(QStringLiteral("before the copy"));
      QVERIFY(InForm<CopierDialog>(QStringLiteral("ctrl+p"), [](CopierDialog& copier) {
        QTRY_VERIFY_WITH_TIMEOUT(copier.rangeGroup->fromBookBox->hasFocus(), kStepTimeoutMs);
        // From John 3:16 to John 3:17, each box chosen by typing, Tab to the next.
        for (const char* entry : {"John", "3", "16", "John", "3", "17"}) {
          QComboBox* box = qobject_cast<QComboBox*>(QApplication::focusWidget());
          QVERIFY2(box != nullptr, entry);
          QVERIFY(TypeText(QString::fromLatin1(entry)));
          QTRY_COMPARE_WITH_TIMEOUT(box->currentText(), QString::fromLatin1(entry), kStepTimeoutMs);
          QVERIFY(test::PressKeys(QStringLiteral("Tab")));
          QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() != box, kStepTimeoutMs);
        }
        QVERIFY(copier.destinationButtons[0]->isChecked());  // the clipboard
        QVERIFY(test::PressKeys(QStringLiteral("Return")));
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::clipboard()->text().contains(QStringLiteral("For God sent not his Son")),
                                 kStepTimeoutMs);
        // The Copier stays for another copy; Escape closes it.
        QVERIFY(test::PressKeys(QStringLiteral("Escape")));
        QTRY_VERIFY_WITH_TIMEOUT(!copier.isVisible(), kStepTimeoutMs);
      }));
      QTRY_VERIFY_WITH_TIMEOUT(QApplication::clipboard()->text().contains(QStringLiteral("For God sent not his Son")),
                               kStepTimeoutMs);
      const QString copied = QApplication::clipboard()->text();
      QVERIFY2(copied.contains(QStringLiteral("For God so loved the world")), qPrintable(copied));
      QVERIFY2(!copied.contains(QStringLiteral("He that believeth")), qPrintable(copied));  // 3:18
    });
  }

  // Ctrl+F, the words and Return search; Down goes to the next hit and
  // Return opens it in the text window.
  void searchGoThroughTheHitsAndOpenOne() {
    Walk([this](MainWindow& frame) {
      TextWindow* window = OpenJohn316(frame);
      if (window == nullptr) return;
      QVERIFY(InForm<FinderDialog>(QStringLiteral("ctrl+f"), [](FinderDialog& finder) {
        QVERIFY(TypeText(QStringLiteral("begotten")));
        QVERIFY(test::PressKeys(QStringLiteral("Return")));
        QTRY_VERIFY_WITH_TIMEOUT(!finder.isVisible(), kStepTimeoutMs);
      }));
      QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ResultsWindow*>(frame.ActiveChild()) != nullptr, kStepTimeoutMs);
      auto* results = qobject_cast<ResultsWindow*>(frame.ActiveChild());
      QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() != nullptr &&
                                   results->isAncestorOf(QApplication::focusWidget()),
                               kStepTimeoutMs);
      const int first = results->CurrentResult().position;
      QVERIFY(test::PressKeys(QStringLiteral("Down")));
      QTRY_COMPARE_WITH_TIMEOUT(results->CurrentResult().position, first + 1, kStepTimeoutMs);
      const ResultsWindow::Result hit = results->CurrentResult();
      QVERIFY(hit.verse != window->Position());
      QVERIFY(test::PressKeys(QStringLiteral("Return")));
      QTRY_COMPARE_WITH_TIMEOUT(window->Position(), hit.verse, kStepTimeoutMs);
    });
  }

  // Ctrl+N and a name start a note set; Ctrl+Return opens the note of the
  // current verse (John 3:16), the words are typed and Ctrl+S saves them.
  void startANoteSetAndWriteANote() {
    Walk([this](MainWindow& frame) {
      TextWindow* window = OpenJohn316(frame);
      if (window == nullptr) return;
      const int verse = window->Position();
      QVERIFY(InForm<NewNoteSetDialog>(QStringLiteral("ctrl+n"), [](NewNoteSetDialog& dialog) {
        QVERIFY(TypeText(QStringLiteral("walk")));
        QTRY_COMPARE_WITH_TIMEOUT(dialog.nameEdit->text(), QStringLiteral("walk"), kStepTimeoutMs);
        QVERIFY(test::PressKeys(QStringLiteral("Return")));
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), kStepTimeoutMs);
      }));
      QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<NotesWindow*>(frame.ActiveChild()) != nullptr, kStepTimeoutMs);
      auto* notes = qobject_cast<NotesWindow*>(frame.ActiveChild());
      QVERIFY(test::PressKeys(QStringLiteral("ctrl+Return")));
      QTRY_VERIFY_WITH_TIMEOUT(notes->CurVerse() == verse && notes->Editor()->hasFocus(), kStepTimeoutMs);
      QVERIFY(TypeText(QStringLiteral("Loved by God")));
      QTRY_VERIFY_WITH_TIMEOUT(notes->Editor()->toPlainText().contains(QStringLiteral("Loved by God")), kStepTimeoutMs);
      QVERIFY(test::PressKeys(QStringLiteral("ctrl+s")));
      QTRY_VERIFY_WITH_TIMEOUT(notes->Store() != nullptr &&
                                   notes->Store()->ReadNote(verse).find("Loved by God") != std::string::npos,
                               kStepTimeoutMs);
    });
  }

 private:
  // Runs the program on a data directory of its own with the KJV, has the
  // splash dismissed with Return and runs `steps` on the frame.
  void Walk(const std::function<void(MainWindow&)>& steps) {
    const test::BundledDataDir dir({"kjv.dat"});
    dir.Write("verbalum.ini", "[Main]\r\nTop=0\r\nLeft=0\r\nWidth=1100\r\nHeight=850\r\n");
    bool ran = false;
    RunProgram(dir.Path(), [&](MainWindow& frame, SplashScreen& splash) {
      ran = true;
      QVERIFY(test::WaitForWindow(QStringLiteral("^Verbalumen$")) != 0);
      QVERIFY(test::ActivateForInput(splash));
      QVERIFY(test::PressKeys(QStringLiteral("Return")));
      QTRY_VERIFY_WITH_TIMEOUT(frame.isEnabled() && frame.isActiveWindow(), kStepTimeoutMs);
      steps(frame);
      // Whatever a step left open goes with the frame.
      for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != &frame && window->isVisible()) window->hide();
      }
    });
    QVERIFY(ran);
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(QLatin1Char('\n'))));
  }

  // Alt+1 opens a window of the first version (the KJV); Ctrl+L, "John
  // 3:16" and Return take it there. Null (and the test failed) otherwise.
  static TextWindow* OpenJohn316(MainWindow& frame) {
    TextWindow* window = nullptr;
    [&] {
      QVERIFY(test::PressKeys(QStringLiteral("alt+1")));
      QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<TextWindow*>(frame.ActiveChild()) != nullptr, kStepTimeoutMs);
      auto* opened = qobject_cast<TextWindow*>(frame.ActiveChild());
      QVERIFY(test::PressKeys(QStringLiteral("ctrl+l")));
      QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() != nullptr &&
                                   QApplication::focusWidget()->inherits("QLineEdit"),
                               kStepTimeoutMs);
      QVERIFY(TypeText(QStringLiteral("John 3:16")));
      QVERIFY(test::PressKeys(QStringLiteral("Return")));
      const int john = frame.Data().MapOf(opened->VersionSlot()).VerseNumberOf(43, 3, 16);
      QTRY_COMPARE_WITH_TIMEOUT(opened->Position(), john, kStepTimeoutMs);
      // The pane has the keys again, and the verse of its caret is John 3:16.
      QTRY_VERIFY_WITH_TIMEOUT(opened->Pane()->hasFocus(), kStepTimeoutMs);
      window = opened;
    }();
    return window;
  }

  QStringList m_messages;
};

}  // namespace vbl::ui

QTEST_MAIN(vbl::ui::KeyboardWalkRealXTest)
#include "keyboardwalk_xtest.moc"
