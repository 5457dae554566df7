// The main frame: its menus and toolbar, the items made from the data, the
// context buttons, tiling and a language switch.
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include "core/base/files.h"
#include "ui/app/commandguard.h"
#include "ui/app/uitext.h"
#include "ui/frame/firststart.h"
#include "ui/frame/framecommands.h"
#include "ui/frame/mainwindow.h"
#include "ui/frame/toolbarpanel.h"
#include "ui/notes/noteswindow.h"
#include "ui/support/datadirfixture.h"
#include "ui/support/framewidgets.h"
#include "ui/views/mainframelink.h"
#include "ui/views/richtextview.h"
#include "ui/views/textwindow.h"

namespace vbl::ui {
namespace {

// The titles come in menu bar order with their ampersands kept, so a comparison covers wording,
// order and mnemonic keys together.
QStringList MenuTitles(const MainWindow& frame) {
  QStringList titles;
  for (QAction* a : frame.menuBar()->actions()) titles << a->text();
  return titles;
}

}  // namespace

// Each test gets a fresh directory with the Alpha and Beta versions and calls MakeFrame itself.
// Several tests first add versions or a settings file, which has to happen before the data are
// loaded. The verse numbers used throughout follow Alpha's map: 0 is Genesis 1:1, 3 is Genesis 2:1
// and 5 is Exodus 1:1.
class MainWindowTest final : public QObject {
  Q_OBJECT

 private slots:
  // Stops short of loading, so that a test can still write files of its own before MakeFrame.
  void init() {
    m_fixture = std::make_unique<test::DataDirFixture>();
    m_fixture->AddAlphaAndBeta();
  }
  // The frame goes first because it works on the data, and the directory goes last.
  void cleanup() {
    m_frame.reset();
    m_data.reset();
    m_fixture.reset();
  }

  void startsWithTheTablesCaptionsAndStates() {
    MakeFrame();
    // Start-up shows the frame disabled until the splash goes; enabling it
    // again must not bring the submenus back on.
    m_frame->setEnabled(false);
    m_frame->setEnabled(true);
    QCOMPARE(MenuTitles(*m_frame), QStringList({"&File", "&Edit", "&Bible", "&Library", "&Notes", "&Results",
                                                "&Tools", "&Window", "&Help"}));
    // Items that wait for a child window start disabled, the others enabled.
    for (QAction* off : {test::FrameItem(*m_frame, "copySelectionAction"), test::FrameItem(*m_frame, "copyVerseAction"), test::FrameItem(*m_frame, "pasteAction"), test::FrameItem(*m_frame, "deleteVerseAction"), test::FrameItem(*m_frame, "compareAction"),
                         test::FrameItem(*m_frame, "synchronizedAction"), test::FrameItem(*m_frame, "bindNotesAction"), test::FrameItem(*m_frame, "saveNotesAction"), test::FrameItem(*m_frame, "bindToBibleAction"), test::FrameItem(*m_frame, "resultContextAction"),
                         test::FrameItem(*m_frame, "copierAction"), test::FrameMenu(*m_frame, "switchVersionMenu")->menuAction(), test::FrameMenu(*m_frame, "goToBookMenu")->menuAction()}) {
      QVERIFY2(!off->isEnabled(), qPrintable(off->text()));
    }
    for (QAction* on : {test::FrameItem(*m_frame, "exitAction"), test::FrameItem(*m_frame, "newNoteSetAction"), test::FrameItem(*m_frame, "openNoteSetAction"), test::FrameItem(*m_frame, "browserAction"), test::FrameItem(*m_frame, "finderAction"),
                        test::FrameItem(*m_frame, "optionsAction"), test::FrameItem(*m_frame, "tileAction"), test::FrameItem(*m_frame, "closeWindowAction"), test::FrameItem(*m_frame, "aboutAction")}) {
      QVERIFY2(on->isEnabled(), qPrintable(on->text()));
    }
    // Two items share one key. Qt treats a shortcut of two enabled actions in the same window as
    // ambiguous and triggers neither, so at most one of them may be enabled at a time; which one
    // depends on the active child.
    QCOMPARE(test::FrameItem(*m_frame, "synchronizedAction")->shortcut(), test::FrameItem(*m_frame, "bindToBibleAction")->shortcut());
    // The tenth bookmark, index 9, takes the digit 0; the first, index 0, takes the digit 1.
    QCOMPARE(test::FrameItems(*m_frame, "goToBookmarkAction")[9]->shortcut(), QKeySequence(QStringLiteral("Ctrl+0")));
    QCOMPARE(test::FrameItems(*m_frame, "setBookmarkAction")[0]->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+1")));
    QCOMPARE(test::FrameItems(*m_frame, "setBookmarkAction")[0]->text(), QStringLiteral("b1"));

    // The size is checked before the loop indexes the list. More children than buttons are
    // allowed, but the buttons must come first and in number order, since other checks address
    // them by that number.
    QVERIFY(test::FrameToolbar(*m_frame)->children().size() >= ToolbarPanel::kButtonCount);
    for (int i = 0; i < ToolbarPanel::kButtonCount; ++i) {
      QCOMPARE(test::FrameToolbar(*m_frame)->children()[i], test::ToolbarButton(*m_frame, i));
      QVERIFY(!test::ToolbarButton(*m_frame, i)->toolTip().isEmpty());
      // The numbers of the toggle buttons. Inserting or moving a button shifts these numbers, and
      // with them the lists in the other tests that name buttons by number.
      QCOMPARE(test::ToolbarButton(*m_frame, i)->isCheckable(), i == 4 || i == 5 || i == 6 || i == 11 || i == 12 || i == 21 || i == 24);
    }
    // x counts from the left edge of the button's parent, so this pins the toolbar's layout in
    // pixels.
    QCOMPARE(test::FrameButton(*m_frame, "exitButton")->x(), 602);
    QCOMPARE(test::FrameButton(*m_frame, "exitButton")->toolTip(), QStringLiteral("Exit program"));
  }

  // There are nine digit keys from 1 to 9, so indexes 0 to 8 have a shortcut and index 9 is the
  // first without one.
  void versionAndLibraryItemsLoseTheirShortcutFromTheTenth() {
    // Nine more versions join Alpha and Beta, which makes eleven. Their titles run from Version D
    // (i = 3) to Version L (i = 11), so the file order is also the alphabetical order.
    for (int i = 3; i <= 11; ++i) {
      m_fixture->AddVersion("v" + std::to_string(i) + ".dat", "V" + std::to_string(i),
                            "Version " + std::string(1, char('A' + i)), 0, 0, 9);
    }
    MakeFrame();
    QCOMPARE(test::FrameItems(*m_frame, "versionAction").size(), size_t(11));
    QCOMPARE(test::FrameItems(*m_frame, "versionAction")[0]->shortcut(), QKeySequence(QStringLiteral("Alt+1")));
    QCOMPARE(test::FrameItems(*m_frame, "versionAction")[8]->shortcut(), QKeySequence(QStringLiteral("Alt+9")));
    QVERIFY(test::FrameItems(*m_frame, "versionAction")[9]->shortcut().isEmpty());
    QVERIFY(test::FrameItems(*m_frame, "versionAction")[10]->shortcut().isEmpty());
    QCOMPARE(test::FrameItems(*m_frame, "switchVersionAction")[8]->shortcut(), QKeySequence(QStringLiteral("Shift+9")));
    QVERIFY(test::FrameItems(*m_frame, "switchVersionAction")[9]->shortcut().isEmpty());
    // The version items stand above versionsSeparator, in slot order.
    const QList<QAction*> bible = test::FrameMenu(*m_frame, "bibleMenu")->actions();
    // Eleven versions fill the indexes 0 to 10, so the separator right below them has index 11.
    QCOMPARE(bible.indexOf(test::FrameItem(*m_frame, "versionsSeparator")), 11);
    QCOMPARE(bible[0]->text(), QStringLiteral("Alpha Version"));
  }

  // All buttons are first switched on by hand. A button found off afterwards was therefore
  // switched off by UpdateCommands, and one found on was left alone.
  void withoutAChildOnlyTheButtonsOfChildCommandsGoOff() {
    MakeFrame();
    for (int i = 0; i < ToolbarPanel::kButtonCount; ++i) test::ToolbarButton(*m_frame, i)->setEnabled(true);
    m_frame->Commands().UpdateCommands();
    for (int i = 0; i < ToolbarPanel::kButtonCount; ++i) {
      // These buttons act without a document window, so the absence of a child must not touch
      // them.
      const bool stays = i == 7 || i == 8 || i == 14 || i == 16 || i == 18 || i == 19 || i == 20 || i == 24;
      QCOMPARE(test::ToolbarButton(*m_frame, i)->isEnabled(), stays);
    }
  }

  // Method 0 sets the windows side by side, each at full height; method 1 stacks them, each at
  // full width.
  void smartTilingRetilesWhenOneOfThreeCloses_data() {
    QTest::addColumn<int>("method");
    QTest::newRow("vertical") << 0;
    QTest::newRow("horizontal") << 1;
  }
  void smartTilingRetilesWhenOneOfThreeCloses() {
    QFETCH(int, method);
    MakeFrame();
    m_frame->SetSmartTiling(true);
    m_frame->SetTilingMethod(method);
    m_frame->resize(800, 600);
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
    std::vector<QMdiSubWindow*> windows;
    // Plain widgets are enough, since tiling works on the sub-windows that AddChild returns.
    for (int i = 0; i < 3; ++i) windows.push_back(m_frame->AddChild(new QWidget));
    m_frame->TileWindows();
    const QRect area = m_frame->MdiArea()->viewport()->rect();
    windows[1]->close();
    // First the closed window has to leave the list, and then the rest are tiled anew; both may
    // take turns of the event loop, hence the two waiting checks.
    QTRY_COMPARE(m_frame->MdiArea()->subWindowList().size(), 2);
    const bool vertical = method == 0;
    // The first window takes the odd pixel. A width of 801 gives (801 + 1) / 2 = 401 for it and
    // leaves 400 for the other; a width of 800 gives 400 each.
    const QSize half = vertical ? QSize((area.width() + 1) / 2, area.height()) : QSize(area.width(), (area.height() + 1) / 2);
    QTRY_COMPARE(windows[0]->size(), half);
    // united gives the bounding rectangle, so this shows that the two windows reach the area's
    // outer edges. The next check shows that they do not lie over each other.
    QCOMPARE(windows[0]->geometry().united(windows[2]->geometry()), area);
    QVERIFY(!windows[0]->geometry().intersects(windows[2]->geometry()));
  }

  void closingTheLastChildDisablesTheContextButtons() {
    MakeFrame();
    m_frame->SetSmartTiling(false);
    m_frame->show();
    QMdiSubWindow* window = m_frame->AddChild(new QWidget);
    // A plain widget serves no command, so the button is switched on by hand to give the closing
    // something to switch off.
    test::FrameButton(*m_frame, "copySelectionButton")->setEnabled(true);
    window->close();
    QTRY_VERIFY(!test::FrameButton(*m_frame, "copySelectionButton")->isEnabled());
    // Making a new note set needs no child window, so its button must survive the closing.
    QVERIFY(test::FrameButton(*m_frame, "newNoteSetButton")->isEnabled());
  }

  void readingButtonsServeTheActiveTextWindow() {
    MakeFrame();
    auto* window = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(0, 0));
    QVERIFY(window != nullptr);
    m_frame->ActivateChild(window);
    QTRY_COMPARE(m_frame->ActiveChild(), static_cast<QWidget*>(window));
    QToolButton* parallel = test::FrameButton(*m_frame, "parallelButton");
    QToolButton* back = test::FrameButton(*m_frame, "backButton");
    QToolButton* forward = test::FrameButton(*m_frame, "forwardButton");
    QVERIFY(parallel->isEnabled());
    QVERIFY(!back->isEnabled());  // no jump yet
    // The steps are counted from wherever the window opened, so the test does not depend on the
    // starting verse.
    const int start = window->Position();
    window->JumpTo(start + 5);
    QVERIFY(back->isEnabled());
    // The click must move the window and also turn the forward button on at once; no waiting check
    // stands between the click and the two results.
    back->click();
    QCOMPARE(window->Position(), start);
    QVERIFY(forward->isEnabled());
    forward->click();
    QCOMPARE(window->Position(), start + 5);
    parallel->click();
    QVERIFY(window->ParallelColumns());
    QVERIFY(parallel->isChecked());
    parallel->click();
    QVERIFY(!window->ParallelColumns());
    // The parent of a child widget is its QMdiSubWindow, and closing that is what takes the window
    // out of the frame.
    window->parentWidget()->close();
    QTRY_VERIFY(m_frame->Children().empty());
    for (QToolButton* button : {parallel, back, forward}) QVERIFY(!button->isEnabled());
  }

  void studyTogglesAreSettingsThatEveryTextWindowAndPopupShares() {
    MakeFrame();
    auto* first = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(0, 0));
    auto* second = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(0, 0));
    QVERIFY(first != nullptr && second != nullptr);
    QMenu* study = test::FrameMenu(*m_frame, "studyMenu");
    QVERIFY(study != nullptr);
    // The popup menus hold the same submenu.
    QVERIFY(first->PopupMenu()->actions().contains(study->menuAction()));
    QVERIFY(second->PopupMenu()->actions().contains(study->menuAction()));
    // Pairs each item's object name with a pointer to the setting it switches, so that one loop
    // can trigger the item and then read the matching field through options.*t.toggle.
    const struct {
      const char* item;
      bool StudyOptions::*toggle;
    } toggles[] = {{"strongsNumbersAction", &StudyOptions::strongsNumbers},
                   {"morphologyAction", &StudyOptions::morphology},
                   {"footnotesAction", &StudyOptions::footnotes},
                   {"crossReferencesAction", &StudyOptions::crossReferences},
                   {"headingsAction", &StudyOptions::headings},
                   {"wordsOfChristAction", &StudyOptions::wordsOfChrist}};
    // A reference into the settings themselves: the loop sees what the items write there, and the
    // assignment further down changes the settings without going through the menu.
    StudyOptions& options = m_data->settings->Options().study;
    for (const auto& t : toggles) {
      QAction* item = test::FrameItem(*m_frame, t.item);
      QVERIFY2(item != nullptr && item->isCheckable() && !item->isChecked(), t.item);
      // The counts are taken anew before each trigger. The check asks for more renders and not for
      // exactly one more, so how often a window renders for one change stays open.
      const int renders[] = {first->RenderCount(), second->RenderCount()};
      item->trigger();
      QVERIFY2(options.*t.toggle, t.item);
      // Every text window renders with the new state.
      QVERIFY(first->RenderCount() > renders[0] && second->RenderCount() > renders[1]);
    }
    // Changed elsewhere, the menu shows the settings' states when it opens.
    options = StudyOptions();
    // The loop left all six items checked, and resetting the options does not tell them. Emitting
    // the signal stands for opening the menu, which is the moment the items take over the
    // settings' states.
    emit study->aboutToShow();
    for (const auto& t : toggles) QVERIFY(!test::FrameItem(*m_frame, t.item)->isChecked());
  }

  void toggleButtonsComeUpWhenTheLastWindowCloses() {
    MakeFrame();
    m_frame->SetSmartTiling(false);
    m_frame->show();
    auto* window = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(0, 0));
    QVERIFY(window != nullptr);
    m_frame->ActivateChild(window);
    QTRY_COMPARE(m_frame->ActiveChild(), static_cast<QWidget*>(window));
    window->ToggleSynchronized();
    window->ToggleCompareMode();
    // Two of the three were switched on just above. The third, bindNotesButton, is down because a
    // new text window starts with bound notes.
    for (QToolButton* down : {test::FrameButton(*m_frame, "compareButton"), test::FrameButton(*m_frame, "synchronizedButton"),
                               test::FrameButton(*m_frame, "bindNotesButton")}) {
      QVERIFY2(down->isChecked(), qPrintable(down->toolTip()));
    }
    // The notes window's toggles, as its activation leaves them.
    test::FrameButton(*m_frame, "bindToBibleButton")->setChecked(true);
    test::FrameButton(*m_frame, "smartMovingButton")->setChecked(true);
    window->parentWidget()->close();
    QTRY_VERIFY(m_frame->Children().empty());
    // Goes over the whole toolbar, so a toggle button added later is covered too; buttons that are
    // not checkable pass by themselves.
    for (int i = 0; i < ToolbarPanel::kButtonCount; ++i) {
      QVERIFY2(!test::ToolbarButton(*m_frame, i)->isChecked(), qPrintable(QString::number(i)));
    }
  }

  void aLibraryItemOfAKindThatOpensNoWindowStillTiles() {
    // Starts from the bytes of an ordinary version. The kind tag is what puts it among the library
    // items, as the item count after MakeFrame confirms.
    test::VersionFixture atlas = test::IndexedVersion({"a map"});
    atlas.kindTag = "atlas";
    atlas.abbreviation = "ATL";
    atlas.title = "Atlas";
    m_fixture->Dir().Write("atlas.dat", test::VersionBytes(atlas));
    MakeFrame();
    QCOMPARE(test::FrameItems(*m_frame, "libraryAction").size(), size_t(1));
    m_frame->SetSmartTiling(true);
    m_frame->SetTilingMethod(0);
    m_frame->resize(800, 600);
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
    std::vector<QMdiSubWindow*> windows;
    for (int i = 0; i < 2; ++i) {
      windows.push_back(m_frame->AddChild(new QWidget));
      // Both windows are put on the same spot after they were added, so a tiled layout at the end
      // can only come from triggering the library item.
      windows.back()->setGeometry(10, 10, 200, 150);
    }
    // The result is read directly after this, without waiting, so the item has to tile before
    // trigger returns.
    test::FrameItems(*m_frame, "libraryAction")[0]->trigger();
    const QRect area = m_frame->MdiArea()->viewport()->rect();
    QCOMPARE(windows[0]->geometry().united(windows[1]->geometry()), area);
    QVERIFY(!windows[0]->geometry().intersects(windows[1]->geometry()));
  }

  void tilingLeavesTheMinimisedWindowsIconsFree() {
    MakeFrame();
    m_frame->SetSmartTiling(false);
    // Method 1 stacks the windows, so the strip kept free at the bottom shortens their heights and
    // leaves their widths whole.
    m_frame->SetTilingMethod(1);
    m_frame->resize(800, 600);
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
    std::vector<QMdiSubWindow*> windows;
    for (int i = 0; i < 3; ++i) {
      windows.push_back(m_frame->AddChild(new QWidget));
      windows.back()->setWindowTitle(QStringLiteral("window %1").arg(i));
    }
    windows[1]->showMinimized();
    // The window has to be minimised before TileWindows runs, or it would be tiled like the other
    // two.
    QTRY_VERIFY(windows[1]->isMinimized());
    m_frame->TileWindows();
    // Read after the tiling, because the icon's final place is what the other two windows must
    // leave free.
    const QRect icon = windows[1]->geometry();
    const QRect area = m_frame->MdiArea()->viewport()->rect();
    QVERIFY(area.contains(icon));
    QCOMPARE(icon.bottom(), area.bottom());
    for (QMdiSubWindow* tiled : {windows[0], windows[2]}) {
      QVERIFY2(!tiled->geometry().intersects(icon), qPrintable(tiled->windowTitle()));
      QCOMPARE(tiled->width(), area.width());
    }
    // The tiled windows end on the pixel row above the icon. With icon.top() at 530 the height is
    // 530, which covers rows 0 to 529.
    QCOMPARE(windows[0]->geometry().united(windows[2]->geometry()), QRect(0, 0, area.width(), icon.top()));
  }

  // Five text windows tiled side by side in a frame too narrow for five of
  // their status rows: each keeps its status row whole.
  void tiledSideBySideEveryStatusRowStaysWhole() {
    MakeFrame();
    m_frame->SetSmartTiling(false);
    m_frame->SetTilingMethod(0);
    // Five equal columns in 1024 pixels would be about 204 pixels wide each.
    m_frame->resize(1024, 771);
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
    // The slots alternate 0, 1, 0, 1, 0, which opens Alpha three times and Beta twice.
    for (int i = 0; i < 5; ++i) m_frame->OpenVersionWindow(i % 2, 0);
    m_frame->TileWindows();
    const QRect area = m_frame->MdiArea()->viewport()->rect();
    // Collects the windows already looked at. Each new one must not touch this region, so the loop
    // compares each pair of windows once.
    QRegion covered;
    for (QMdiSubWindow* sub : m_frame->MdiArea()->subWindowList()) {
      auto* bar = sub->widget()->findChild<QStatusBar*>();
      QVERIFY(bar != nullptr);
      // The window lays out its status bar after it is resized, so the width is waited for. The
      // message gives the actual and the needed width.
      QTRY_VERIFY2(bar->width() >= bar->minimumSizeHint().width(),
                   qPrintable(QStringLiteral("%1 of %2").arg(bar->width()).arg(bar->minimumSizeHint().width())));
      QVERIFY(sub->widget()->rect().contains(bar->geometry()));
      QVERIFY(!covered.intersects(sub->geometry()));
      covered += sub->geometry();
    }
    // A region keeps its exact shape, unlike the bounding rectangle of united, so equality means
    // that the tiles leave no gap, however many rows they form.
    QCOMPARE(covered, QRegion(area));
  }

  void windowMenuListsTheChildrenAndChecksTheActiveOne() {
    MakeFrame();
    m_frame->SetSmartTiling(false);
    m_frame->show();
    QMdiSubWindow* first = m_frame->AddChild(new QWidget);
    first->setWindowTitle(QStringLiteral("First"));
    QMdiSubWindow* second = m_frame->AddChild(new QWidget);
    second->setWindowTitle(QStringLiteral("Second"));
    m_frame->MdiArea()->setActiveSubWindow(second);
    // Counted before the menu is opened for the first time, while it still lacks its window list.
    const int fixedItems = int(test::FrameMenu(*m_frame, "windowMenu")->actions().size());
    emit test::FrameMenu(*m_frame, "windowMenu")->aboutToShow();
    // Opening the menu appends one entry that is skipped here, followed by one item for each
    // child. With two children the menu grows by 3, as the last check expects again.
    QList<QAction*> items = test::FrameMenu(*m_frame, "windowMenu")->actions().mid(fixedItems + 1);
    QCOMPARE(items.size(), 2);
    // The number before the title is the item's place in the list and serves as its mnemonic. The
    // order is that of adding, although the second window is the active one.
    QCOMPARE(items[0]->text(), QStringLiteral("&1 First"));
    QVERIFY(!items[0]->isChecked());
    QVERIFY(items[1]->isChecked());
    items[0]->trigger();
    // currentSubWindow still names the window when the application itself is not active;
    // activeSubWindow would give null then.
    QCOMPARE(m_frame->MdiArea()->currentSubWindow(), first);
    // Opening the menu again lists the windows once.
    emit test::FrameMenu(*m_frame, "windowMenu")->aboutToShow();
    QCOMPARE(test::FrameMenu(*m_frame, "windowMenu")->actions().size(), fixedItems + 3);
  }

  void closeWindowWithoutChildrenDoesNothing() {
    MakeFrame();
    m_frame->show();
    // With no child to act on, the item must not fall back on closing the frame itself.
    test::FrameItem(*m_frame, "closeWindowAction")->trigger();
    QVERIFY(m_frame->isVisible());
    QVERIFY(m_frame->Children().empty());
  }

  void statusPanelsCountVersionsAndShowTheCurrentVerse() {
    MakeFrame();
    m_frame->ApplyLanguage();
    // Alpha and Beta make two versions, and both count as loaded although no window has been
    // opened.
    QCOMPARE(m_frame->PanelText(0), QStringLiteral("Versions: 2"));
    QCOMPARE(m_frame->PanelText(1), QStringLiteral("Loaded: 2"));
    // Genesis 1 has three verses here, numbered 0 to 2, so 3 is Genesis 2:1 and 4 is Genesis 2:2.
    m_frame->SetCurrentVerse(4);
    QCOMPARE(m_data->currentVerse, 4);
    // Only the end is compared, since the panel may show other text before the verse.
    QVERIFY2(m_frame->PanelText(3).endsWith(QStringLiteral("Genesis 2:2")), qPrintable(m_frame->PanelText(3)));
  }

  void languageSwitchRecaptionsTheFrame() {
    MakeFrame();
    m_frame->ApplyLanguage();
    QCOMPARE(test::FrameItems(*m_frame, "languageAction").size(), size_t(2));
    QVERIFY(test::FrameItems(*m_frame, "languageAction")[0]->isChecked());
    // Triggering the item runs the loader that MakeFrame set, with the item's index. In the second
    // language of the fixture the captions begin with ES, so each check tells at once which
    // language a caption came from.
    test::FrameItems(*m_frame, "languageAction")[1]->trigger();
    QVERIFY(test::FrameItems(*m_frame, "languageAction")[1]->isChecked());
    QVERIFY(!test::FrameItems(*m_frame, "languageAction")[0]->isChecked());
    QCOMPARE(m_data->languages.ActiveName(), std::string("Espanol"));
    QCOMPARE(MenuTitles(*m_frame).first(), QStringLiteral("ES &File"));
    QCOMPARE(test::FrameItem(*m_frame, "copyVerseAction")->text(), QStringLiteral("ES Copy ve&rse"));
    QCOMPARE(test::FrameButton(*m_frame, "exitButton")->toolTip(), QStringLiteral("ES Exit program"));
    QVERIFY(m_frame->PanelText(0).startsWith(QStringLiteral("ES ")));
    // Verse 6 follows Exodus 1:1, which is 5. The book name must come from the language just
    // loaded.
    m_frame->SetCurrentVerse(6);
    QVERIFY2(m_frame->PanelText(3).endsWith(QStringLiteral("Exodo 1:2")), qPrintable(m_frame->PanelText(3)));
  }

  void enablingContractFollowsTheActiveChild() {
    MakeFrame();
    m_frame->show();
    auto* text = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(0, 0));
    QVERIFY(text != nullptr);
    QTRY_COMPARE(m_frame->ActiveChild(), text);
    // A submenu is represented by its menuAction, whose enabled state decides whether the entry in
    // the parent menu can be opened.
    const std::vector<QAction*> textItems = {test::FrameItem(*m_frame, "copySelectionAction"), test::FrameItem(*m_frame, "copyVerseAction"), test::FrameMenu(*m_frame, "switchVersionMenu")->menuAction(),
                                             test::FrameItem(*m_frame, "compareAction"), test::FrameMenu(*m_frame, "goToBookMenu")->menuAction(), test::FrameMenu(*m_frame, "setBookmarkMenu")->menuAction(),
                                             test::FrameMenu(*m_frame, "goToBookmarkMenu")->menuAction(), test::FrameItem(*m_frame, "synchronizedAction"), test::FrameItem(*m_frame, "bindNotesAction"),
                                             test::FrameItem(*m_frame, "copierAction")};
    // Toolbar numbers of buttons that need a text window. They are checked twice: on while it is
    // active, off once a plain widget is.
    const std::vector<int> textButtons = {0, 1, 4, 5, 6, 17};
    for (QAction* a : textItems) QVERIFY2(a->isEnabled(), qPrintable(a->text()));
    for (int i : textButtons) QVERIFY2(test::ToolbarButton(*m_frame, i)->isEnabled(), qPrintable(QString::number(i)));
    // A text window takes no pasted text, so paste stays off although a child is active.
    QVERIFY(!test::FrameItem(*m_frame, "pasteAction")->isEnabled());
    QVERIFY(!test::ToolbarButton(*m_frame, 13)->isEnabled());
    // Mirrored: bind notes is on in a new window, compare mode off.
    QVERIFY(test::FrameItem(*m_frame, "bindNotesAction")->isChecked() && test::FrameButton(*m_frame, "bindNotesButton")->isChecked());
    QVERIFY(!test::FrameItem(*m_frame, "compareAction")->isChecked() && !test::FrameButton(*m_frame, "compareButton")->isChecked());

    // The toggle button runs the window's compare mode through the compare item.
    QTest::mouseClick(test::FrameButton(*m_frame, "compareButton"), Qt::LeftButton);
    QVERIFY(text->CompareMode());
    QVERIFY(test::FrameItem(*m_frame, "compareAction")->isChecked());

    // Another kind of child: the text window's items and the context buttons go.
    QMdiSubWindow* other = m_frame->AddChild(new QWidget);
    m_frame->MdiArea()->setActiveSubWindow(other);
    QTRY_COMPARE(m_frame->ActiveChild(), other->widget());
    for (QAction* a : textItems) QVERIFY2(!a->isEnabled(), qPrintable(a->text()));
    for (int i : textButtons) QVERIFY(!test::ToolbarButton(*m_frame, i)->isEnabled());
    // Button 7 belongs to the frame's own commands and stays on, whatever kind of child is active.
    QVERIFY(test::ToolbarButton(*m_frame, 7)->isEnabled());

    // Back to the text window: enabled again, its compare mode mirrored.
    m_frame->ActivateChild(text);
    // The items may be updated a little after the activation, so the test waits for the enabled
    // state before it reads the checked ones.
    QTRY_VERIFY(test::FrameItem(*m_frame, "compareAction")->isEnabled());
    QVERIFY(test::FrameButton(*m_frame, "compareButton")->isChecked());
    QVERIFY(test::FrameItem(*m_frame, "compareAction")->isChecked());
  }

  void bookmarksCarryTheVerseAcrossMaps() {
    // Gamma's text begins at verse 5, so a bookmark before that has no verse of its own in it. The
    // last step depends on this.
    m_fixture->AddVersion("gamma.dat", "GAM", "Gamma Version", 0, 5, 4);
    MakeFrame();
    m_frame->show();
    // Alpha (map 0) at Genesis 2:1, verse 3 of map 0.
    auto* alpha = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(0, 3));
    QTRY_COMPARE(m_frame->ActiveChild(), alpha);
    // A bookmark takes the frame's current verse, so the window is rendered first to make its
    // verse 3 the current one.
    alpha->Render();
    QCOMPARE(m_data->currentVerse, 3);
    test::FrameItems(*m_frame, "setBookmarkAction")[2]->trigger();
    // The third bookmark has index 2. Its item takes the verse's name as its caption right after
    // the setting.
    QCOMPARE(m_data->settings->Bookmark(2), 3);
    QCOMPARE(test::FrameItems(*m_frame, "setBookmarkAction")[2]->text(), QStringLiteral("Genesis 2:1"));

    // Beta numbers one more verse in chapter 1: Genesis 2:1 is its verse 4.
    auto* beta = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(1, 0));
    QTRY_COMPARE(m_frame->ActiveChild(), beta);
    m_frame->UpdateBookmarkCaptions();
    // The caption names the same verse as in Alpha, although Beta counts it differently: a
    // bookmark stands for a place in the text, not for a bare number in the active window's map.
    QCOMPARE(test::FrameItems(*m_frame, "goToBookmarkAction")[2]->text(), QStringLiteral("Genesis 2:1"));
    // Bookmark 0 was not set in this test; it stands at verse 0 and is therefore named Genesis
    // 1:1.
    QCOMPARE(test::FrameItems(*m_frame, "goToBookmarkAction")[0]->text(), QStringLiteral("Genesis 1:1"));
    test::FrameItems(*m_frame, "goToBookmarkAction")[2]->trigger();
    // Beta has four verses in chapter 1, numbered 0 to 3, so the stored 3 becomes 4 here. Alpha is
    // not the active window and must stay where it was.
    QCOMPARE(beta->Position(), 4);
    QCOMPARE(alpha->Position(), 3);

    // A version that begins later: bookmark 0 (verse 0) lands on its first verse.
    auto* gamma = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(2, 8));
    QTRY_COMPARE(m_frame->ActiveChild(), gamma);
    // Opened away from its first verse, so that the move to 5 below is a real one.
    QCOMPARE(gamma->Position(), 8);
    test::FrameItems(*m_frame, "goToBookmarkAction")[0]->trigger();
    QCOMPARE(gamma->Position(), 5);
  }

  void languageSwitchRenamesBooksInTheOpenWindows() {
    MakeFrame();
    m_frame->show();
    m_frame->ApplyLanguage();
    auto* alpha = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(0, 5));
    QTRY_COMPARE(m_frame->ActiveChild(), alpha);
    alpha->Render();
    QCOMPARE(test::FrameMenu(*m_frame, "goToBookMenu")->actions().size(), 2);
    QCOMPARE(test::FrameMenu(*m_frame, "goToBookMenu")->actions()[1]->text(), QStringLiteral("Exodus"));
    test::FrameItems(*m_frame, "languageAction")[1]->trigger();
    // Still two entries after the switch: the book menu has to be filled anew, not added to.
    QCOMPARE(test::FrameMenu(*m_frame, "goToBookMenu")->actions().size(), 2);
    QCOMPARE(test::FrameMenu(*m_frame, "goToBookMenu")->actions()[1]->text(), QStringLiteral("Exodo"));
    QVERIFY2(m_frame->PanelText(3).endsWith(QStringLiteral("Exodo 1:1")), qPrintable(m_frame->PanelText(3)));
    // A new language changes names, not places: the window stays at verse 5, now shown as Exodo
    // 1:1.
    QCOMPARE(alpha->Position(), 5);
  }

  void exitWritesTheSettings() {
    MakeFrame();
    m_frame->show();
    // The help window is opened so that there is a window outside the children that the exit has
    // to take off the screen as well.
    test::FrameItem(*m_frame, "keyboardHelpAction")->trigger();
    QWidget* help = m_frame->findChild<QWidget*>(QStringLiteral("HelpWindow"));
    QVERIFY(help != nullptr && help->isVisible());
    m_frame->SetCurrentVerse(7);
    // Bookmark 4 takes the current verse 7, which the settings file must then hold as 4=7.
    test::FrameItems(*m_frame, "setBookmarkAction")[4]->trigger();
    test::FrameItems(*m_frame, "languageAction")[1]->trigger();
    m_frame->OpenVersionWindow(0, 0);
    test::FrameItem(*m_frame, "exitAction")->trigger();
    QVERIFY(m_frame->Closing());
    const std::string ini = ReadWholeFile(m_fixture->Path() / "verbalum.ini");
    QVERIFY2(ini.find("4=7") != std::string::npos, ini.c_str());
    QVERIFY2(ini.find("Language=Espanol") != std::string::npos, ini.c_str());
    // Leaving the program also unloads the versions, not just the windows that show them.
    QVERIFY(!m_data->versions[0]->IsLoaded());
    QVERIFY(!help->isVisible());
  }

  void placedFromSectionMain_data() {
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("maximized");
    // Without saved bounds: the classic 640 x 452 share of the available area.
    QTest::newRow("defaults: first-start share centred")
        << "" << FirstStartBounds(QGuiApplication::primaryScreen()->availableGeometry()) << false;
    // A section without the four bounds must count the same as no settings file at all.
    QTest::newRow("a section Main without bounds") << "[Main]\nOpened windows=0\n"
                                                 << FirstStartBounds(QGuiApplication::primaryScreen()->availableGeometry()) << false;
    // The file names the top first, while QRect takes x first: Left=20 and Top=10 become QRect(20,
    // 10, ...).
    QTest::newRow("saved bounds") << "[Main]\nTop=10\nLeft=20\nWidth=500\nHeight=300\n" << QRect(20, 10, 500, 300)
                                  << false;
    // The rectangle is left empty because the test does not compare the bounds of a maximised
    // frame.
    QTest::newRow("maximised") << "[Main]\nMaximized=1\n" << QRect() << true;
  }
  void placedFromSectionMain() {
    QFETCH(QString, ini);
    QFETCH(QRect, geometry);
    QFETCH(bool, maximized);
    // The settings file has to be in place before MakeFrame, since the settings come with the
    // loaded data.
    m_fixture->Dir().Write("verbalum.ini", ini.toStdString());
    MakeFrame();
    m_frame->PlaceFromSettings();
    QCOMPARE(m_frame->isMaximized() || (m_frame->windowState() & Qt::WindowMaximized), maximized);
    if (!maximized) QCOMPARE(QRect(m_frame->pos(), m_frame->size()), geometry);
  }

  // Bounds from a damaged file: the frame lies wholly on the available area,
  // no larger than it, and no window buffer of gigabytes is made.
  void damagedBoundsStayOnTheAvailableArea_data() {
    QTest::addColumn<QString>("ini");
    QTest::newRow("largest size") << "[Main]\nTop=0\nLeft=0\nWidth=2147483647\nHeight=2147483647\n";
    QTest::newRow("far out") << "[Main]\nTop=999999\nLeft=-999999\nWidth=500\nHeight=300\n";
    // Left is the largest 32-bit signed integer, so adding any positive width to it would
    // overflow. Top is the smallest one, the width is negative and the height exceeds any usual
    // screen.
    QTest::newRow("beyond every edge") << "[Main]\nTop=-2147483648\nLeft=2147483647\nWidth=-5\nHeight=30000\n";
  }
  void damagedBoundsStayOnTheAvailableArea() {
    QFETCH(QString, ini);
    m_fixture->Dir().Write("verbalum.ini", ini.toStdString());
    MakeFrame();
    m_frame->PlaceFromSettings();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect placed(m_frame->pos(), m_frame->size());
    QVERIFY2(area.contains(placed), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(placed.x()).arg(placed.y()).arg(placed.width()).arg(placed.height())));
    // The size is checked on its own as well: a width such as -5 must end up as a frame of real
    // extent, not as an empty rectangle somewhere inside the area.
    QVERIFY(placed.width() > 0 && placed.height() > 0);
  }

  void arrangeApplicationRestoresAndFillsTheFreeArea() {
    MakeFrame();
    // Starts maximised because the item has to restore the frame first and then give it an
    // ordinary size.
    m_frame->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
    test::FrameItem(*m_frame, "arrangeApplicationAction")->trigger();
    QVERIFY(!m_frame->isMaximized());
    // frameGeometry includes the title bar and borders, so the frame with its decoration fills the
    // area, not just its contents.
    QCOMPARE(m_frame->frameGeometry(), m_frame->screen()->availableGeometry());
  }

  void keysReachTheActiveTextWindow() {
    MakeFrame();
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
    auto* text = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(0, 0));
    QTRY_COMPARE(m_frame->ActiveChild(), text);
    QVERIFY(!text->IsSynchronised());
    m_frame->activateWindow();
    // Qt reports no focus widget while none of the application's windows is active, so the focus
    // check below needs this wait.
    QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
    // The keys reach the window's text, not the sub-window's frame.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(text->Pane()));
    QTest::keyClick(text, Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(text->IsSynchronised());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(text->Pane()));
    // Sent to whatever has the focus, as a pressed key would be, so this fails if the shortcut
    // before it had moved the focus away from the text.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    QVERIFY(text->Position() > 0);
    QVERIFY(test::FrameItem(*m_frame, "synchronizedAction")->isChecked());
    QVERIFY(test::FrameButton(*m_frame, "synchronizedButton")->isChecked());
    QVERIFY(!test::FrameItem(*m_frame, "bindToBibleAction")->isEnabled());  // the notes item of the same key stays off
  }

  // The options live in the settings whether or not an Options dialog was
  // ever made: the windows read them there at once, and the frame's exit
  // writes them as they are then, not as the file had them.
  void optionsChangedInTheSettingsCountAtOnceAndAreWrittenAtExit() {
    MakeFrame();
    m_frame->show();
    // A reference to the live options: the assignments change the settings directly, with no
    // dialog and no call to the frame.
    OptionStates& options = m_data->settings->Options();
    options.smartMove = true;
    options.smartSave = false;
    options.smartTiling = false;
    options.classicTextFiles = true;
    auto* notes = new NotesWindow(*m_data, *m_frame);
    m_frame->AddChild(notes);
    // The window and the frame must both answer from the changed options without being told of the
    // change.
    QVERIFY(notes->SmartMode());
    QVERIFY(!m_frame->SmartTiling());
    const auto path = m_fixture->Path() / Settings::kFileName;
    QVERIFY(!std::filesystem::exists(path));  // nothing written before the exit
    QVERIFY(m_frame->close());
    // A second Settings object reads the file afresh, so the checks below look at what was written
    // and not at the values in memory.
    Settings saved(path);
    QVERIFY(saved.SmartMove());
    QVERIFY(!saved.SmartSave());
    QVERIFY(!saved.SmartTiling());
    QVERIFY(saved.ClassicTextFiles());
    QVERIFY(saved.SmartSwitch());  // untouched: the default
  }

  // A failed write must not stop the rest of the exit: the frame still closes, the version is
  // unloaded and the children go.
  void failedSettingsWriteAtExitIsReportedAndTheFrameStillCloses() {
    MakeFrame();
    // A directory under the settings file's name makes writing fail. It is made after MakeFrame,
    // so that loading the data does not meet it.
    std::filesystem::create_directory(m_fixture->Path() / "verbalum.ini");  // cannot be written
    QStringList messages;
    // Collects the texts in place of a message box, which would wait for an answer. The function
    // refers to the local list, so it is taken out again once the frame has closed.
    SetErrorBoxForTests([&](const QString& text) { messages << text; });
    m_frame->show();
    m_frame->OpenVersionWindow(0, 0);
    QVERIFY(m_frame->close());
    SetErrorBoxForTests({});
    // The box names the file and why it could not be written, and says so.
    const QString ini = QString::fromStdString((m_fixture->Path() / "verbalum.ini").string());
    // Comparing the whole list also shows that the failure is reported once.
    QCOMPARE(messages, QStringList({"MainF FormClose proc\n\nUnable to write to " + ini +
                                    ": is a directory, not a file\nThe settings were not saved."}));
    QVERIFY(!m_frame->isVisible());
    // The version was loaded for the open window, so this shows that the clean-up went on after
    // the failed write.
    QVERIFY(!m_data->versions[0]->IsLoaded());
    QTRY_VERIFY(m_frame->Children().empty());
  }

  void setBookmarkCaptionNamesTheCurrentVerse() {
    MakeFrame();
    m_frame->SetCurrentVerse(3);
    m_frame->UpdateBookmarkCaptions();
    // The verse name is put into the menu's title itself, with two spaces before it. Verse 3 is
    // Genesis 2:1.
    QCOMPARE(test::FrameMenu(*m_frame, "setBookmarkMenu")->title(), QStringLiteral("Se&t bookmark for  Genesis 2:1"));
  }

 private:
  // Builds the frame as a start of the program would. Call it once in a test and after the files
  // are written: a second call would replace the data while the earlier frame still refers to
  // them.
  void MakeFrame() {
    m_data = m_fixture->Load();
    m_frame = std::make_unique<MainWindow>(*m_data);
    MainFrameLink::Install(*m_frame);
    std::vector<QString> names;
    // The names keep the order of the language list, so the index of a language item is also the
    // index the loader passes to LoadLanguage.
    for (const LanguageEntry& language : m_data->languages.List()) names.push_back(QString::fromStdString(language.name));
    m_frame->MakeStartupItems(names, m_data->languages.ActiveIndex());
    // The loader captures this and uses m_data when a language item is triggered, so the data must
    // live as long as the frame.
    m_frame->SetLanguageLoader([this](int n) { m_data->languages.LoadLanguage(n); });
  }

  // Declared in the order of making, so that destruction in reverse takes the frame down before
  // its data.
  std::unique_ptr<test::DataDirFixture> m_fixture;
  std::unique_ptr<ProgramData> m_data;
  std::unique_ptr<MainWindow> m_frame;
};

}  // namespace vbl::ui

// Makes the main function with a QApplication, which the widgets need. The moc output is included
// below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(vbl::ui::MainWindowTest)
#include "mainwindow_test.moc"
