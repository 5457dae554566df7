// Larger and smaller text from the keyboard, the wheel and the Window menu,
// and the Bible menu's reading commands (parallel columns, Back, Forward)
// on the active text window.
#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "ui/frame/mainwindow.h"
#include "ui/frame/optionsdialog.h"
#include "ui/frame/fontzoom.h"
#include "ui/support/datadirfixture.h"
#include "ui/support/framewidgets.h"
#include "ui/views/mainframelink.h"
#include "ui/views/referencefield.h"
#include "ui/views/richtextview.h"
#include "ui/views/textwindow.h"

namespace vbl::ui {

// Exercises the text size commands and the Bible menu's reading commands on a complete frame with
// one open text window. Keys and menu items reach FontZoom through the frame's text size handler,
// while the wheel events go straight to the text pane. A step changes the font size in the
// settings, and a callback then has the options dialog refresh the windows with that font. Tests
// therefore check the stored size first and, for the wheel, the pane's own font as well. The init
// slot rebuilds everything, so each test starts at verse index 2 with a Bible font of 12.
class FontZoomTest final : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    m_fixture = std::make_unique<test::DataDirFixture>();
    m_fixture->AddAlphaAndBeta();
    m_data = m_fixture->Load();
    m_frame = std::make_unique<MainWindow>(*m_data);
    MainFrameLink::Install(*m_frame);
    std::vector<QString> names;
    for (const LanguageEntry& language : m_data->languages.List()) names.push_back(QString::fromStdString(language.name));
    m_frame->MakeStartupItems(names, m_data->languages.ActiveIndex());
    m_frame->SetOptions(new OptionsDialog(*m_data, *m_frame));
    // The callback uses the options dialog, so SetOptions has to come before the first zoom.
    m_zoom = new FontZoom(*m_data, *m_frame->MdiArea(), [this](DisplayFont font) {
      m_frame->Options()->RefreshWindows(font);
    }, m_frame.get());
    m_frame->SetTextSizeHandler([this](int step) { m_zoom->ZoomActive(step); });
    m_frame->SetSmartTiling(false);
    m_frame->resize(900, 700);
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
    // Index 2 is the starting place that the Back command is later expected to return to.
    m_window = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(0, 2));
    QVERIFY(m_window);
  }
  void cleanup() {
    // The frame works on *m_data and goes first.
    m_frame.reset();
    m_data.reset();
    m_fixture.reset();
  }

  void sizesStepThroughTheFontDialogsSizes() {
    QCOMPARE(FontZoom::SteppedSize(12, 1), 14);
    QCOMPARE(FontZoom::SteppedSize(12, -1), 11);
    // A size between two steps moves to the next one in the given direction: 13 goes down to 12,
    // not 11.
    QCOMPARE(FontZoom::SteppedSize(13, -1), 12);
    QCOMPARE(FontZoom::SteppedSize(72, 1), 72);
    QCOMPARE(FontZoom::SteppedSize(6, -1), 6);
    // The ends hold against further steps, and a size far beyond the list comes back to its
    // largest entry, 72, in one step.
    QCOMPARE(FontZoom::SteppedSize(400, -1), 72);
  }

  void ctrlWheelZoomsTheWindowUnderThePointerAndNeverPages() {
    QWidget* viewport = m_window->Pane()->viewport();
    const int position = m_window->Position();
    const QPoint at(20, 20);
    // Qt measures the wheel in eighths of a degree, and 120 is one notch of a common mouse. One
    // notch up takes 12 to 14.
    QWheelEvent up(at, viewport->mapToGlobal(at), {}, QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &up);
    QCOMPARE(m_data->settings->BibleFont().size, 14);
    QCOMPARE(m_window->Position(), position);
    QCOMPARE(m_window->Pane()->font().pointSize(), 14);
    // Half notches add up to one step.
    QWheelEvent half(at, viewport->mapToGlobal(at), {}, QPoint(0, -60), Qt::NoButton, Qt::ControlModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &half);
    // A single -60 must only be remembered; the second makes -120 and brings the size from 14 back
    // to 12.
    QCOMPARE(m_data->settings->BibleFont().size, 14);
    QApplication::sendEvent(viewport, &half);
    QCOMPARE(m_data->settings->BibleFont().size, 12);
    // Without Ctrl the wheel still scrolls verses.
    QWheelEvent down(at, viewport->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &down);
    // The wheel turned down without Ctrl moves on past verse index 2, which shows that the zoom
    // handling lets ordinary scrolling through.
    QVERIFY(m_window->Position() > position);
  }

  void keysAndTheWindowMenuActOnTheActiveKind() {
    // Remembered so that the end of the test can show that zooming a text window leaves the result
    // font alone.
    const int results = m_data->settings->ResultFont().size;
    QTest::keyClick(m_window->Pane(), Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(m_data->settings->BibleFont().size, 14);
    // On many keyboards plus is Shift with the equals key, so Ctrl and equals must enlarge too.
    QTest::keyClick(m_window->Pane(), Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(m_data->settings->BibleFont().size, 16);
    QTest::keyClick(m_window->Pane(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(m_data->settings->BibleFont().size, 14);
    test::FrameItem(*m_frame, "normalTextAction")->trigger();
    // Normal text goes straight back to 12 from 14, whatever steps led there.
    QCOMPARE(m_data->settings->BibleFont().size, 12);
    test::FrameItem(*m_frame, "largerTextAction")->trigger();
    QCOMPARE(m_data->settings->BibleFont().size, 14);
    QCOMPARE(m_data->settings->ResultFont().size, results);
    // Ctrl+0 stays bookmark 10.
    QCOMPARE(test::FrameItems(*m_frame, "goToBookmarkAction")[9]->shortcut(), QKeySequence(QStringLiteral("Ctrl+0")));
  }

  void newWindowsFromTheBibleMenuOpenAtTheCurrentVerse() {
    // Only the window opened before any verse was current starts at the top.
    m_frame->MdiArea()->closeAllSubWindows();
    // The window opened by init has already made a verse current, so the flag is cleared as well
    // as the windows closed.
    m_data->hasCurrentVerse = false;
    const std::vector<QAction*> versions = test::FrameItems(*m_frame, "versionAction");
    QCOMPARE(versions.size(), size_t(2));
    versions[0]->trigger();  // Alpha, map 0
    auto* first = qobject_cast<TextWindow*>(m_frame->MdiArea()->activeSubWindow()->widget());
    QCOMPARE(first->Position(), 0);
    first->SetPosition(4);  // book 1 2:2 of map 0, current now
    QCOMPARE(m_data->currentVerse, 4);
    versions[1]->trigger();  // Beta, map 1: one verse more in chapter 1
    auto* second = qobject_cast<TextWindow*>(m_frame->MdiArea()->activeSubWindow()->widget());
    QVERIFY(second != first);
    // Index 4 in map 0 is the second verse of chapter 2. Beta has 4 verses in chapter 1 instead of
    // 3, so the same verse is index 5 there.
    QCOMPARE(second->Position(), 5);
  }

  void bibleMenuReadingCommandsReachTheActiveTextWindow() {
    QAction* parallel = test::FrameItem(*m_frame, "parallelAction");
    QAction* back = test::FrameItem(*m_frame, "backAction");
    QAction* forward = test::FrameItem(*m_frame, "forwardAction");
    QVERIFY(parallel->isEnabled());
    // Opening the window at a verse leaves nothing to go back to; only the jump below does.
    QVERIFY(!back->isEnabled());
    parallel->trigger();
    QVERIFY(m_window->ParallelColumns());
    QVERIFY(parallel->isChecked());
    m_window->JumpTo(6);
    QVERIFY(back->isEnabled());
    back->trigger();
    QCOMPARE(m_window->Position(), 2);
    // The single jump gives a single step back, after which only Forward is left.
    QVERIFY(!back->isEnabled());
    QVERIFY(forward->isEnabled());
    forward->trigger();
    QCOMPARE(m_window->Position(), 6);
    test::FrameItem(*m_frame, "goToReferenceAction")->trigger();
    QTRY_VERIFY(m_window->ReferenceBox()->Edit()->hasFocus());
    // Without a text window the commands are off.
    m_frame->MdiArea()->closeAllSubWindows();
    // Closing the last text window must also switch off Forward and Parallel, which were usable or
    // checked until then.
    QTRY_VERIFY(!parallel->isEnabled());
    QVERIFY(!forward->isEnabled());
  }

 private:
  std::unique_ptr<test::DataDirFixture> m_fixture;
  std::unique_ptr<ProgramData> m_data;
  std::unique_ptr<MainWindow> m_frame;
  // Neither pointer is deleted here; init sets both again for each test.
  FontZoom* m_zoom = nullptr;
  TextWindow* m_window = nullptr;
};

}  // namespace vbl::ui

QTEST_MAIN(vbl::ui::FontZoomTest)
#include "fontzoom_test.moc"
