// The Options dialog: controls start from the settings file and go back at
// exit, the two version lists keep one entry selected, the compare list and
// the tiling method act on open windows at once, the font dialog previews
// with Apply, and the highlight colour and window setup commands.
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <stdexcept>
#include <fstream>

#include "core/settings/settings.h"
#include "ui/app/commandguard.h"
#include "ui/frame/helpwindow.h"
#include "ui/frame/mainwindow.h"
#include "ui/frame/mdichild.h"
#include "ui/frame/optionsdialog.h"
#include "ui/notes/noteswindow.h"
#include "ui/search/finderdialog.h"
#include "ui/support/datadirfixture.h"
#include "ui/support/framewidgets.h"
#include "ui/views/mainframelink.h"
#include "ui/views/richtextview.h"
#include "ui/views/textwindow.h"

namespace vbl::ui {
namespace {

// A document window that records what the dialog asks it to show again.
class RecordingChild final : public QWidget, public MdiChild {
 public:
  void OnActivated() override {}
  void OnDeactivated() override {}
  // The call is recorded before the throw, so a window that fails to draw still counts as having
  // been asked.
  void RefreshDisplay(DisplayFont font) override {
    refreshed.push_back(font);
    if (fail) throw std::runtime_error("cannot draw");
  }
  // One entry per call, in call order; tests check both how often the dialog asked and for which
  // font.
  std::vector<DisplayFont> refreshed;
  bool fail = false;
};

// The click goes to the viewport because visualItemRect gives the row's place in viewport
// coordinates. The list's tab has to be up and laid out first, or the rectangle does not match
// what is on screen.
void ClickEntry(QListWidget* list, int row) {
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// One flag per row in row order, so {false, true} means that the second entry alone is selected.
std::vector<bool> Selection(const QListWidget* list) {
  std::vector<bool> selected;
  for (int i = 0; i < list->count(); ++i) selected.push_back(list->item(i)->isSelected());
  return selected;
}

// Clicks a check box or radio button on its indicator, which takes clicks
// where the wide box's centre may not.
void ClickBox(QAbstractButton* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }

// Runs `work` once the next modal dialog's event loop runs.
void WhenModal(std::function<void()> work) { QTimer::singleShot(0, std::move(work)); }

}  // namespace

// Qt Test runs the private slots as tests, with init before and cleanup after each test or data
// row, so no settings file or frame carries over. A test writes the settings it needs first and
// then calls MakeFrame, which loads them. Modal dialogs are driven by work queued with WhenModal
// before the click that opens them, since that click does not return until the dialog closes.
class OptionsDialogTest final : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    m_fixture = std::make_unique<test::DataDirFixture>();
    m_fixture->AddAlphaAndBeta();
    m_errors.clear();
    // Error texts are collected here instead of waiting in a message box, so a test can compare
    // them afterwards.
    SetErrorBoxForTests([this](const QString& text) { m_errors << text; });
  }
  void cleanup() {
    // The frame is built on a reference to the program data, so it has to go before the data; the
    // data directory goes last.
    m_frame.reset();
    m_data.reset();
    m_fixture.reset();
  }

  void startsWithTheDefaultsOfAMissingFile() {
    MakeFrame();
    OptionsDialog& o = *m_options;
    QVERIFY(Live().SmartTiling());
    QCOMPARE(SelectedMethod(), 0);
    QVERIFY(!Live().SaveWindows() && !Live().AskBeforeLoad() && !Live().NewContext() && !Live().SmartMove() && !Live().BrowseAction() &&
            !Live().ShortNames());
    // Smart closing is enabled here because immediate action starts off; turning that on would
    // grey it.
    QVERIFY(Live().SmartSave() && Live().ShowList() && Live().SmartSwitch() && Live().SmartClosing() && o.smartClosingBox->isEnabled());
    QCOMPARE(o.loadVersionsList->count(), 2);
    QCOMPARE(o.loadVersionsList->item(0)->text(), QStringLiteral("Alpha Version"));
    QCOMPARE(Selection(o.loadVersionsList), std::vector<bool>({true, true}));
    QCOMPARE(Selection(o.compareVersionsList), std::vector<bool>({true, true}));
    QCOMPARE(o.windowTitle(), QStringLiteral("Options"));
    QStringList tabs;
    for (int i = 0; i < o.pages->count(); ++i) tabs << o.pages->tabText(i);
    QCOMPARE(tabs, QStringList({"Windows", "Versions", "Search", "Browser / Notes"}));
  }

  // Every key against its box, each set to the opposite of its default.
  void startsFromTheSettingsFile() {
    // The file as the user left it at the last exit.
    IniFile ini(m_fixture->Path() / Settings::kFileName);
    // The order has to match the list of boxes below: keys and boxes are paired by index alone.
    const std::vector<std::pair<const char*, bool>> keys = {
        {"Smart tiling", false}, {"Save windows", true}, {"Ask before load", true}, {"New context", true},
        {"Smart save", false},   {"Smart move", true},   {"Show list", false},      {"Smart switch", false},
        {"Browse action", true}, {"Short names", true},  {"Smart closing", false}};
    for (const auto& [key, value] : keys) ini.WriteBool("Options", key, value);
    ini.WriteInteger("Options", "Tiling method", 1);
    // Ask before load: start-up asks which versions to load; the choice
    // stays as it is.
    WhenModal([] {
      // Loading the data is what asks, so this is queued before MakeFrame. When no modal dialog is
      // up by then, nothing is closed.
      if (QWidget* ask = QApplication::activeModalWidget()) ask->close();
    });
    MakeFrame();
    OptionsDialog& o = *m_options;
    const std::vector<QCheckBox*> boxes = {o.smartTilingBox,   o.saveWindowsBox,  o.chooseOnStartupBox,    o.newContextBox, o.smartSaveBox,  o.smartMovingBox,
                                           o.showWordListBox, o.smartSwitchBox, o.immediateActionBox, o.shortNamesBox, o.smartClosingBox};
    // The key name is passed as the message, so a failure tells which of the eleven settings is
    // wrong.
    for (size_t i = 0; i < keys.size(); ++i) QVERIFY2(boxes[i]->isChecked() == keys[i].second, keys[i].first);
    QCOMPARE(SelectedMethod(), 1);
    // Immediate action greys Smart closing out.
    QVERIFY(!o.smartClosingBox->isEnabled());
  }

  void tilingMethodOutsideTheItems_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("selected");
    QTest::newRow("vertical") << 0 << 0;
    QTest::newRow("horizontal") << 1 << 1;
    // A negative number leaves both buttons clear, while one that is too large falls back to the
    // last button: 7 gives 1, but -1 stays -1.
    QTest::newRow("below 0 selects none") << -1 << -1;
    QTest::newRow("above 1 selects horizontal") << 7 << 1;
  }
  void tilingMethodOutsideTheItems() {
    QFETCH(int, stored);
    QFETCH(int, selected);
    // The value must be in the file before MakeFrame, because the settings are loaded there.
    IniFile(m_fixture->Path() / Settings::kFileName).WriteInteger("Options", "Tiling method", stored);
    MakeFrame();
    QCOMPARE(SelectedMethod(), selected);
    // With no item the frame keeps its direction (horizontal at creation).
    m_frame->TileWindows();
    QCOMPARE(m_frame->Direction(), selected == 0 ? MainWindow::TileDirection::kVertical
                                                 : MainWindow::TileDirection::kHorizontal);
  }

  void frameReadsTilingFromTheDialog() {
    MakeFrame();
    // The frame and the dialog share one state, checked in both directions: a change of the box is
    // seen through the frame, and a change made through the frame shows on the box.
    m_options->smartTilingBox->setChecked(false);
    QVERIFY(!m_frame->SmartTiling());
    m_frame->SetSmartTiling(true);
    QVERIFY(m_options->smartTilingBox->isChecked());
    // With -1 neither button stays checked, which SelectedMethod reports as -1.
    m_frame->SetTilingMethod(-1);
    QCOMPARE(SelectedMethod(), -1);
  }

  void changingTheMethodRetilesOnlyWithSmartTiling() {
    MakeFrame();
    ShowFrame();
    m_frame->OpenVersionWindow(0, 0);
    m_frame->OpenVersionWindow(1, 0);
    // No call to TileWindows comes before the check below: smart tiling is on by default, so
    // opening the second window already arranges both. Creation order keeps index 0 on the first
    // window, whichever is active.
    const QList<QMdiSubWindow*> windows = m_frame->MdiArea()->subWindowList(QMdiArea::CreationOrder);
    // Vertical: side by side.
    QCOMPARE(windows[0]->y(), windows[1]->y());
    ShowDialog();
    ShowTab(0);
    ClickBox(m_options->tilingMethodButtons[1]);
    // Horizontal puts the windows one above the other: the same x and a different y.
    QCOMPARE(windows[0]->x(), windows[1]->x());
    QVERIFY(windows[0]->y() != windows[1]->y());

    m_options->smartTilingBox->setChecked(false);
    // Taken after smart tiling is off and before the click, so any difference later could come
    // only from the change of method.
    const QRect before = windows[1]->geometry();
    ClickBox(m_options->tilingMethodButtons[0]);
    QCOMPARE(SelectedMethod(), 0);
    QCOMPARE(windows[1]->geometry(), before);
    // The method chosen while nothing moved was still stored, so an explicit tiling now puts the
    // windows side by side.
    m_frame->TileWindows();
    QCOMPARE(windows[0]->y(), windows[1]->y());
  }

  void unselectingTheLastEntrySelectsItAgain() {
    MakeFrame();
    ShowDialog();
    // Both lists start as {true, true}. Clicking row 0 gives {false, true}; clicking row 1 would
    // leave nothing selected, so that row is selected again; clicking row 0 once more brings back
    // {true, true}.
    for (QListWidget* list : {m_options->loadVersionsList, m_options->compareVersionsList}) {
      ClickEntry(list, 0);
      QCOMPARE(Selection(list), std::vector<bool>({false, true}));
      ClickEntry(list, 1);
      QCOMPARE(Selection(list), std::vector<bool>({false, true}));
      ClickEntry(list, 0);
      QCOMPARE(Selection(list), std::vector<bool>({true, true}));
    }
  }

  void compareListRendersCompareWindowsAgain() {
    MakeFrame();
    ShowFrame();
    auto* compare = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(0, 0));
    auto* plain = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(1, 0));
    // One window compares and the other does not, so the test can tell which of them follows the
    // compare list.
    compare->ToggleCompareMode();
    // Beta's text has to be there before the click, or its absence afterwards would prove nothing.
    QVERIFY(compare->Pane()->toPlainText().contains(QStringLiteral("BET 0")));
    const QString plainText = plain->Pane()->toPlainText();
    ShowDialog();
    ClickEntry(m_options->compareVersionsList, 1);
    QVERIFY(!m_options->InCompareList(1));
    // The list is Settings': a window reads it there.
    QVERIFY(!m_data->settings->InCompareList(1));
    QVERIFY(m_data->settings->InCompareList(0));
    QVERIFY(compare->Pane()->toPlainText().contains(QStringLiteral("ALP 0")));
    QVERIFY(!compare->Pane()->toPlainText().contains(QStringLiteral("BET")));
    QCOMPARE(plain->Pane()->toPlainText(), plainText);
    // An index past the two loaded versions answers false instead of failing.
    QVERIFY(!m_options->InCompareList(5));
  }

  void immediateActionGreysSmartClosing() {
    MakeFrame();
    ShowDialog();
    ShowTab(3);
    QSignalSpy action(m_options, &OptionsDialog::BrowseActionClicked);
    QSignalSpy names(m_options, &OptionsDialog::ShortNamesClicked);
    ClickBox(m_options->immediateActionBox);
    QVERIFY(!m_options->smartClosingBox->isEnabled());
    // Greying keeps the check mark, so the user's choice is still there when the box is enabled
    // again.
    QVERIFY(m_options->smartClosingBox->isChecked());
    ClickBox(m_options->immediateActionBox);
    QVERIFY(m_options->smartClosingBox->isEnabled());
    // Each of the two clicks sends one signal carrying the new state; the first one switched the
    // action on.
    QCOMPARE(action.count(), 2);
    QCOMPARE(action[0][0].toBool(), true);
    ClickBox(m_options->shortNamesBox);
    QCOMPARE(names.count(), 1);
    QCOMPARE(names[0][0].toBool(), true);
  }

  void finderKeepsShowListInStepWithoutASignal() {
    MakeFrame();
    ShowDialog();
    ShowTab(2);
    QSignalSpy spy(m_options, &OptionsDialog::ShowListClicked);
    // The setting is changed behind the dialog's back, and ShowSettings then has to bring the box
    // in line silently. The click that follows proves that it did: a box now off turns on and
    // sends true, whereas a stale box would have sent false.
    m_data->settings->Options().showList = false;
    m_options->ShowSettings();
    QCOMPARE(spy.count(), 0);
    ClickBox(m_options->showWordListBox);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy[0][0].toBool(), true);
    QVERIFY(Live().ShowList());
  }

  void finderAndOptionsShareShowList() {
    MakeFrame();
    // The finder is created while the list is shown and stays open, so it has to follow later
    // changes. The click hides its list, and its own toggle shows the list again and turns the
    // shared setting back on.
    FinderDialog finder(*m_data, *m_frame, m_frame.get());
    QVERIFY(!finder.ListHidden());
    ShowDialog();
    ShowTab(2);
    ClickBox(m_options->showWordListBox);
    QVERIFY(finder.ListHidden());
    finder.ToggleWordList();
    QVERIFY(!finder.ListHidden());
    QVERIFY(Live().ShowList());
  }

  void notesWindowsTakeTheirModesFromTheDialog() {
    MakeFrame();
    m_options->smartMovingBox->setChecked(true);
    // The mode is checked on a window created after the box was set, once for each state of the
    // box.
    NotesWindow smart(*m_data, *m_frame);
    QVERIFY(smart.SmartMode());
    m_options->smartMovingBox->setChecked(false);
    NotesWindow normal(*m_data, *m_frame);
    QVERIFY(!normal.SmartMode());
  }

  void cancelKeepsTheChanges() {
    MakeFrame();
    ShowDialog();
    ShowTab(3);
    ClickBox(m_options->smartMovingBox);
    QTest::mouseClick(m_options->cancelButton, Qt::LeftButton);
    QVERIFY(!m_options->isVisible());
    // A box takes effect as soon as it is clicked, so Cancel merely closes the dialog and there is
    // nothing to undo.
    QVERIFY(Live().SmartMove());
  }

  void exitWritesTheDialogsStates() {
    MakeFrame();
    ShowFrame();
    ShowDialog();
    int setupSaves = 0;
    // The callback counts calls. With Save windows checked, closing the frame has to call it
    // exactly once.
    m_options->SetWindowSetupSave([&setupSaves] { ++setupSaves; });
    m_options->smartTilingBox->setChecked(false);
    m_options->saveWindowsBox->setChecked(true);
    m_options->tilingMethodButtons[1]->setChecked(true);
    m_options->smartMovingBox->setChecked(true);
    m_options->smartClosingBox->setChecked(false);
    m_options->chooseOnStartupBox->setChecked(true);
    // Both versions start selected, so this click takes Beta out of the versions to load and
    // leaves Alpha in.
    ClickEntry(m_options->loadVersionsList, 1);
    m_options->close();
    m_frame->close();
    QCOMPARE(setupSaves, 1);
    // A second Settings object reads the file again, so the checks below see what was written to
    // disk and not the live options.
    Settings saved(m_fixture->Path() / Settings::kFileName);
    QVERIFY(!saved.SmartTiling());
    QVERIFY(saved.SaveWindows());
    QCOMPARE(saved.TilingMethod(), 1);
    QVERIFY(saved.SmartMove());
    QVERIFY(!saved.SmartClosing());
    QVERIFY(saved.AskBeforeLoad());
    // Smart save was not touched; it has to come through the exit with its default.
    QVERIFY(saved.SmartSave());
    QVERIFY(saved.LoadFlag("ALP"));
    QVERIFY(!saved.LoadFlag("BET"));
    QCOMPARE(saved.Language(), std::string("English"));
    QVERIFY(m_errors.isEmpty());
  }

  void saveWindowSetupNowWithoutADesktopSaveWritesMain() {
    MakeFrame();
    ShowFrame();
    m_frame->setGeometry(40, 50, 600, 400);
    // The geometry is read back because the window system may place the frame differently from
    // what was asked.
    const QRect placed = m_frame->geometry();
    ShowDialog();
    ShowTab(0);
    QTest::mouseClick(m_options->saveWindowsNowButton, Qt::LeftButton);
    // The frame is still open here, so the button itself must have written the file.
    Settings saved(m_fixture->Path() / Settings::kFileName);
    QVERIFY(!saved.Maximized());
    // The bounds run top, left, width, height, while setGeometry takes x first: a frame placed
    // exactly at 40, 50 with size 600 by 400 is stored as {50, 40, 600, 400}.
    QCOMPARE(saved.MainBounds(1024, 768), (WindowBounds{placed.top(), placed.left(), placed.width(), placed.height()}));
    int setupSaves = 0;
    // Once a callback is set, the same button has to call it, once for the click.
    m_options->SetWindowSetupSave([&setupSaves] { ++setupSaves; });
    QTest::mouseClick(m_options->saveWindowsNowButton, Qt::LeftButton);
    QCOMPARE(setupSaves, 1);
  }

  void fontDialogPreviewsWithApply_data() {
    QTest::addColumn<bool>("apply");
    QTest::addColumn<bool>("accept");
    // Apply draws once and Cancel always draws once with the old font, while OK draws only if
    // Apply has not done so. That makes 1 for OK, 1 for Cancel, 1 for Apply then OK, and 2 for
    // Apply then Cancel.
    QTest::addColumn<int>("refreshes");
    QTest::addColumn<bool>("kept");
    QTest::newRow("OK") << false << true << 1 << true;
    QTest::newRow("Cancel") << false << false << 1 << false;
    QTest::newRow("Apply, OK: no second rendering") << true << true << 1 << true;
    QTest::newRow("Apply, Cancel: rendered again with the old font") << true << false << 2 << false;
  }
  void fontDialogPreviewsWithApply() {
    QFETCH(bool, apply);
    QFETCH(bool, accept);
    QFETCH(int, refreshes);
    QFETCH(bool, kept);
    MakeFrame();
    ShowFrame();
    auto* notes = new RecordingChild;
    m_frame->AddChild(notes);
    const FontSetting old = m_data->settings->NotesFont();
    ShowDialog();
    ShowTab(3);
    FontSetting chosen;
    // Capturing locals by reference works because the click below returns only after the dialog
    // has closed, so they are still alive when this runs.
    WhenModal([&] {
      QFont font = m_options->fontDialog->currentFont();
      // Adding to the old size makes sure the chosen font differs from it, so a kept font and a
      // restored one cannot be confused.
      font.setPointSize(old.size + 8);
      m_options->fontDialog->setCurrentFont(font);
      // The size is read back from the dialog, so the later comparison uses what the dialog really
      // holds.
      chosen.size = m_options->fontDialog->currentFont().pointSize();
      if (apply) {
        QVERIFY(m_options->fontApplyButton != nullptr);
        m_options->fontApplyButton->click();
        // The windows showed the font, the setting did not take it.
        QCOMPARE(notes->refreshed.size(), size_t(1));
        QCOMPARE(m_data->settings->NotesFont(), old);
      }
      if (accept) {
        m_options->fontDialog->accept();
      } else {
        m_options->fontDialog->reject();
      }
    });
    QTest::mouseClick(m_options->notesFontButton, Qt::LeftButton);
    QCOMPARE(int(notes->refreshed.size()), refreshes);
    for (DisplayFont font : notes->refreshed) QVERIFY(font == DisplayFont::kNotes);
    const FontSetting now = m_data->settings->NotesFont();
    if (kept) {
      QCOMPARE(now.size, chosen.size);
      QVERIFY(now.size != old.size);
    } else {
      QCOMPARE(now, old);
    }
    // The notes font button must leave the Bible font at its default.
    QCOMPARE(m_data->settings->BibleFont(), FontSetting{});
  }

  void failedApplyStillRestoresTheFont() {
    MakeFrame();
    ShowFrame();
    auto* notes = new RecordingChild;
    // The window throws when Apply asks it to draw. The error must reach the error box, and the
    // old font must be back in the settings in spite of it.
    notes->fail = true;
    m_frame->AddChild(notes);
    const FontSetting old = m_data->settings->NotesFont();
    ShowDialog();
    WhenModal([&] {
      QFont font = m_options->fontDialog->currentFont();
      font.setPointSize(old.size + 8);
      m_options->fontDialog->setCurrentFont(font);
      m_options->fontApplyButton->click();
      QCOMPARE(m_data->settings->NotesFont(), old);
      // Cancel draws again with the old font. If the window still failed then, a second error
      // could join the one expected below.
      notes->fail = false;
      m_options->fontDialog->reject();
    });
    QTest::mouseClick(m_options->notesFontButton, Qt::LeftButton);
    QCOMPARE(m_errors, QStringList({"cannot draw"}));
    QCOMPARE(m_data->settings->NotesFont(), old);
  }

  void fontDialogFindsTheStoredNameAndKeepsIt() {
    MakeFrame();
    ShowDialog();
    QFont resolved(QStringLiteral("Times New Roman"));
    // QFontInfo names the family the system really uses for this font, so the test also passes
    // where Times New Roman is not installed and a substitute is shown.
    resolved.setFamily(QFontInfo(resolved).family());
    QString shown;
    WhenModal([&] {
      shown = m_options->fontDialog->currentFont().family();
      m_options->fontDialog->accept();
    });
    QTest::mouseClick(m_options->bibleFontButton, Qt::LeftButton);
    QCOMPARE(shown, resolved.family());
    // Accepting without a change keeps the stored name even when the dialog displayed a
    // substitute; otherwise opening the dialog once would overwrite the user's font.
    QCOMPARE(m_data->settings->BibleFont().name, std::string("Times New Roman"));
  }

  void bibleFontApplyShowsInTextWindows() {
    MakeFrame();
    ShowFrame();
    auto* text = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(0, 0));
    const int oldSize = text->Pane()->font().pointSize();
    ShowDialog();
    ShowTab(1);
    int previewSize = 0;
    WhenModal([&] {
      QFont font = m_options->fontDialog->currentFont();
      font.setPointSize(oldSize + 8);
      m_options->fontDialog->setCurrentFont(font);
      m_options->fontApplyButton->click();
      // The size is read while the dialog is still open, because rejecting it puts the old font
      // back.
      previewSize = text->Pane()->font().pointSize();
      m_options->fontDialog->reject();
    });
    QTest::mouseClick(m_options->bibleFontButton, Qt::LeftButton);
    QCOMPARE(previewSize, oldSize + 8);
    QCOMPARE(text->Pane()->font().pointSize(), oldSize);
  }

  void highlightColourChangesOnlyWhenConfirmed() {
    MakeFrame();
    ShowFrame();
    auto* results = new RecordingChild;
    m_frame->AddChild(results);
    ShowDialog();
    ShowTab(2);
    QColor preset;
    WhenModal([&] {
      preset = m_options->colorDialog->currentColor();
      m_options->colorDialog->setCurrentColor(QColor(0, 0, 255));
      m_options->colorDialog->reject();
    });
    QTest::mouseClick(m_options->highlightColorButton, Qt::LeftButton);
    QCOMPARE(preset, QColor(255, 0, 0));
    // The colour is stored with red in the lowest byte, so pure red, QColor(255, 0, 0), is 255.
    QCOMPARE(m_data->settings->HighlightColor(), 255);
    // Unlike the font dialog, a cancelled colour dialog has shown nothing in the windows, so none
    // is drawn again.
    QVERIFY(results->refreshed.empty());

    WhenModal([&] {
      m_options->colorDialog->setCurrentColor(QColor(0, 128, 255));
      m_options->colorDialog->accept();
    });
    QTest::mouseClick(m_options->highlightColorButton, Qt::LeftButton);
    // Red 0 is the low byte, green 128 is 0x80 in the middle and blue 255 is 0xFF at the top,
    // which gives 0xFF8000.
    QCOMPARE(m_data->settings->HighlightColor(), 0xFF8000);
    QCOMPARE(results->refreshed, std::vector<DisplayFont>({DisplayFont::kResults}));
  }

  void wordsOfChristColourIsAStudySettingTheBibleWindowsTake() {
    MakeFrame();
    ShowFrame();
    auto* bible = new RecordingChild;
    m_frame->AddChild(bible);
    ShowDialog();
    ShowTab(1);
    QColor preset;
    WhenModal([&] {
      preset = m_options->colorDialog->currentColor();
      m_options->colorDialog->setCurrentColor(QColor(0, 128, 0));
      m_options->colorDialog->accept();
    });
    QTest::mouseClick(m_options->wordsOfChristColourButton, Qt::LeftButton);
    QCOMPARE(preset, QColor(0xC0, 0, 0));
    // Green alone fills the middle byte: 128 is 0x80, hence 0x008000.
    QCOMPARE(m_data->settings->Options().study.wordsOfChristColour, 0x008000);
    QCOMPARE(bible->refreshed, std::vector<DisplayFont>({DisplayFont::kBible}));
  }

  void optionsItemShowsTheDialogModally() {
    MakeFrame();
    ShowFrame();
    // This stays false if the queued work never runs, so a dialog that does not open modally fails
    // the test.
    bool shownModal = false;
    WhenModal([&] {
      shownModal = m_options->isVisible() && m_options->isModal();
      m_options->okButton->click();
    });
    // With a modal dialog the trigger returns only after the queued work has clicked OK.
    test::FrameItem(*m_frame, "optionsAction")->trigger();
    QVERIFY(shownModal);
  }

  void helpOpensTheTopicOfTheTab() {
    const std::filesystem::path help = m_fixture->Path() / "help";
    std::filesystem::create_directories(help);
    // Tabs count from 0 but help pages from 1, so tab 0 opens Options1.html and tab 3 opens
    // Options4.html.
    for (int n = 1; n <= 4; ++n) std::ofstream(help / ("Options" + std::to_string(n) + ".html")) << "<p>page</p>";
    MakeFrame();
    ShowDialog();
    for (int tab = 0; tab < 4; ++tab) {
      ShowTab(tab);
      QTest::mouseClick(m_options->helpButton, Qt::LeftButton);
      // The help window is looked up again after each click, so the test does not rely on a
      // pointer from the previous tab.
      auto* window = m_frame->findChild<HelpWindow*>();
      QVERIFY(window != nullptr);
      QCOMPARE(window->CurrentPage(), QStringLiteral("Options%1.html").arg(tab + 1));
    }
  }

  void languageSwitchRecaptions() {
    MakeFrame();
    m_data->languages.LoadLanguage(1);
    // Loading the language changes the texts; this call carries them to the frame and to the
    // dialog that is already built.
    m_frame->ApplyLanguage();
    QCOMPARE(m_options->windowTitle(), QStringLiteral("ES Options"));
    QCOMPARE(m_options->pages->tabText(3), QStringLiteral("ES Browser / ES Notes"));
    // The ampersand marks the keyboard shortcut and has to survive the translation.
    QCOMPARE(m_options->tilingMethodButtons[1]->text(), QStringLiteral("ES &Horizontal"));
  }

 private:
  void LoadData() { m_data = m_fixture->Load(); }

  // The options as the program reads them.
  const Settings& Live() const { return *m_data->settings; }

  // The tiling method button that is selected: 0, 1, or -1 for none.
  int SelectedMethod() const {
    for (size_t i = 0; i < m_options->tilingMethodButtons.size(); ++i) {
      if (m_options->tilingMethodButtons[i]->isChecked()) return int(i);
    }
    return -1;
  }

  // The order matters: the frame needs the loaded data, and the dialog needs both before it can be
  // handed to the frame. With `load` false, m_data must already be set, as it is dereferenced at
  // once.
  void MakeFrame(bool load = true) {
    if (load) LoadData();
    m_frame = std::make_unique<MainWindow>(*m_data);
    MainFrameLink::Install(*m_frame);
    m_frame->resize(640, 452);
    m_options = new OptionsDialog(*m_data, *m_frame);
    m_frame->SetOptions(m_options);
  }

  void ShowFrame() {
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
  }

  void ShowDialog() {
    // The dialog is shown without running its own event loop, so the test goes on and can click in
    // it directly.
    m_options->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_options));
    // The version lists are on this tab, so tests can click their entries without choosing a tab
    // first.
    ShowTab(1);
  }

  // Brings tab `index` up with its layout done, so clicks land on its boxes.
  void ShowTab(int index) {
    m_options->pages->setCurrentIndex(index);
    QApplication::processEvents();
  }

  // These three are declared in order of dependence, so even without cleanup they would be
  // destroyed in reverse: frame, data, then directory.
  std::unique_ptr<test::DataDirFixture> m_fixture;
  std::unique_ptr<ProgramData> m_data;
  std::unique_ptr<MainWindow> m_frame;
  // Null until the first MakeFrame, which every test calls before using the dialog.
  OptionsDialog* m_options = nullptr;
  // Filled by the error callback and emptied in init, so it holds the errors of the current test
  // alone.
  QStringList m_errors;
};

}  // namespace vbl::ui

// This supplies main with a QApplication, which widgets need. The moc output is included below
// because the class with Q_OBJECT is defined in a source file, not a header.
QTEST_MAIN(vbl::ui::OptionsDialogTest)
#include "optionsdialog_test.moc"
