// The Browser: following the text windows through activation, scrolling and
// closing, idle without one, moving the followed window (immediate action,
// OK, Enter, double click, synchronised partners), smart closing, short
// names, a language switch and its size limits and placement.
#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "core/base/files.h"
#include "support/fixturewriter.h"
#include "ui/app/commandguard.h"
#include "ui/frame/browserwindow.h"
#include "ui/frame/mainwindow.h"
#include "ui/frame/optionsdialog.h"
#include "ui/notes/noteswindow.h"
#include "ui/support/datadirfixture.h"
#include "ui/support/framewidgets.h"
#include "ui/views/mainframelink.h"
#include "ui/views/textwindow.h"

namespace vbl::ui {
namespace {

QStringList Items(const QListWidget* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
  return items;
}

// The texts "1" to count, as the chapter and verse lists should show them.
QStringList Numbers(int count) {
  QStringList numbers;
  for (int i = 1; i <= count; ++i) numbers << QString::number(i);
  return numbers;
}

// Book, chapter and verse rows of the three lists.
QList<int> Rows(const BrowserWindow& browser) {
  // Rows count from 0, so {0, 1, 1} is the second verse of the second chapter of the first book.
  return {browser.bookList->currentRow(), browser.chapterList->currentRow(), browser.verseList->currentRow()};
}

}  // namespace

// Follows one pattern: init() prepares the data directory, a test may then change m_options or
// write settings, and MakeFrame loads the data and builds frame and Browser from them. Open adds
// text windows and ShowBrowser brings the Browser up as the active window. ActivateFrame takes the
// activation away again, which matters because the Browser keeps its selection while it is active
// itself. cleanup() fails a test that raised an error box.
class BrowserWindowTest final : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each test and before each of its data rows, so no row sees the settings or windows
  // of another.
  void init() {
    m_fixture = std::make_unique<test::DataDirFixture>();
    m_fixture->AddAlphaAndBeta();
    // Map 2: three books; books 1 and 2 have two chapters each, book 3 one
    // chapter of 50 verses.
    m_fixture->Dir().Write("verses2.map", test::MapBytes({{2, 3}, {3, 4}, {50}}));
    // 62 is the whole of map 2: 2 + 3 verses in book 1, 3 + 4 in book 2 and 50 in book 3. Book 2
    // therefore starts at verse 5 and book 3 at verse 12.
    m_fixture->AddVersion("gamma.dat", "GAM", "Gamma Version", 2, 0, 62);
    m_options = {};
    // Errors are collected here instead of opening a box that would wait for a click; cleanup()
    // reports them.
    SetErrorBoxForTests([this](const QString& text) { m_errors << text; });
    m_errors.clear();
  }
  void cleanup() {
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n')));
    SetErrorBoxForTests({});
    // The reverse of the order they were built in: the frame refers to the data, and the data was
    // loaded from the fixture.
    m_frame.reset();
    m_data.reset();
    m_fixture.reset();
  }

  void createdHiddenWithCaptionsAndBoundsFromTheSettings_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QRect>("bounds");
    // The default size is 230 x 325, and centring takes half of each in whole numbers, 115 and
    // 162, off the middle of the screen.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    QTest::newRow("defaults, centred") << QByteArray()
                                       << QRect(screen.width() / 2 - 115, screen.height() / 2 - 162, 230, 325);
    QTest::newRow("saved") << QByteArray("[Browser]\r\nTop=10\r\nLeft=20\r\nWidth=200\r\nHeight=300\r\n")
                           << QRect(20, 10, 200, 300);
    // Sizes are limited before use: the width to at most 240 and the height to at least 101.
    QTest::newRow("too wide and too low") << QByteArray("[Browser]\r\nTop=0\r\nLeft=0\r\nWidth=900\r\nHeight=50\r\n")
                                          << QRect(0, 0, 240, 101);
    // A saved position off the screen is pulled back until the whole window is visible.
    // QRect::bottom() is the last row inside, so the window's top is bottom() + 1 - 300.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QTest::newRow("out of sight") << QByteArray("[Browser]\r\nTop=999999\r\nLeft=-999999\r\nWidth=200\r\nHeight=300\r\n")
                                  << QRect(area.left(), area.bottom() + 1 - 300, 200, 300);
    // The largest int must be cut down to the limits without overflowing when position and size
    // are added.
    QTest::newRow("largest size") << QByteArray("[Browser]\r\nTop=0\r\nLeft=0\r\nWidth=2147483647\r\nHeight=2147483647\r\n")
                                  << QRect(area.left(), area.top(), 240, area.height());
  }
  void createdHiddenWithCaptionsAndBoundsFromTheSettings() {
    QFETCH(QByteArray, ini);
    QFETCH(QRect, bounds);
    // Must happen before MakeFrame, which loads the settings. The empty row writes no file and so
    // tests the defaults.
    if (!ini.isEmpty()) m_fixture->Dir().Write("verbalum.ini", ini.toStdString());
    MakeFrame();
    QVERIFY(!m_browser->isVisible());
    QCOMPARE(m_browser->pos(), bounds.topLeft());
    QCOMPARE(m_browser->size(), bounds.size());
    QCOMPARE(m_browser->bookLabel->text(), QStringLiteral("Book"));
    QCOMPARE(m_browser->chapterLabel->text(), QStringLiteral("Chapter"));
    QCOMPARE(m_browser->verseLabel->text(), QStringLiteral("Verse"));
    QCOMPARE(m_browser->goButton->text(), QStringLiteral("OK"));
    QVERIFY(m_browser->windowFlags() & Qt::WindowStaysOnTopHint);
    // -1 means that no map's books have been listed yet; the lists are filled at the first
    // showing.
    QCOMPARE(m_browser->LastMap(), -1);
    QCOMPARE(m_frame->Browser(), m_browser);
  }

  void dragLimitsKeepTheWidthAndHeightInRange_data() {
    QTest::addColumn<QSize>("asked");
    QTest::addColumn<QSize>("got");
    // The width is held between 160 and 240. The height has a lower limit of 101, while 700 passes
    // unchanged.
    QTest::newRow("narrow and low") << QSize(100, 50) << QSize(160, 101);
    QTest::newRow("wide and tall") << QSize(400, 700) << QSize(240, 700);
    QTest::newRow("inside") << QSize(200, 200) << QSize(200, 200);
  }
  void dragLimitsKeepTheWidthAndHeightInRange() {
    QFETCH(QSize, asked);
    QFETCH(QSize, got);
    MakeFrame();
    ShowBrowser();
    m_browser->resize(asked);
    QCOMPARE(m_browser->size(), got);
    // The OK button stays centred.
    QTRY_COMPARE(m_browser->goButton->x(), m_browser->buttonPanel->width() / 2 - 75 / 2);
  }

  void showingWithoutATextWindowIsIdleOnMapZero() {
    MakeFrame();
    ShowBrowser();
    QCOMPARE(m_browser->windowTitle(), QStringLiteral("Browser"));
    // While idle, Target is not null but a window other than a text window: the Browser here, and
    // the frame when that is the active one. Following() tells the two states apart.
    QCOMPARE(m_browser->Target(), m_browser);
    for (QListWidget* list : {m_browser->bookList, m_browser->chapterList, m_browser->verseList}) QVERIFY(!list->isEnabled());
    QVERIFY(m_browser->goButton->isEnabled());
    QCOMPARE(Items(m_browser->bookList), QStringList({"Genesis", "Exodus"}));
    QCOMPARE(Items(m_browser->chapterList), Numbers(2));
    QCOMPARE(Items(m_browser->verseList), Numbers(3));
    QCOMPARE(Rows(*m_browser), QList<int>({0, 0, 0}));
  }

  void okWhileIdleOnlyClosesUnderSmartClosing_data() {
    QTest::addColumn<bool>("immediate");
    QTest::addColumn<bool>("smartClosing");
    QTest::addColumn<bool>("hides");
    QTest::newRow("smart closing") << false << true << true;
    QTest::newRow("smart closing off") << false << false << false;
    // Smart closing is set in this row as well, but immediate action overrides it, so OK leaves
    // the Browser open.
    QTest::newRow("immediate action greys smart closing") << true << true << false;
  }
  void okWhileIdleOnlyClosesUnderSmartClosing() {
    QFETCH(bool, immediate);
    QFETCH(bool, smartClosing);
    QFETCH(bool, hides);
    // The fields are immediate action, short names and smart closing, in that order.
    m_options = {immediate, false, smartClosing};
    MakeFrame();
    ShowBrowser();
    QTest::mouseClick(m_browser->goButton, Qt::LeftButton);
    QCOMPARE(m_browser->isVisible(), !hides);
  }

  void followsTheActiveTextWindowAndSelectsItsPosition() {
    MakeFrame();
    // Alpha at verse 4 of map 0: Genesis 2:2.
    TextWindow* alpha = Open(0, 4);
    ShowBrowser();
    QCOMPARE(m_browser->Target(), alpha);
    QCOMPARE(m_browser->windowTitle(), QStringLiteral("Browser - ALP"));
    for (QListWidget* list : {m_browser->bookList, m_browser->chapterList, m_browser->verseList}) QVERIFY(list->isEnabled());
    // Verse 4 lies past the three verses of Genesis 1, so it is the second verse of chapter 2, row
    // 1.
    QCOMPARE(Rows(*m_browser), QList<int>({0, 1, 1}));
    QCOMPARE(Items(m_browser->verseList), Numbers(2));
    QCOMPARE(m_browser->LastMap(), 0);
    QVERIFY(m_browser->bookList->hasFocus());

    // Scrolling the window while the Browser is not the active window moves
    // the selection; Beta numbers one verse more in Genesis 1.
    ActivateFrame();
    // Verse 6 of map 0 is Exodus 1:2, as Exodus starts at 5. The frame has to be active for this,
    // or the Browser would hold on to its own selection.
    alpha->SetPosition(6);
    QCOMPARE(Rows(*m_browser), QList<int>({1, 0, 1}));
    TextWindow* beta = Open(1, 3);
    QCOMPARE(m_browser->Target(), beta);
    QCOMPARE(m_browser->windowTitle(), QStringLiteral("Browser - BET"));
    // Genesis 1 has four verses in Beta's map, so verse 3 is still in chapter 1 there; in Alpha's
    // map it would be Genesis 2:1.
    QCOMPARE(Rows(*m_browser), QList<int>({0, 0, 3}));
    QCOMPARE(Items(m_browser->verseList), Numbers(4));
    QCOMPARE(m_browser->LastMap(), 1);
  }

  void aWindowOfAnotherMapRefillsTheBookList() {
    MakeFrame();
    TextWindow* alpha = Open(0, 0);
    ShowBrowser();
    ActivateFrame();
    TextWindow* gamma = Open(2, 10);  // book 2, chapter 2, verse 3 of map 2
    QCOMPARE(Items(m_browser->bookList), QStringList({"Genesis", "Exodus", "Book 3"}));
    // Book 2 starts at 5 and its first chapter has 3 verses, so chapter 2 starts at 8 and verse 10
    // is its third.
    QCOMPARE(Rows(*m_browser), QList<int>({1, 1, 2}));
    QCOMPARE(m_browser->LastMap(), 2);
    m_frame->ActivateChild(alpha);
    // Activation can take a turn of the event loop, so the check is repeated until it holds or
    // times out.
    QTRY_COMPARE(m_browser->Target(), alpha);
    QCOMPARE(Items(m_browser->bookList), QStringList({"Genesis", "Exodus"}));
    QCOMPARE(Rows(*m_browser), QList<int>({0, 0, 0}));
    m_frame->ActivateChild(gamma);
    QTRY_COMPARE(m_browser->Target(), gamma);
    QCOMPARE(m_browser->bookList->count(), 3);
  }

  void numberListsAreRefilledOnlyWhenTheirLengthChanges() {
    MakeFrame();
    TextWindow* gamma = Open(2, 0);
    ShowBrowser();
    ActivateFrame();
    // A mark on the first item shows whether a list was rebuilt: it stays on a list that is kept
    // and is lost when new items are made.
    for (QListWidget* list : {m_browser->chapterList, m_browser->verseList}) list->item(0)->setData(Qt::UserRole, "before");
    // Book 2 has two chapters like book 1, but its first chapter has 3 verses.
    gamma->SetPosition(5);
    QCOMPARE(Rows(*m_browser), QList<int>({1, 0, 0}));
    // Both books have two chapters, so this list is kept. The verse list grows from 2 to 3, is
    // rebuilt and loses its mark.
    QCOMPARE(m_browser->chapterList->item(0)->data(Qt::UserRole), QVariant("before"));
    QCOMPARE(Items(m_browser->verseList), Numbers(3));
    QCOMPARE(m_browser->verseList->item(0)->data(Qt::UserRole), QVariant());
  }

  void theSelectedVerseIsTheTopItem() {
    MakeFrame();
    // Book 3 starts at verse 12, and 20 further on is its verse 21, row 20. Its 50 verses make the
    // list long enough to scroll.
    Open(2, 12 + 20);  // book 3, verse 21 of its 50
    ShowBrowser();
    QCOMPARE(Rows(*m_browser), QList<int>({2, 0, 20}));
    // A point just inside the upper left corner finds the topmost visible item.
    QTRY_COMPARE(m_browser->verseList->indexAt(QPoint(2, 2)).row(), 20);
  }

  void showingWhileAnotherChildIsActiveFollowsTheLatestTextWindow() {
    MakeFrame();
    TextWindow* alpha = Open(0, 0);
    Open(1, 0);
    // Beta was opened later but Alpha is activated later, so the two meanings of "latest" give
    // different answers: activation decides.
    m_frame->ActivateChild(alpha);
    QTRY_COMPARE(m_frame->ActiveChild(), alpha);
    // A plain widget is a child window without a text to follow.
    QMdiSubWindow* other = m_frame->AddChild(new QWidget);
    m_frame->MdiArea()->setActiveSubWindow(other);
    QTRY_COMPARE(m_frame->ActiveChild(), other->widget());
    ShowBrowser();
    QCOMPARE(m_browser->Target(), alpha);
    QVERIFY(m_browser->bookList->isEnabled());
  }

  void followsTheNextTextWindowWhenTheFollowedOneCloses() {
    MakeFrame();
    TextWindow* alpha = Open(0, 0);
    TextWindow* beta = Open(1, 4);
    ShowBrowser();
    QCOMPARE(m_browser->Target(), beta);
    // The closing is then seen with the frame active, so the Browser is free to turn to another
    // window.
    ActivateFrame();
    Close(beta);
    QTRY_COMPARE(m_browser->Target(), alpha);
    QCOMPARE(m_browser->windowTitle(), QStringLiteral("Browser - ALP"));
    // With the last text window gone there is nothing to turn to, and the Browser goes idle with
    // the books of map 0.
    Close(alpha);
    QTRY_COMPARE(m_browser->windowTitle(), QStringLiteral("Browser"));
    QVERIFY(!m_browser->bookList->isEnabled());
    QVERIFY(!m_browser->Following());
    QCOMPARE(Items(m_browser->bookList), QStringList({"Genesis", "Exodus"}));
  }

  void aWindowOnTheLastMapAfterIdleGetsItsBooksBack() {
    // Idle fills map 0's two books; a later window on map 2 needs its three.
    MakeFrame();
    TextWindow* gamma = Open(2, 14);
    ShowBrowser();
    ActivateFrame();
    Close(gamma);
    QTRY_COMPARE(m_browser->Target(), m_frame.get());
    // Idle has put the two books of map 0 in the list although the last window followed was on map
    // 2.
    QCOMPARE(m_browser->bookList->count(), 2);
    Open(2, 14);
    // Comparing the new window's map with the last one followed would find no change and leave two
    // books here. The idle filling must count as a change of map.
    QCOMPARE(m_browser->bookList->count(), 3);
    QCOMPARE(Rows(*m_browser), QList<int>({2, 0, 2}));
  }

  void okMovesTheWindowAndSmartClosingHides_data() {
    QTest::addColumn<bool>("smartClosing");
    QTest::newRow("smart closing") << true;
    QTest::newRow("no smart closing") << false;
  }
  void okMovesTheWindowAndSmartClosingHides() {
    QFETCH(bool, smartClosing);
    m_options = {false, false, smartClosing};
    MakeFrame();
    TextWindow* beta = Open(1, 0);
    ShowBrowser();
    // Without immediate action a selection alone does not move the window.
    m_browser->bookList->setCurrentRow(1);
    // Choosing a book puts chapter and verse back to their first rows.
    QCOMPARE(Rows(*m_browser), QList<int>({1, 0, 0}));
    m_browser->verseList->setCurrentRow(2);
    QCOMPARE(beta->Position(), 0);
    QTest::mouseClick(m_browser->goButton, Qt::LeftButton);
    // In map 1 Genesis has 4 + 2 verses, so Exodus starts at 6 and its third verse is 8.
    QCOMPARE(beta->Position(), 8);  // Exodus 1:3 of map 1
    // The shared current verse is kept in the numbering of map 0, where Exodus starts at 5: 5 + 2
    // = 7.
    QCOMPARE(m_data->currentVerse, 7);
    QCOMPARE(m_browser->isVisible(), !smartClosing);
  }

  void immediateActionMovesTheWindowWithTheArrowKeys() {
    m_options = {true, false, true};
    MakeFrame();
    TextWindow* alpha = Open(0, 0);
    ShowBrowser();
    QTest::keyClick(m_browser->verseList, Qt::Key_Down);
    QCOMPARE(alpha->Position(), 1);
    QTest::keyClick(m_browser->chapterList, Qt::Key_Down);
    // A new chapter is entered at its first verse, here Genesis 2:1, and the verse list shrinks to
    // two.
    QCOMPARE(alpha->Position(), 3);
    QCOMPARE(Rows(*m_browser), QList<int>({0, 1, 0}));
    QCOMPARE(Items(m_browser->verseList), Numbers(2));
    QTest::keyClick(m_browser->bookList, Qt::Key_Down);
    QCOMPARE(alpha->Position(), 5);
    QCOMPARE(Rows(*m_browser), QList<int>({1, 0, 0}));
    QCOMPARE(Items(m_browser->chapterList), Numbers(1));
    // Smart closing is on in the options, yet three moves have left the Browser open: immediate
    // action switches it off.
    QVERIFY(m_browser->isVisible());
  }

  void enterAndDoubleClickRunOkAndEscapeHides() {
    m_options = {false, false, false};
    MakeFrame();
    TextWindow* alpha = Open(0, 0);
    ShowBrowser();
    m_browser->verseList->setCurrentRow(2);
    // Return in a list does the same as a click on OK.
    QTest::keyClick(m_browser->verseList, Qt::Key_Return);
    QCOMPARE(alpha->Position(), 2);
    m_browser->chapterList->setCurrentRow(1);
    const QRect item = m_browser->chapterList->visualItemRect(m_browser->chapterList->item(1));
    // A double click is a click and then the second press.
    QTest::mouseClick(m_browser->chapterList->viewport(), Qt::LeftButton, {}, item.center());
    QTest::mouseDClick(m_browser->chapterList->viewport(), Qt::LeftButton, {}, item.center());
    // Chapter 2 starts at verse 3. With immediate action off, the move must come from the double
    // click, not from the click before it.
    QCOMPARE(alpha->Position(), 3);
    QVERIFY(m_browser->isVisible());
    QTest::keyClick(m_browser->bookList, Qt::Key_Escape);
    QVERIFY(!m_browser->isVisible());
    // Shown again it still follows the window.
    test::FrameItem(*m_frame, "browserAction")->trigger();
    QVERIFY(m_browser->isVisible());
    QCOMPARE(m_browser->Target(), alpha);
  }

  void okBringsTheSynchronisedPartnersAlong() {
    MakeFrame();
    TextWindow* alpha = Open(0, 0);
    TextWindow* beta = Open(1, 0);
    TextWindow* gamma = Open(2, 0);
    alpha->ToggleSynchronized();
    beta->ToggleSynchronized();
    // The Browser follows Alpha, which is not the active child.
    ShowBrowser();
    // Gamma was opened last and is the active child, so Alpha has to be named explicitly.
    m_browser->FollowWindow(alpha);
    m_browser->bookList->setCurrentRow(1);
    m_browser->verseList->setCurrentRow(1);
    m_browser->Go();
    QCOMPARE(alpha->Position(), 6);  // Exodus 1:2 in map 0
    // Partners move to the same book, chapter and verse, not to the same number: Exodus 1:2 is 6
    // in map 0 but 7 in map 1.
    QCOMPARE(beta->Position(), 7);   // and in map 1
    QCOMPARE(gamma->Position(), 0);  // not synchronised
  }

  void shortNamesNarrowTheBrowserAndRenameTheBooks() {
    MakeFrame();
    m_frame->ApplyLanguage();
    Open(0, 5);
    ShowBrowser();
    // Changed before the call, so that the option source and the value passed on agree when the
    // Browser refills its list.
    m_options.shortNames = true;
    m_browser->ShortNamesChanged(true);
    // Short names bring the width to the smallest allowed, 160, and long names back to the default
    // 230.
    QCOMPARE(m_browser->width(), 160);
    QCOMPARE(Items(m_browser->bookList), QStringList({"Gen", "Exo"}));
    // The book list is refilled with other names, and the selected row has to survive that.
    QCOMPARE(m_browser->bookList->currentRow(), 1);
    m_options.shortNames = false;
    m_browser->ShortNamesChanged(false);
    QCOMPARE(m_browser->width(), 230);
    QCOMPARE(Items(m_browser->bookList), QStringList({"Genesis", "Exodus"}));
    QCOMPARE(m_browser->bookList->currentRow(), 1);
  }

  void languageSwitchRenamesTheBooks_data() {
    QTest::addColumn<bool>("showing");
    QTest::newRow("showing") << true;
    QTest::newRow("hidden, refilled at the next showing") << false;
  }
  void languageSwitchRenamesTheBooks() {
    QFETCH(bool, showing);
    MakeFrame();
    m_frame->ApplyLanguage();
    Open(0, 5);
    ShowBrowser();
    // A hidden Browser changes its captions at once but takes the new book names when it is shown
    // again.
    if (!showing) m_browser->hide();
    test::FrameItems(*m_frame, "languageAction")[1]->trigger();
    QCOMPARE(m_browser->bookLabel->text(), QStringLiteral("ES Book"));
    QCOMPARE(m_browser->goButton->text(), QStringLiteral("ES OK"));
    if (!showing) test::FrameItem(*m_frame, "browserAction")->trigger();
    QCOMPARE(Items(m_browser->bookList), QStringList({"Genesis", "Exodo"}));
    QCOMPARE(m_browser->windowTitle(), QStringLiteral("ES Browser - ALP"));
    QCOMPARE(Rows(*m_browser), QList<int>({1, 0, 0}));
  }

  // Switching to a language with longer headings and back gives the book
  // column its width back: the number columns are as wide as the headings
  // of the language shown, no wider.
  void theBookColumnGetsItsWidthBackAfterALanguageSwitchAndBack() {
    MakeFrame();
    m_frame->ApplyLanguage();
    Open(0, 5);
    ShowBrowser();
    const auto widths = [this] {
      return QList<int>{m_browser->bookList->width(), m_browser->chapterList->width(), m_browser->verseList->width()};
    };
    // The columns have no useful width until the layout has run.
    QTRY_VERIFY(m_browser->bookList->width() > 0);
    const QList<int> before = widths();
    test::FrameItems(*m_frame, "languageAction")[1]->trigger();  // "ES Chapter": wider headings
    // Waiting for the wider column first proves that the switch took effect; otherwise the last
    // comparison could pass on widths that had not changed yet.
    QTRY_VERIFY(m_browser->chapterList->width() > before[1]);
    test::FrameItems(*m_frame, "languageAction")[0]->trigger();
    QTRY_COMPARE(widths(), before);
  }

  void settingsGiveTheOptionsWithoutASource() {
    m_fixture->Dir().Write("verbalum.ini",
                           "[Options]\r\nBrowse action=1\r\nShort names=1\r\nSmart closing=0\r\n");
    // Neither an option source nor an options dialog is set, which leaves the saved settings to
    // decide.
    MakeFrame(OptionsFrom::kSettings);
    const BrowserWindow::Options options = m_browser->CurrentOptions();
    QVERIFY(options.immediateAction);
    QVERIFY(options.shortNames);
    QVERIFY(!options.smartClosing);
    ShowBrowser();
    QCOMPARE(m_browser->bookList->item(0)->text(), QStringLiteral("Gen"));
  }

  void followsAWindowThatANotesWindowMoves() {
    MakeFrame();
    TextWindow* alpha = Open(0, 0);
    ShowBrowser();
    auto* notes = new NotesWindow(*m_data, *m_frame);
    m_frame->MdiArea()->setActiveSubWindow(m_frame->AddChild(notes));
    QTRY_COMPARE(m_frame->ActiveChild(), notes);
    ActivateFrame();
    // Exodus 1:1 of map 0; the text window is not the active child.
    notes->ShowVerseInBible(5);
    // The move reaches the text window although the notes window is the active child, and the
    // Browser follows it there.
    QCOMPARE(alpha->Position(), 5);
    QCOMPARE(m_browser->Target(), alpha);
    QCOMPARE(Rows(*m_browser), QList<int>({1, 0, 0}));
    // While the Browser is the active window it keeps its selection.
    test::FrameItem(*m_frame, "browserAction")->trigger();
    QTRY_VERIFY(m_browser->IsActiveForm());
    // While the Browser is active the call is ignored, so even a null window does not make it drop
    // Alpha.
    m_browser->FollowPositionedWindow(nullptr);
    QCOMPARE(m_browser->Target(), alpha);
  }

  void windowSetupSaveWritesSectionBrowserForTheNextStart() {
    // The dialog is needed for its button that saves the window setup.
    MakeFrame(OptionsFrom::kDialog);
    ShowBrowser();
    m_browser->move(30, 40);
    m_browser->resize(200, 250);
    QTest::mouseClick(m_frame->Options()->saveWindowsNowButton, Qt::LeftButton);
    QVERIFY(m_data->settings->BrowserLoad());
    // The bounds are listed with the top first: the window was moved to x 30, y 40 and reads back
    // as 40, 30.
    QCOMPARE(m_data->settings->BrowserBounds(800, 600), (WindowBounds{40, 30, 200, 250}));
    m_browser->hide();
    QTest::mouseClick(m_frame->Options()->saveWindowsNowButton, Qt::LeftButton);
    // BrowserLoad reports whether the Browser was showing when the setup was saved. Its bounds are
    // saved in either case, as the next check shows.
    QVERIFY(!m_data->settings->BrowserLoad());
    // A second Browser built on the same settings plays the part of the next program start.
    const BrowserWindow next(*m_data, *m_frame);
    QCOMPARE(next.pos(), QPoint(30, 40));
    QCOMPARE(next.size(), QSize(200, 250));
  }

  void optionsDialogClicksReachTheBrowser() {
    MakeFrame(OptionsFrom::kDialog);
    OptionsDialog* options = m_frame->Options();
    TextWindow* alpha = Open(0, 0);
    ShowBrowser();
    options->shortNamesBox->click();
    QCOMPARE(m_browser->width(), 160);
    QCOMPARE(Items(m_browser->bookList), QStringList({"Gen", "Exo"}));
    // Without immediate action the selection waits for OK ...
    m_browser->bookList->setCurrentRow(1);
    QCOMPARE(alpha->Position(), 0);
    // ... and turning immediate action on runs OK once, without closing.
    QVERIFY(options->smartClosingBox->isChecked());
    // The waiting selection, Exodus, is carried out at once and moves Alpha to verse 5. Smart
    // closing is still ticked but greyed, so the Browser stays.
    options->immediateActionBox->click();
    QVERIFY(!options->smartClosingBox->isEnabled());
    QCOMPARE(alpha->Position(), 5);
    QVERIFY(m_browser->isVisible());
    m_browser->verseList->setCurrentRow(3);
    // From now on a selection is enough: row 3 of Exodus 1 is 5 + 3 = 8.
    QCOMPARE(alpha->Position(), 8);
    options->shortNamesBox->click();
    QCOMPARE(m_browser->width(), 230);
    QCOMPARE(m_browser->bookList->item(1)->text(), QStringLiteral("Exodus"));
  }

 private:
  // Where the Browser gets its options: from m_options through a source function, from the saved
  // settings, or from an options dialog set on the frame.
  enum class OptionsFrom { kTest, kSettings, kDialog };

  // Files and settings must be in place before this call, as it loads them. The options dialog is
  // set before the Browser is made, and the frame must be active at the end because the tests
  // compare active windows.
  void MakeFrame(OptionsFrom from = OptionsFrom::kTest) {
    m_data = m_fixture->Load();
    m_frame = std::make_unique<MainWindow>(*m_data);
    MainFrameLink::Install(*m_frame);
    std::vector<QString> names;
    for (const LanguageEntry& language : m_data->languages.List()) names.push_back(QString::fromStdString(language.name));
    m_frame->MakeStartupItems(names, m_data->languages.ActiveIndex());
    m_frame->SetLanguageLoader([this](int n) { m_data->languages.LoadLanguage(n); });
    m_frame->SetSmartTiling(false);
    if (from == OptionsFrom::kDialog) m_frame->SetOptions(new OptionsDialog(*m_data, *m_frame));
    m_browser = new BrowserWindow(*m_data, *m_frame);
    // The function reads m_options anew at each call, so a test can change them after the Browser
    // exists.
    if (from == OptionsFrom::kTest) m_browser->SetOptionSource([this] { return m_options; });
    m_frame->SetBrowser(m_browser);
    m_frame->resize(700, 500);
    m_frame->show();
    QTRY_COMPARE(QApplication::activeWindow(), m_frame.get());
  }

  TextWindow* Open(int slot, int verse) {
    auto* window = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(slot, verse));
    // On failure the macro returns without a value, which a function returning a pointer does not
    // allow; the lambda gives it a void function to leave.
    [&] { QTRY_COMPARE(m_frame->ActiveChild(), window); }();
    return window;
  }

  // The text window sits inside a QMdiSubWindow, and closing that outer window takes it out of the
  // frame.
  static void Close(TextWindow* window) { qobject_cast<QMdiSubWindow*>(window->parentWidget())->close(); }

  void ShowBrowser() {
    test::FrameItem(*m_frame, "browserAction")->trigger();
    QVERIFY(m_browser->isVisible());
    // Being visible is not enough: the Browser treats moves differently while it is active, so the
    // tests must start from a settled state.
    QTRY_VERIFY(m_browser->IsActiveForm());
  }

  // The frame becomes the active window, so scrolling lets the Browser follow.
  void ActivateFrame() {
    m_frame->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), m_frame.get());
    // Checked at once, since scrolling would leave the selection alone if the Browser still
    // counted as active.
    QVERIFY(!m_browser->IsActiveForm());
  }

  // The fixture, the data and the frame are each built from the one before, and cleanup() releases
  // them in reverse.
  std::unique_ptr<test::DataDirFixture> m_fixture;
  std::unique_ptr<ProgramData> m_data;
  std::unique_ptr<MainWindow> m_frame;
  // Null until MakeFrame has run and replaced by each further call.
  BrowserWindow* m_browser = nullptr;
  BrowserWindow::Options m_options;
  QStringList m_errors;
};

}  // namespace vbl::ui

QTEST_MAIN(vbl::ui::BrowserWindowTest)
#include "browserwindow_test.moc"
