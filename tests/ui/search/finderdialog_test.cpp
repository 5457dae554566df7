// The Finder: Find into a new or a reused results window, what a search
// that finds nothing leaves behind, the query history, the word list and
// its word field, the editing buttons, the version menu, search in results
// and the frame's Finder command.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <QPlainTextEdit>
#include <QTextEdit>
#include <functional>

#include "core/build/biblebuilder.h"
#include "ui/app/commandguard.h"
#include "ui/app/uitext.h"
#include "ui/library/librarywindow.h"
#include "ui/notes/noteswindow.h"
#include "ui/search/finderdialog.h"
#include "ui/search/resultswindow.h"
#include "ui/search/searchdatafixture.h"
#include "ui/search/searchlink.h"
#include "ui/search/searchrangedialog.h"
#include "ui/support/framewidgets.h"
#include "ui/views/richtextview.h"
#include "ui/views/textwindow.h"

namespace vbl::ui {
namespace {

// Three books of two verses: book 1 holds verses 0 and 1, book 2 verses 2
// and 3.
std::vector<std::string> LoveVerses() {
  // The tests' expected numbers depend on these words. "love" stands as a whole word twice in
  // verse 0, twice in verse 1 and once in verse 2: 5 words in 3 verses. "Beloved" and "loveth" do
  // not count. The word list starts love, is, patient, kind, so the tests reach "patient" as row 2
  // and "kind" as row 3.
  return {"Love is patient, love is kind.",
          "Beloved, let us love one another: for love is of God.",
          "He that loveth not knoweth not God; for God is [love].",
          "In the beginning God created the heaven and the earth.",
          "Kind words.",
          "The end."};
}

}  // namespace

// Drives a real Finder over a small frame and two generated versions, LOV in slot 0 and OTH in
// slot 1. Qt Test calls init() before each test and cleanup() after it, so no window, history or
// setting in memory passes from one test to the next. Most tests show the dialog, search through
// Find() and then read the state of the results window it returns.
class FinderDialogTest final : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    // Error texts are collected instead of shown, which lets a test compare the exact list of
    // messages a search produced.
    SetErrorBoxForTests([this](const QString& text) { m_messages << text; });
    m_messages.clear();
    m_fixture = std::make_unique<test::SearchDataFixture>(test::UniformBooks(3, 2));
    m_fixture->AddVersion("love.dat", "LOV", "Love Version", 0, LoveVerses());
    // "other" occurs here but not as a word in LOV, so a query for it tells the two versions
    // apart. The word list of this version starts with it too.
    m_fixture->AddVersion("other.dat", "OTH", "Other Version", 0,
                          {"other words", "more words", "other things", "x", "y", "z"});
    m_data = m_fixture->Load();
    // A failed check in init() makes Qt Test skip the test itself, so no test indexes a version
    // slot that was not loaded.
    QCOMPARE(m_data->versions.size(), size_t(2));
    m_frame = test::MakeSearchFrame(*m_data);
    // The frame is passed as the parent, so Qt deletes the Finder together with the frame. Nothing
    // here deletes m_finder.
    m_finder = new FinderDialog(*m_data, *m_frame, m_frame.get());
    SearchLink::Install(*m_frame, *m_finder);
  }
  void cleanup() {
    // The frame goes first because it and its child Finder were built on references to *m_data.
    // The data goes before the fixture it was loaded from.
    m_frame.reset();
    m_data.reset();
    m_fixture.reset();
    // The installed function captures `this`, so it is taken out before the test object can go
    // away.
    SetErrorBoxForTests({});
  }

  // A UTF-8 version: its word list reads as written, a query folds case and
  // ignores marks, and the marks option (only for such a version) matches them.
  void aUtf8VersionSearchesWithOrWithoutMarks() {
    TextEncoder encoder = TextEncoder::Utf8(m_data->codePage);
    BibleOptions options;
    options.names = {"GRK", "A Greek"};
    // The module is built while the old m_data is still alive, because the call borrows its map.
    // The source has two verses: the first contains λόγος with its accent, the second is ΛΟΓΟΣ in
    // capitals without one.
    const BuiltModule built = BuildBible(
        SourceLines("1\t1\t1\tἘν ἀρχῇ ἦν ὁ λόγος\n1\t1\t2\tΛΟΓΟΣ\n", "grk.tsv"), m_data->maps.Map(0), options,
        encoder);
    // The same order as in cleanup(): the frame and its Finder must be gone before m_data is
    // replaced below. From here to the new assignment m_finder points to a deleted object.
    m_frame.reset();
    m_fixture->Dir().Write("grk.dat", built.bytes);
    m_data = m_fixture->Load();
    m_frame = test::MakeSearchFrame(*m_data);
    m_finder = new FinderDialog(*m_data, *m_frame, m_frame.get());
    SearchLink::Install(*m_frame, *m_finder);
    m_finder->ShowModal();
    QCOMPARE(m_finder->versionBox->currentIndex(), 0);  // "A Greek" comes first by title
    QVERIFY(m_finder->exactMarksBox->isEnabled());
    QStringList words;
    for (int i = 0; i < m_finder->wordList->count(); ++i) words << m_finder->wordList->item(i)->text();
    // The listed form is folded: lower case, no accent, and the final ς turned into a plain σ.
    QVERIFY2(words.contains(QStringLiteral("λογοσ")), qPrintable(words.join(' ')));
    ResultsWindow* window = Find(QStringLiteral("ΛΌΓΟΣ"));
    QVERIFY(window != nullptr);
    // Query and text fold to the same λογοσ, so the accent in the query does not keep the
    // unaccented verse 1 out.
    QCOMPARE(window->State().hits, std::vector<uint16_t>({0, 1}));
    QCOMPARE(window->windowTitle(), QStringLiteral("Any word: λογοσ"));
    m_finder->ShowModal();
    m_finder->exactMarksBox->setChecked(true);
    m_finder->newWindowBox->setChecked(true);
    window = Find(QStringLiteral("λόγος"));
    // With marks compared, the accented query matches verse 0, while ΛΟΓΟΣ in verse 1 has no
    // accent and drops out.
    QCOMPARE(window->State().hits, std::vector<uint16_t>({0}));
    // An 8-bit version has no marks to match.
    m_finder->ShowModal();
    m_finder->versionBox->setCurrentIndex(1);
    // QComboBox sends activated() for a user's choice but not for setCurrentIndex(), so the signal
    // is sent by hand.
    m_finder->versionBox->activated(1);  // as the user chooses it
    QVERIFY(!m_finder->exactMarksBox->isEnabled());
  }

  void inputOfOnlyPunctuationFindsNothingAndIsCleared() {
    m_finder->ShowModal();
    m_finder->inputBox->setEditText("?!.,;");
    QTest::mouseClick(m_finder->findButton, Qt::LeftButton);
    QCOMPARE(m_messages, QStringList({"Nothing found."}));
    // Nothing is left of the query once the punctuation is gone, so the field ends up empty, no
    // results window is made and the dialog stays open.
    QCOMPARE(m_finder->inputBox->currentText(), QString());
    QVERIFY(m_frame->Children().empty());
    QVERIFY(m_finder->isVisible());
  }

  void findWithoutResultsWindowOpensOne() {
    m_finder->ShowModal();
    // With no results window to reuse there is no choice to make, so the box is disabled.
    QVERIFY(!m_finder->newWindowBox->isEnabled());
    QCOMPARE(m_finder->windowTitle(), QString("Search LOV - Book 1 to Book 3"));
    // The spaces and the comma are there to be stripped: the title and the query box below both
    // show plain "love".
    ResultsWindow* window = Find("  love,  ");
    QVERIFY(window != nullptr);
    QVERIFY(!m_finder->isVisible());
    QVERIFY(m_finder->MadeNewWindow());
    QCOMPARE(m_finder->Target(), window);
    QCOMPARE(window->State().hits, std::vector<uint16_t>({0, 1, 2}));
    QCOMPARE(window->windowTitle(), QString("Any word: love"));
    QCOMPARE(window->StatusText(0), QString("LOV [B1 - B3]"));
    // 2 + 2 + 1 occurrences make the 5 words. The elapsed time differs from run to run, so the
    // text is checked just before and after it.
    QVERIFY2(window->StatusText(1).startsWith("5 words counted, 3 verses found, "), qPrintable(window->StatusText(1)));
    QVERIFY(window->StatusText(1).endsWith(" seconds"));
    QVERIFY(window->Pane()->toPlainText().startsWith("Book 1 1:1"));
    QVERIFY(test::FrameItem(*m_frame, "resultContextAction")->isEnabled());
    QCOMPARE(m_finder->inputBox->currentText(), QString("love"));
  }

  void aReusedWindowTakesNewHitsAndKeepsItsStateWhenNothingIsFound() {
    m_finder->ShowModal();
    ResultsWindow* window = Find("love");
    m_finder->ShowModal();
    QVERIFY(m_finder->newWindowBox->isEnabled());
    m_finder->newWindowBox->setChecked(false);
    // Returning the same pointer, with still one child in the frame, shows that the hits were
    // replaced in place.
    QCOMPARE(Find("patient"), window);
    QVERIFY(!m_finder->MadeNewWindow());
    QCOMPARE(m_frame->Children().size(), size_t(1));
    QCOMPARE(window->State().hits, std::vector<uint16_t>({0}));
    QCOMPARE(window->windowTitle(), QString("Any word: patient"));

    // These are saved rather than spelled out because the second status text contains the measured
    // time of the search.
    const QString status0 = window->StatusText(0);
    const QString status1 = window->StatusText(1);
    const QString page = window->Pane()->toPlainText();
    m_finder->ShowModal();
    // Another mode is chosen before the failing search, so a mode or query written to the window
    // too early would show up in the title, highlightQuery or phrase checks below.
    m_finder->modeButtons[1]->click();
    Find("zebra other");
    QCOMPARE(m_messages, QStringList({"Nothing found."}));
    QVERIFY(m_finder->isVisible());
    QCOMPARE(m_finder->windowTitle(), QString("Search LOV - Book 1 to Book 3"));
    QCOMPARE(window->windowTitle(), QString("Any word: patient"));
    QCOMPARE(window->StatusText(0), status0);
    QCOMPARE(window->StatusText(1), status1);
    QCOMPARE(window->State().hits, std::vector<uint16_t>({0}));
    QCOMPARE(window->State().highlightQuery, std::string("patient"));
    QVERIFY(!window->State().phrase);
    QCOMPARE(window->Pane()->toPlainText(), page);
  }

  void showingBringsTheFirstResultsWindowForward() {
    m_finder->ShowModal();
    ResultsWindow* window = Find("love");
    auto* text = m_frame->OpenVersionWindow(1, 0);
    // A text window is made active so that the results window has to be brought back by
    // ShowModal() itself.
    m_frame->ActivateChild(text);
    m_finder->ShowModal();
    QCOMPARE(m_frame->ActiveChild(), static_cast<QWidget*>(window));
    QCOMPARE(m_finder->Target(), window);
    QVERIFY(m_finder->newWindowBox->isEnabled());
  }

  void showingBringsTheMostRecentlyActiveResultsWindowForward() {
    m_finder->ShowModal();
    ResultsWindow* older = Find("love");
    m_finder->ShowModal();
    m_finder->newWindowBox->setChecked(true);
    ResultsWindow* newer = Find("patient");
    QVERIFY(newer != older);
    // The order of activation is older, newer, then the text window. The Finder must look past the
    // active text window and pick the results window that was active last.
    m_frame->ActivateChild(older);
    m_frame->ActivateChild(newer);
    auto* text = m_frame->OpenVersionWindow(1, 0);
    m_frame->ActivateChild(text);
    m_finder->ShowModal();
    QCOMPARE(m_finder->Target(), newer);
    QCOMPARE(m_frame->ActiveChild(), static_cast<QWidget*>(newer));
  }

  void aNewResultsWindowTilesInTheFramesCurrentDirection() {
    m_frame->SetSmartTiling(true);
    m_frame->SetTilingMethod(0);
    m_frame->resize(800, 600);
    m_frame->show();
    // The geometry compared below is meaningful once the frame is really laid out on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
    QWidget* text = m_frame->OpenVersionWindow(1, 0);  // tiles: columns from now on
    QCOMPARE(m_frame->Direction(), MainWindow::TileDirection::kVertical);
    m_frame->SetTilingMethod(1);  // rows preferred, but not read at this moment
    m_finder->ShowModal();
    ResultsWindow* window = Find("love");
    QVERIFY(window != nullptr);
    QCOMPARE(m_frame->Direction(), MainWindow::TileDirection::kVertical);
    // The parent widget is the MDI sub-window, whose geometry is in the coordinates of the shared
    // MDI area. Equal tops and heights without overlap mean the two stand side by side as columns.
    const QRect results = window->parentWidget()->geometry();
    const QRect other = text->parentWidget()->geometry();
    QCOMPARE(results.top(), other.top());
    QCOMPARE(results.height(), other.height());
    QVERIFY(!results.intersects(other));
  }

  void aFailedSearchClosesTheWindowItMade() {
    m_finder->ShowModal();
    Find("love");
    m_finder->ShowModal();
    m_finder->newWindowBox->setChecked(true);
    Find("zebra");
    QCOMPARE(m_messages, QStringList({"Nothing found."}));
    // The count is polled while events run, because the closed window may leave the frame only
    // after a pass of the event loop.
    QTRY_COMPARE(m_frame->Children().size(), size_t(1));
    QVERIFY(m_finder->isVisible());
    QCOMPARE(m_finder->windowTitle(), QString("Search LOV - Book 1 to Book 3"));
    // The earlier window is still the one to reuse.
    QCOMPARE(m_finder->Target(), qobject_cast<ResultsWindow*>(m_frame->Children().front()));
  }

  void oneWordInPhraseModeRunsAsAnyWord() {
    m_finder->ShowModal();
    // Button 2 is phrase mode and button 0 is any word. A single word makes the Finder switch the
    // button back itself, so the dialog and the results title agree.
    m_finder->modeButtons[2]->click();
    ResultsWindow* window = Find("love");
    QVERIFY(m_finder->modeButtons[0]->isChecked());
    QCOMPARE(m_finder->Mode(), SearchMode::kAnyWord);
    QVERIFY(!window->State().phrase);
    QCOMPARE(window->windowTitle(), QString("Any word: love"));
    m_finder->ShowModal();
    m_finder->modeButtons[2]->click();
    m_finder->newWindowBox->setChecked(false);
    // Two words are enough for a phrase, so this time the mode stands. "love one" occurs in verse
    // 1.
    Find("love one");
    QCOMPARE(window->windowTitle(), QString("Phrase: love one"));
    QVERIFY(window->State().phrase);
  }

  void theHistoryKeepsEveryQueryNewestFirst() {
    for (const char* query : {"love", "kind", "love", "zebra"}) {
      // A search that finds something hides the dialog, so each round shows it again.
      m_finder->ShowModal();
      Find(query);
    }
    // The second "love" is kept as an entry of its own, and "zebra" is recorded although it found
    // nothing.
    QCOMPARE(m_finder->History(), QStringList({"zebra", "love", "kind", "love"}));
  }

  void theWordFieldSelectsTheFirstWordWithItsBeginning() {
    m_finder->ShowModal();
    QVERIFY(QTest::qWaitForWindowExposed(m_finder));
    QCOMPARE(m_finder->wordList->item(0)->text(), QString("love"));
    // Capitals are typed on purpose: the match with "patient" ignores case.
    QTest::keyClicks(m_finder->wordFilter, "PA");
    QCOMPARE(m_finder->wordList->currentItem()->text(), QString("patient"));
    // No word begins this way now, so the selection is dropped instead of staying on the last
    // match.
    QTest::keyClicks(m_finder->wordFilter, "z");
    QVERIFY(m_finder->wordList->selectedItems().isEmpty());
    m_finder->wordFilter->clear();
    QTest::keyClicks(m_finder->wordFilter, "k");
    QCOMPARE(m_finder->wordList->currentItem()->text(), QString("kind"));
    QTest::keyClick(m_finder->wordFilter, Qt::Key_Backspace);
    // An empty field goes back to the first row.
    QCOMPARE(m_finder->wordList->currentRow(), 0);
    // Choosing a word puts it in the field; a double click adds it.
    m_finder->wordList->setCurrentRow(2);
    QCOMPARE(m_finder->wordFilter->text(), QString("patient"));
    m_finder->inputBox->setEditText("love");
    QListWidgetItem* item = m_finder->wordList->item(3);
    // visualItemRect() gives viewport coordinates, so the clicks are sent to the viewport and not
    // to the list widget.
    const QPoint at = m_finder->wordList->visualItemRect(item).center();
    QTest::mouseClick(m_finder->wordList->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(m_finder->wordFilter->text(), QString("kind"));
    QTest::mouseDClick(m_finder->wordList->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(m_finder->inputBox->currentText(), QString("love kind"));
  }

  // Each row gives a button's object name, the query before, the word field, and the query after.
  void editingButtons_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("result");
    // A blank query has nothing to exclude from, so the button leaves it as it is, spaces
    // included.
    QTest::newRow("not, empty") << "excludeWordButton" << "   " << "" << "   ";
    QTest::newRow("not") << "excludeWordButton" << "love " << "" << "love ~ ";
    // Adding trims the query and joins with one space: "  love " and "kind" give "love kind". A
    // blank query takes the word without a leading space, as the next row shows.
    QTest::newRow("add to query") << "addWordButton" << "  love " << "kind" << "love kind";
    QTest::newRow("add to empty") << "addWordButton" << " " << "kind" << "kind";
  }
  void editingButtons() {
    QFETCH(QString, button);
    QFETCH(QString, input);
    QFETCH(QString, word);
    QFETCH(QString, result);
    m_finder->ShowModal();
    m_finder->inputBox->setEditText(input);
    m_finder->wordFilter->setText(word);
    QTest::mouseClick(m_finder->findChild<QPushButton*>(button), Qt::LeftButton);
    QCOMPARE(m_finder->inputBox->currentText(), result);
  }

  void ctrlInsertAddsTheSelectedWord() {
    m_finder->ShowModal();
    m_finder->inputBox->setEditText("love");
    // Row 3 is "kind", the fourth distinct word of verse 0.
    m_finder->wordList->setCurrentRow(3);
    m_finder->wordList->setFocus();
    QTest::keyClick(m_finder->wordList, Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(m_finder->inputBox->currentText(), QString("love kind"));
  }

  // Where the user is after typing the start of a word: the word field.
  void ctrlInsertInTheWordFieldAddsTheWordItChose() {
    m_finder->ShowModal();
    QVERIFY(QTest::qWaitForWindowExposed(m_finder));
    m_finder->inputBox->setEditText("love");
    m_finder->wordFilter->setFocus();
    QTest::keyClicks(m_finder->wordFilter, "ki");
    // On Windows and Linux Ctrl+Insert is also a line edit's own copy key, so this checks that the
    // Finder's meaning holds while the focus is in the field.
    QTest::keyClick(m_finder->wordFilter, Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(m_finder->inputBox->currentText(), QString("love kind"));
  }

  void theQueryBoxTakesWhatIsTypedNotItsHistory() {
    m_finder->ShowModal();
    QVERIFY(QTest::qWaitForWindowExposed(m_finder));
    // An editable QComboBox completes inline by default: with this entry, typing "lo" would fill
    // in the rest as selected text. The empty selection checked below shows that this is off.
    m_finder->inputBox->insertItem(0, "Love joy");
    m_finder->inputBox->setEditText("");
    m_finder->inputBox->setFocus();
    QTest::keyClicks(m_finder->inputBox, "lo");
    QCOMPARE(m_finder->inputBox->currentText(), QString("lo"));
    QCOMPARE(m_finder->inputBox->lineEdit()->selectedText(), QString());
  }

  void theRangeLimitsTheSearchAndShowsInCaptionAndStatus() {
    m_finder->ShowModal();
    m_finder->ShowRangeDialog();
    SearchRangeDialog& range = m_finder->RangeDialog();
    QVERIFY(range.isVisible());
    // Rows count from 0, so row 1 at both ends means Book 2 alone, verses 2 and 3. "love" is in
    // verse 2, hence the single hit, and a one-book range is written without a dash.
    range.fromList->setCurrentRow(1);
    range.toList->setCurrentRow(1);
    range.close();
    QCOMPARE(m_finder->windowTitle(), QString("Search LOV - Book 2"));
    ResultsWindow* window = Find("love");
    QCOMPARE(window->State().hits, std::vector<uint16_t>({2}));
    QCOMPARE(window->StatusText(0), QString("LOV [B2]"));
  }

  void anotherVersionRefillsTheWordsAndResetsTheRange() {
    m_finder->ShowModal();
    // The range is moved off its start first, so that its reset to book 0 can be seen.
    m_finder->RangeDialog().fromList->setCurrentRow(1);
    m_finder->versionBox->setCurrentIndex(1);
    // setCurrentIndex() does not send activated(), so the handler is called directly.
    m_finder->OnVersionChanged();
    QCOMPARE(m_finder->VersionSlot(), 1);
    QVERIFY(m_finder->versionActions[1]->isChecked());
    QCOMPARE(m_finder->RangeDialog().Range().FirstBook(), 0);
    QCOMPARE(m_finder->wordList->item(0)->text(), QString("other"));
    QCOMPARE(m_finder->windowTitle(), QString("Search OTH - Book 1 to Book 3"));
    // The version menu's Ctrl+1 goes back.
    m_finder->versionActions[0]->trigger();
    QCOMPARE(m_finder->versionBox->currentIndex(), 0);
    QCOMPARE(m_finder->wordList->item(0)->text(), QString("love"));
  }

  void hidingTheListNarrowsTheDialogAndTheSettingFollows() {
    m_finder->ShowModal();
    QCOMPARE(m_finder->width(), FinderDialog::kListShownWidth);
    m_finder->ToggleWordList();
    QCOMPARE(m_finder->width(), FinderDialog::kListHiddenWidth);
    QVERIFY(!m_finder->addWordButton->isVisible());
    // The button that toggles the list changes its caption with the state; message 148 is the one
    // shown while the list is hidden.
    QCOMPARE(m_finder->wordListButton->text(), UiText(*m_data).Message(148));
    QVERIFY(!m_data->settings->ShowList());
    m_finder->ToggleWordList();
    QCOMPARE(m_finder->width(), FinderDialog::kListShownWidth);
    QVERIFY(m_finder->addWordButton->isVisible());
    QVERIFY(m_data->settings->ShowList());
  }

  void searchTheseResultsSearchesWithinTheHits() {
    m_finder->ShowModal();
    ResultsWindow* first = Find("love");
    // The Finder opens bound to this window's hits, so version and range are locked until the
    // search has run.
    first->SearchThese();
    QVERIFY(m_finder->isVisible());
    QCOMPARE(m_finder->windowTitle(), QString("Search in results"));
    QVERIFY(!m_finder->versionBox->isEnabled());
    QVERIFY(!m_finder->rangeButton->isEnabled());
    QVERIFY(!m_finder->versionActions[1]->isEnabled());
    // "God" is in verses 1, 2 and 3; verse 3 held no hit.
    QCOMPARE(Find("God"), first);
    // The earlier hits were 0, 1 and 2, so with "God" in 1, 2 and 3 the overlap is 1 and 2.
    QCOMPARE(first->State().hits, std::vector<uint16_t>({1, 2}));
    QCOMPARE(first->StatusText(0), QString("LOV (in results)"));
    // The mode lasts for one successful search, after which the version and range controls work
    // again.
    QVERIFY(!m_finder->InResults());
    QVERIFY(m_finder->versionBox->isEnabled());
    QVERIFY(m_finder->rangeButton->isEnabled());
  }

  void theFrameCommandSeedsFromTheSelectionAndSwitchesVersion() {
    auto* text = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(1, 0));
    QVERIFY(text != nullptr);
    m_frame->ActivateChild(text);
    // This text is in OTH, so the Finder must take over the version of the active window as well
    // as its selection.
    QTextCursor cursor = text->Pane()->document()->find("more words");
    QVERIFY(!cursor.isNull());
    text->Pane()->setTextCursor(cursor);
    m_finder->inputBox->setEditText("old text");
    test::FrameItem(*m_frame, "finderAction")->trigger();
    QVERIFY(m_finder->isVisible());
    QCOMPARE(m_finder->inputBox->currentText(), QString("more words"));
    QCOMPARE(m_finder->VersionSlot(), 1);
    m_finder->reject();
    // Nothing selected: the field is emptied.
    text->Pane()->setTextCursor(QTextCursor(text->Pane()->document()));
    test::FrameButton(*m_frame, "finderButton")->click();
    QCOMPARE(m_finder->inputBox->currentText(), QString());
  }

  // Ctrl+F takes the selection of whichever kind of window is active, and
  // what was typed before gives way to it; line breaks come as CR LF.
  void theFrameCommandSeedsFromTheSelectionOfEveryKindOfWindow() {
    struct Case {
      const char* kind;
      std::function<QWidget*()> open;
      QString select;
      QString seed;
    };
    const QString page = QStringLiteral("Love is patient,\nlove is kind.");
    // Windows are opened through functions so that each one is made at its own turn in the loop,
    // not all at once when the table is built.
    const Case cases[] = {
        {"text", [&] { return m_frame->OpenVersionWindow(0, 0); }, "patient", "patient"},
        {"results",
         [&] {
           // This window needs a search of its own, so the Finder is shown and used before the
           // part being tested begins.
           m_finder->ShowModal();
           return static_cast<QWidget*>(Find("patient"));
         },
         "patient", "patient"},
        {"notes", [&] { return Filled(new NotesWindow(*m_data, *m_frame), page); }, "patient", "patient"},
        {"notes, two lines", [&] { return Filled(new NotesWindow(*m_data, *m_frame), page); }, "patient,\nlove",
         "patient,\r\nlove"},
        {"library", [&] { return Filled(new LibraryWindow(*m_data, *m_frame), page); }, "patient", "patient"},
    };
    for (const Case& c : cases) {
      QWidget* child = c.open();
      QVERIFY2(child != nullptr, c.kind);
      m_frame->ActivateChild(child);
      QVERIFY2(Select(dynamic_cast<MdiChild*>(child)->TextPane(), c.select), c.kind);
      m_finder->inputBox->setEditText("typed before");
      test::FrameItem(*m_frame, "finderAction")->trigger();
      QVERIFY2(m_finder->isVisible(), c.kind);
      QCOMPARE(m_finder->inputBox->currentText(), c.seed);
      // The dialog is dismissed and the window closed so that the next kind starts without them.
      m_finder->reject();
      child->close();
    }
  }

  void theFramesResultCommandsReachTheActiveResultsWindow() {
    m_finder->ShowModal();
    ResultsWindow* window = Find("love");
    // The scroll bar counts hits, so value 1 makes the second hit current: verse 1, shown as Book
    // 1 1:2.
    window->ScrollBar()->setValue(1);
    // The menu is never opened here, so the signal that refreshes its captions is sent by hand.
    emit test::FrameMenu(*m_frame, "resultsMenu")->aboutToShow();
    QCOMPARE(test::FrameItem(*m_frame, "resultContextAction")->text(), QString("Co&ntext of  Book 1 1:2"));
    test::FrameItem(*m_frame, "deleteVerseAction")->trigger();
    QCOMPARE(window->State().hits, std::vector<uint16_t>({0, 2}));
    test::FrameButton(*m_frame, "showContextButton")->click();
    auto* text = qobject_cast<TextWindow*>(m_frame->Children().front());
    QVERIFY(text != nullptr);
    // With verse 1 deleted, the current hit is verse 2, and the context opens there.
    QCOMPARE(text->Position(), 2);
    // The text window just opened is active now; the results window must be active again for the
    // frame's button to reach it.
    m_frame->ActivateChild(window);
    test::FrameButton(*m_frame, "searchResultsButton")->click();
    QVERIFY(m_finder->isVisible());
    QVERIFY(m_finder->InResults());
    QCOMPARE(m_finder->Target(), window);
  }

  void aLanguageChangeRecaptionsTheFinderTheRangeAndTheResults() {
    m_finder->ShowModal();
    ResultsWindow* window = Find("love");
    int spanish = -1;
    // The language is found by its caption, so the test does not depend on its place in the menu.
    for (size_t i = 0; i < test::FrameItems(*m_frame, "languageAction").size(); ++i) {
      if (test::FrameItems(*m_frame, "languageAction")[i]->text() == "Espanol") spanish = int(i);
    }
    QVERIFY(spanish >= 0);
    test::FrameItems(*m_frame, "languageAction")[size_t(spanish)]->trigger();
    QCOMPARE(m_finder->findButton->text(), QString("ES &Find"));
    QCOMPARE(m_finder->modeButtons[2]->text(), QString("ES &Phrase"));
    QCOMPARE(m_finder->exactMarksBox->text(), QString("ES Match accents, breathings and points"));
    QCOMPARE(m_finder->RangeDialog().windowTitle(), QString("ES Search Range"));
    QCOMPARE(m_finder->RangeDialog().fromList->item(0)->text(), QString("Libro 1"));
    // After the change the title is the general one, without the mode and query it showed before.
    QCOMPARE(window->windowTitle(), QString("ES Search results"));
    QVERIFY(window->Pane()->toPlainText().startsWith("Libro 1 1:1"));
    m_finder->ShowModal();
    QCOMPARE(m_finder->windowTitle(), QString("ES Search LOV - Libro 1 ES to Libro 3"));
  }

  void versionsFromTheTenthOnHaveNoShortcut() {
    test::SearchDataFixture fixture(test::UniformBooks(1, 1));
    for (int i = 0; i < 11; ++i) {
      // Numbers 10 to 20 all have two digits, so the titles sort the same way as text and as
      // numbers.
      const std::string n = std::to_string(i + 10);
      fixture.AddVersion("v" + n + ".dat", "V" + n, "Version " + n, 0, {"word"});
    }
    auto data = fixture.Load();
    QCOMPARE(data->versions.size(), size_t(11));
    FinderDialog finder(*data, *m_frame);
    // Index 8 is the ninth version, with Ctrl+9 as the last single-digit shortcut.
    QCOMPARE(finder.versionActions[8]->shortcut(), QKeySequence("Ctrl+9"));
    QVERIFY(finder.versionActions[9]->shortcut().isEmpty());
    QVERIFY(finder.versionActions[10]->shortcut().isEmpty());
    QCOMPARE(finder.versionBox->count(), 11);
    QVERIFY(finder.versionActions[0]->isChecked());
  }

 private:
  // Adds `child` to the frame with `text` in its pane, after the window's
  // own activation has run.
  QWidget* Filled(QWidget* child, const QString& text) {
    m_frame->AddChild(child);
    m_frame->ActivateChild(child);
    QAbstractScrollArea* pane = dynamic_cast<MdiChild*>(child)->TextPane();
    // QPlainTextEdit and QTextEdit are unrelated classes, so at most one of these two casts
    // succeeds.
    if (auto* plain = qobject_cast<QPlainTextEdit*>(pane)) plain->setPlainText(text);
    if (auto* rich = qobject_cast<QTextEdit*>(pane)) rich->setPlainText(text);
    return child;
  }

  // Selects the first `what` in `pane`.
  static bool Select(QAbstractScrollArea* pane, const QString& what) {
    // selectedText() returns a paragraph break as U+2029 rather than a newline, so the expected
    // text is converted before the comparison.
    const QString plainWhat = QString(what).replace(QLatin1Char('\n'), QChar::ParagraphSeparator);
    if (auto* plain = qobject_cast<QPlainTextEdit*>(pane)) {
      // QTextDocument::find() does not match across paragraphs, so it looks for the first line of
      // `what` alone.
      QTextCursor cursor = plain->document()->find(what.section(QLatin1Char('\n'), 0, 0));
      if (cursor.isNull()) return false;
      cursor.setPosition(cursor.selectionStart());
      // The selection is stretched over the full length, a paragraph break counting as one
      // position. "patient,\nlove" has 13 characters, so from position 8 it runs to 21.
      cursor.setPosition(cursor.position() + int(what.size()), QTextCursor::KeepAnchor);
      plain->setTextCursor(cursor);
      // Only the first line was searched for, so this confirms that the following lines match too.
      return cursor.selectedText() == plainWhat;
    }
    if (auto* rich = qobject_cast<QTextEdit*>(pane)) {
      QTextCursor cursor = rich->document()->find(what.section(QLatin1Char('\n'), 0, 0));
      if (cursor.isNull()) return false;
      cursor.setPosition(cursor.selectionStart());
      cursor.setPosition(cursor.position() + int(what.size()), QTextCursor::KeepAnchor);
      rich->setTextCursor(cursor);
      return cursor.selectedText() == plainWhat;
    }
    // Reached for a null pane or one of another class.
    return false;
  }

  // Types `query` and clicks Find; the results window the Finder targets
  // afterwards (null when it made none).
  ResultsWindow* Find(const QString& query) {
    m_finder->inputBox->setEditText(query);
    QTest::mouseClick(m_finder->findButton, Qt::LeftButton);
    // After a failed search this can be an earlier results window, so a non-null result does not
    // prove that the query found something.
    return m_finder->Target();
  }

  QStringList m_messages;
  std::unique_ptr<test::SearchDataFixture> m_fixture;
  std::unique_ptr<ProgramData> m_data;
  std::unique_ptr<MainWindow> m_frame;
  // Owned by m_frame through Qt's parent link. It dangles once the frame is reset, until a new
  // Finder is assigned.
  FinderDialog* m_finder = nullptr;
};

}  // namespace vbl::ui

// Supplies main() with a QApplication and runs the private slots. The .moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(vbl::ui::FinderDialogTest)
#include "finderdialog_test.moc"

