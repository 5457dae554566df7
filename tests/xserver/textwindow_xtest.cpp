// The text window driven by real keys and buttons on a real X server: Page
// Down and the history in the program as the user runs it, on the bundled
// King James Version.
#include <QMdiSubWindow>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>

#include "ui/app/commandguard.h"
#include "ui/program/programentry.h"
#include "ui/app/splashscreen.h"
#include "ui/frame/mainwindow.h"
#include "ui/support/framewidgets.h"
#include "ui/support/versepage.h"
#include "ui/views/richtextview.h"
#include "ui/views/textwindow.h"
#include "xserver/realx.h"

namespace vbl::ui {

class TextWindowRealXTest final : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    m_messages.clear();
    SetErrorBoxForTests([this](const QString& text) { m_messages << text; });
  }
  void cleanup() { SetErrorBoxForTests({}); }

  void pageDownShowsEveryVerse() {
    const test::BundledDataDir dir({"kjv.dat"});
    dir.Write("verbalum.ini", "[Main]\r\nTop=0\r\nLeft=0\r\nWidth=1260\r\nHeight=1000\r\n");
    bool ran = false;
    RunProgram(dir.Path(), [&](MainWindow& frame, SplashScreen& splash) {
      ran = true;
      TextWindow* window = nullptr;
      OpenKjvWindow(frame, splash, &window);
      if (window == nullptr) return;
      qobject_cast<QMdiSubWindow*>(window->parentWidget())->resize(1200, 850);
      QVERIFY(test::ActivateForInput(frame));
      QVERIFY(test::PressKeys(QStringLiteral("Home")));
      QTRY_COMPARE(window->Position(), 0);
      for (int page = 0; page < 8; ++page) {
        const int before = window->Position();
        const int unseen = test::FirstVerseNotWhollyShown(*window);
        QVERIFY(test::PressKeys(QStringLiteral("Next")));
        QTRY_VERIFY(window->Position() != before);
        QVERIFY2(window->Position() <= unseen,
                 qPrintable(QStringLiteral("page %1: from %2 to %3, but verse %4 was not wholly shown")
                                .arg(page).arg(before).arg(window->Position()).arg(unseen)));
      }
    });
    QVERIFY(ran);
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(QLatin1Char('\n'))));
  }

  // With the study layer shown (headings, numbers and codes, notes), the
  // page step still counts the verses the pane shows wholly.
  void pageDownShowsEveryVerseWithTheStudyLayerShown() {
    const test::BundledDataDir dir({"kjv.dat"});
    dir.Write("verbalum.ini",
              "[Main]\r\nTop=0\r\nLeft=0\r\nWidth=1260\r\nHeight=1000\r\n"
              "[Options]\r\nStrong's numbers=1\r\nMorphology=1\r\nFootnotes=1\r\nCross-references=1\r\n"
              "Headings=1\r\nWords of Christ=1\r\n");
    bool ran = false;
    RunProgram(dir.Path(), [&](MainWindow& frame, SplashScreen& splash) {
      ran = true;
      TextWindow* window = nullptr;
      OpenKjvWindow(frame, splash, &window);
      if (window == nullptr) return;
      qobject_cast<QMdiSubWindow*>(window->parentWidget())->resize(900, 700);
      QVERIFY(test::ActivateForInput(frame));
      // Matthew 5, where the words of Christ and the numbers run together.
      window->JumpTo(frame.Data().MapOf(0).VerseNumberOf(40, 5, 1));
      for (int page = 0; page < 6; ++page) {
        const int before = window->Position();
        const int unseen = test::FirstVerseNotWhollyShown(*window);
        QVERIFY(test::PressKeys(QStringLiteral("Next")));
        QTRY_VERIFY(window->Position() != before);
        QVERIFY2(window->Position() <= unseen,
                 qPrintable(QStringLiteral("page %1: from %2 to %3, but verse %4 was not wholly shown")
                                .arg(page).arg(before).arg(window->Position()).arg(unseen)));
      }
    });
    QVERIFY(ran);
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(QLatin1Char('\n'))));
  }

  // The pointer resting on a word of the bundled KJV shows its number and
  // its codes in words, as the window system brings the hover.
  void hoveringATaggedWordShowsItsStudy() {
    const test::BundledDataDir dir({"kjv.dat"});
    dir.Write("verbalum.ini", "[Main]\r\nTop=0\r\nLeft=0\r\nWidth=1000\r\nHeight=800\r\n"
                              "[Options]\r\nStrong's numbers=1\r\n");
    bool ran = false;
    RunProgram(dir.Path(), [&](MainWindow& frame, SplashScreen& splash) {
      ran = true;
      TextWindow* window = nullptr;
      OpenKjvWindow(frame, splash, &window);
      if (window == nullptr) return;
      QVERIFY(test::ActivateForInput(frame));
      window->JumpTo(frame.Data().MapOf(0).VerseNumberOf(43, 3, 16));
      // "loved" of John 3:16, G25.
      const QTextCursor word = window->Pane()->document()->find(QStringLiteral("loved"));
      QVERIFY(!word.isNull());
      QTextCursor at(window->Pane()->document());
      at.setPosition(word.selectionStart() + 1);
      const QRect rect = window->Pane()->cursorRect(at);
      const QPoint global = window->Pane()->viewport()->mapToGlobal(QPoint(rect.left() + 2, rect.center().y()));
      QVERIFY(test::Xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())}));
      QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), test::kRealXTimeoutMs);
      QVERIFY2(QToolTip::text().contains(QStringLiteral("G25")), qPrintable(QToolTip::text()));
    });
    QVERIFY(ran);
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(QLatin1Char('\n'))));
  }

  // Back and Forward through the history with the keys and the mouse's
  // side buttons, as the window system delivers them.
  void historyFollowsAltArrowsAndTheMouseSideButtons() {
    const test::BundledDataDir dir({"kjv.dat"});
    dir.Write("verbalum.ini", "[Main]\r\nTop=0\r\nLeft=0\r\nWidth=1000\r\nHeight=800\r\n");
    bool ran = false;
    RunProgram(dir.Path(), [&](MainWindow& frame, SplashScreen& splash) {
      ran = true;
      TextWindow* window = nullptr;
      OpenKjvWindow(frame, splash, &window);
      if (window == nullptr) return;
      const VerseMap& map = frame.Data().MapOf(0);
      const int john = map.VerseNumberOf(43, 3, 16);
      const int romans = map.VerseNumberOf(45, 8, 28);
      window->JumpTo(john);
      window->JumpTo(romans);
      QCOMPARE(window->Position(), romans);
      QVERIFY(test::ActivateForInput(frame));
      QVERIFY(test::PressKeys(QStringLiteral("alt+Left")));
      QTRY_COMPARE(window->Position(), john);
      QVERIFY(test::PressKeys(QStringLiteral("alt+Right")));
      QTRY_COMPARE(window->Position(), romans);
      const QPoint inside = window->Pane()->viewport()->rect().center();
      QVERIFY(test::ClickAt(*window->Pane()->viewport(), inside, 8));
      QTRY_COMPARE(window->Position(), john);
      QVERIFY(test::ClickAt(*window->Pane()->viewport(), inside, 9));
      QTRY_COMPARE(window->Position(), romans);
    });
    QVERIFY(ran);
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join(QLatin1Char('\n'))));
  }

 private:
  // Waits for the program's splash, dismisses it with Return as a user does
  // and opens a window of the first version (the KJV).
  static void OpenKjvWindow(MainWindow& frame, SplashScreen& splash, TextWindow** window) {
    QVERIFY(test::WaitForWindow(QStringLiteral("^Verbalumen$")) != 0);
    QVERIFY(test::ActivateForInput(splash));
    QVERIFY(test::PressKeys(QStringLiteral("Return")));
    QTRY_VERIFY(frame.isEnabled());
    test::FrameItems(frame, "versionAction").at(0)->trigger();
    *window = qobject_cast<TextWindow*>(frame.ActiveChild());
    QVERIFY(*window != nullptr);
  }

  QStringList m_messages;
};

}  // namespace vbl::ui

QTEST_MAIN(vbl::ui::TextWindowRealXTest)
#include "textwindow_xtest.moc"
