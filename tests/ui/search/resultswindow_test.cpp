// The results window: the page of hits with highlights and italics, the
// scroll model and its keys, the hit under the caret, Context of, Delete
// verse, and the frame commands it enables.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <filesystem>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QWindow>
#include <QToolButton>

#include "core/build/biblebuilder.h"
#include "core/marks/markfile.h"
#include "core/search/searchtextform.h"
#include "core/search/normalisetext.h"
#include "core/search/runsearch.h"
#include "ui/app/commandguard.h"
#include "ui/app/uitext.h"
#include "ui/frame/browserwindow.h"
#include "ui/search/resultswindow.h"
#include "ui/search/studyoccurrences.h"
#include "ui/search/searchdatafixture.h"
#include "ui/support/framewidgets.h"
#include "ui/views/richtextview.h"
#include "ui/views/textwindow.h"
#include "support/tempdir.h"

namespace vbl::ui {
namespace {

// The first three verses hold "love" as a word and the fourth does not, so a search for it gives
// the hits 0, 1 and 2. The study ranges in init count characters of these very strings, so a
// change of wording here has to move them too.
std::vector<std::string> LoveVerses() {
  return {"Love is patient, love is kind.",
          "Beloved, let us love one another: for love is of God.",
          "He that loveth not knoweth not God; for God is [love].",
          "In the beginning God created the heaven and the earth."};
}

// The trailing number starts at 0 while verses are numbered from 1: with "hit number" the text
// "hit number 0" stands at Book 1 1:1.
std::vector<std::string> Numbered(const std::string& words, int count) {
  std::vector<std::string> verses;
  for (int i = 0; i < count; ++i) verses.push_back(words + " " + std::to_string(i));
  return verses;
}

// The runs of the pane that have `wanted` (merged where they touch).
QStringList Runs(const RichTextView& pane, const std::function<bool(const QTextCharFormat&)>& wanted) {
  // Walks the document block by block and fragment by fragment. `open` says whether the previous
  // fragment of the same block was wanted, in which case the text is joined to the last run
  // instead of starting another.
  QStringList runs;
  for (QTextBlock block = pane.document()->begin(); block.isValid(); block = block.next()) {
    // Reset for each block, so a run at the end of one paragraph is not joined to one at the start
    // of the next.
    bool open = false;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!wanted(fragment.charFormat())) {
        open = false;
        continue;
      }
      if (open) {
        runs.last() += fragment.text();
      } else {
        runs << fragment.text();
      }
      open = true;
    }
  }
  return runs;
}

// Both conditions are needed: the references are bold as well, and the red foreground is what
// tells a hit from them.
bool Highlighted(const QTextCharFormat& f) {
  return f.fontWeight() >= QFont::Bold && f.foreground().color() == QColor(255, 0, 0);
}

}  // namespace

// Qt Test runs each private slot as a test of its own, with init before it and cleanup after it,
// so the tests share no data directory, program data or frame. Most go through Search, which gives
// them a drawn and active results window to work on.
class ResultsWindowTest final : public QObject {
  Q_OBJECT

 private slots:
  // Three books of one chapter with 40 verses make 120 verse indices, 0 to 119. "MNY" fills them
  // all, while "LOV" holds the first four and "LNG" the first six.
  void init() {
    m_fixture = std::make_unique<test::SearchDataFixture>(test::UniformBooks(3, 40));
    // The ranges are zero-based and leave out their end: in "Love is patient, love is kind." 0 to
    // 4 is the first word and 17 to 21 the second "love". Brackets count as characters, which puts
    // the word in "[love]" of the third verse at 48 to 52. The same number is written both as
    // "G26" and as "G0026".
    m_fixture->AddVersion("love.dat", "LOV", "Love Version", 0, LoveVerses(),
                          {{0, VerseStudy{{}, {{0, 4, "G26", "N-NSF"}, {17, 21, "G0026", "N-NSF"}}, {}, {}, {}}},
                           {1, VerseStudy{{}, {{0, 7, "G27", ""}, {16, 20, "G25", ""}}, {}, {}, {}}},
                           {2, VerseStudy{{}, {{8, 14, "G25", ""}, {48, 52, "G26", ""}}, {}, {}, {}}}});
    m_fixture->AddVersion("many.dat", "MNY", "Many Version", 0, Numbered("hit number", 120));
    std::string longText;
    // 250 times 11 characters is 2750 for one verse, which wraps over many lines and fills the
    // pane by itself. "end" follows once, as the word to search for.
    for (int i = 0; i < 250; ++i) longText += "long words ";
    m_fixture->AddVersion("long.dat", "LNG", "Long Version", 0, Numbered(longText + "end", 6));
    m_data = m_fixture->Load();
    QCOMPARE(m_data->versions.size(), size_t(3));
    m_frame = test::MakeSearchFrame(*m_data);
  }
  // Released in the reverse order of init: the frame keeps a reference to the program data, so it
  // has to go first.
  void cleanup() {
    m_frame.reset();
    m_data.reset();
    m_fixture.reset();
  }

  void drawsReferencesBoldAndHitsBoldInTheHighlightColour() {
    ResultsWindow* window = Search("LOV", "love");
    // Hits are verse indices from 0, so 0, 1 and 2 are the verses 1:1 to 1:3. The five runs below
    // are two in the first verse, two in the second and one in the third.
    QCOMPARE(window->State().hits, std::vector<uint16_t>({0, 1, 2}));
    const RichTextView& pane = *window->Pane();
    // Punctuation after a hit stays outside it; "Beloved" and "loveth" are
    // other words.
    QCOMPARE(Runs(pane, Highlighted), QStringList({"Love", "love", "love", "love", "love"}));
    // Bold text that is not in the highlight colour leaves just the references, one for each hit.
    QCOMPARE(Runs(pane, [](const QTextCharFormat& f) { return f.fontWeight() >= QFont::Bold && !Highlighted(f); }),
             QStringList({"Book 1 1:1", "Book 1 1:2", "Book 1 1:3"}));
    // "[love]" is italic and highlighted, without its brackets.
    QCOMPARE(Runs(pane, [](const QTextCharFormat& f) { return f.fontItalic(); }), QStringList({"love"}));
    QVERIFY(!pane.toPlainText().contains('['));
    QVERIFY(pane.toPlainText().contains(QStringLiteral("love is kind.")));
  }

  void findAllOccurrencesShowsTheVersesOfANumberWithItsWordsMarked() {
    const int slot = Slot("LOV");
    // The number is given in lower case and with zeros, yet it finds the words stored as "G26" and
    // as "G0026", and the caption ends in the short form.
    ResultsWindow* window = FindAllOccurrences(*m_frame, nullptr, QStringLiteral("g0026"), slot);
    QVERIFY(window != nullptr);
    // Verse index 1 is left out although it contains "love" twice: its study words carry G27 and
    // G25.
    QCOMPARE(window->State().hits, std::vector<uint16_t>({0, 2}));
    // The very words that carry the number, "[love]" without its brackets;
    // "loveth" and the other love of 1:2 carry another.
    QCOMPARE(Runs(*window->Pane(), Highlighted), QStringList({"Love", "love", "love"}));
    QVERIFY(window->windowTitle().endsWith(QStringLiteral("G26")));
    // A new search of the window forgets the words.
    window->ResetForSearch(slot, SearchMode::kAnyWord, "kind", SearchTextForm::Of(*m_data->versions[size_t(slot)], m_data->codePage));
    window->ShowHits();
    QCOMPARE(Runs(*window->Pane(), Highlighted), QStringList());
  }

  void aPhraseIsOneHighlightedStretch() {
    ResultsWindow* window = Search("LOV", "love one another", SearchMode::kPhrase);
    QCOMPARE(window->State().hits, std::vector<uint16_t>({1}));
    // The spaces between the words have to be highlighted as well, otherwise Runs would return
    // three separate entries.
    QCOMPARE(Runs(*window->Pane(), Highlighted), QStringList({"love one another"}));
  }

  void keysMoveByStepPageAndToTheEnds() {
    ResultsWindow* window = Search("MNY", "hit");
    QScrollBar* bar = window->ScrollBar();
    // The scroll value is the index of the hit at the top of the page, so 120 hits give a maximum
    // of 119.
    QCOMPARE(bar->maximum(), 119);
    const int page = bar->pageStep();
    // A step above 2 keeps this test apart from the smallest case, a pane filled by one verse,
    // which has a test of its own below.
    QVERIFY2(page > 2, qPrintable(QString::number(page)));
    RichTextView* pane = window->Pane();
    QTest::keyClick(pane, Qt::Key_PageDown);
    QCOMPARE(bar->value(), page);
    QTest::keyClick(pane, Qt::Key_Down);
    QCOMPARE(bar->value(), page + 1);
    // From page + 1, Up goes to page and PageUp to 0. The further Up after that has to stay at 0
    // and not run below the range.
    QTest::keyClick(pane, Qt::Key_Up);
    QTest::keyClick(pane, Qt::Key_PageUp);
    QCOMPARE(bar->value(), 0);
    QTest::keyClick(pane, Qt::Key_Up);
    QCOMPARE(bar->value(), 0);
    QTest::keyClick(pane, Qt::Key_End);
    QCOMPARE(bar->value(), 119);
    // Position 119 is 2 * 40 + 39, the fortieth verse of the third book. The last hit can thus
    // stand at the top of the page with nothing after it.
    QVERIFY(pane->toPlainText().startsWith(QStringLiteral("Book 3 1:40")));
    QTest::keyClick(pane, Qt::Key_Home);
    QCOMPARE(bar->value(), 0);
    QVERIFY(pane->toPlainText().startsWith(QStringLiteral("Book 1 1:1")));
    // The page starts at the position and holds the verses that fill it.
    bar->setValue(50);
    // Position 50 is 40 + 10, so the page begins with the eleventh verse of the second book.
    QVERIFY(pane->toPlainText().startsWith(QStringLiteral("Book 2 1:11")));
    // With 69 more hits after this one there is enough text, so even with one line taken off, the
    // drawn lines have to cover what the pane can show.
    QVERIFY(pane->LineCount() - 1 >= pane->VisibleLineCapacity());
  }

  void aVerseThatFillsThePaneMakesAPageStepOfTwo() {
    ResultsWindow* window = Search("LNG", "end");
    // The step stays at 2 even when one verse fills the pane, so PageDown goes from 0 to 2 and
    // passes over the hit at 1.
    QCOMPARE(window->ScrollBar()->pageStep(), 2);
    QTest::keyClick(window->Pane(), Qt::Key_PageDown);
    QCOMPARE(window->ScrollBar()->value(), 2);
  }

  void theCaretOnAWrappedLineStillNamesItsVerse() {
    ResultsWindow* window = Search("LNG", "end");
    window->ScrollBar()->setValue(3);
    RichTextView* pane = window->Pane();
    pane->GoToLine(1);
    // Makes sure that the caret is on a continuation line: a no-break space is taken as the sign
    // of a line that holds a reference.
    QVERIFY(!pane->LineText(1).contains(QChar(0xA0)));
    ResultsWindow::Result result = window->CurrentResult();
    // Position counts hits and verse counts verses of the version. They agree here because each
    // verse of "LNG" is a hit, so both are 3 for 1:4.
    QCOMPARE(result.position, 3);
    QCOMPARE(result.reference, QString("Book 1 1:4"));
    QCOMPARE(result.verse, 3);
  }

  void contextOfMovesAnOpenTextWindowWithoutActivatingIt() {
    auto* text = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(Slot("LOV"), 0));
    QVERIFY(text != nullptr);
    ResultsWindow* window = Search("LOV", "love");
    // Scrolling to 2 also makes the third hit the current one, which is the one ShowContext takes.
    window->ScrollBar()->setValue(2);
    const size_t children = m_frame->Children().size();
    window->ShowContext();
    QCOMPARE(text->Position(), 2);
    // The text window moves behind the results: these stay the active child, and the unchanged
    // number of children shows that no second text window was opened.
    QCOMPARE(m_frame->ActiveChild(), static_cast<QWidget*>(window));
    QCOMPARE(m_frame->Children().size(), children);
  }

  void contextOfMovesTheMostRecentlyActiveWindowOfTheVersion() {
    auto* older = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(Slot("LOV"), 0));
    auto* newer = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(Slot("LOV"), 0));
    // Ends with `newer` as the last one activated before the results window. Each activation is
    // waited for, so that the next one does not overtake it and blur the order.
    for (TextWindow* text : {newer, older, newer}) {
      m_frame->ActivateChild(text);
      QTRY_COMPARE(m_frame->ActiveChild(), static_cast<QWidget*>(text));
    }
    ResultsWindow* window = Search("LOV", "love");
    window->ScrollBar()->setValue(2);
    window->ShowContext();
    QCOMPARE(newer->Position(), 2);
    QCOMPARE(older->Position(), 0);
  }

  void contextOfLetsTheBrowserFollowTheMovedWindow() {
    auto* text = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(Slot("LOV"), 0));
    ResultsWindow* window = Search("LOV", "love");
    auto* browser = new BrowserWindow(*m_data, *m_frame);
    m_frame->SetBrowser(browser);
    browser->show();
    m_frame->activateWindow();
    // The browser has to lose the activation before it is told to follow the frame, and the window
    // system may deliver that change late.
    QTRY_VERIFY(!browser->IsActiveForm());
    browser->FollowWindow(m_frame.get());
    window->ScrollBar()->setValue(1);
    window->ShowContext();
    // The results window is the one last activated in the frame, yet the browser's target has to
    // be the text window that ShowContext moved.
    QCOMPARE(browser->Target(), static_cast<QWidget*>(text));
    QCOMPARE(text->Position(), 1);
  }

  void contextOfOpensATextWindowWhenNoneShowsTheVersion() {
    m_frame->OpenVersionWindow(Slot("MNY"), 0);  // another version
    ResultsWindow* window = Search("LOV", "love");
    window->ScrollBar()->setValue(1);
    // Ctrl and the right button on the pane.
    QTest::mouseClick(window->Pane()->viewport(), Qt::RightButton, Qt::ControlModifier, QPoint(20, 5));
    const std::vector<QWidget*> children = m_frame->Children();
    // The three are the text window of "MNY", the results window and the one just opened. The loop
    // below picks the last by its version slot, as the "MNY" window is a TextWindow too.
    QCOMPARE(children.size(), size_t(3));
    TextWindow* opened = nullptr;
    for (QWidget* child : children) {
      auto* text = qobject_cast<TextWindow*>(child);
      if (text != nullptr && text->VersionSlot() == Slot("LOV")) opened = text;
    }
    QVERIFY(opened != nullptr);
    QCOMPARE(opened->Position(), 1);
  }

  // A double click on a hit does what Enter does on it: the context of the
  // hit clicked, not of the one the caret was on before.
  void doubleClickOnAHitShowsItsContextAsEnterDoes() {
    auto* text = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(Slot("LOV"), 0));
    ResultsWindow* window = Search("LOV", "love");
    RichTextView* pane = window->Pane();
    // In the reference of the second hit.
    QTextCursor at = pane->document()->find(QStringLiteral("Book 1 1:2"));
    QVERIFY(!at.isNull());
    // Drops the selection that find() made and puts the cursor two characters into the reference,
    // so the point computed from it lies inside the text of the second hit.
    at.setPosition(at.selectionStart() + 2);
    const QPoint point = pane->cursorRect(at).center();
    for (const bool byEnter : {true, false}) {
      // Both the text window and the caret go back to the first hit before each round. Position 1
      // can then come only from the key or click of this round, not from the one before.
      text->JumpTo(0);
      pane->moveCursor(QTextCursor::Start);
      if (byEnter) {
        pane->setTextCursor(at);
        QTest::keyClick(pane, Qt::Key_Return);
      } else {
        // Through the frame's window, as the window system delivers it.
        QWidget* viewport = pane->viewport();
        QTest::mouseDClick(viewport->window()->windowHandle(), Qt::LeftButton, {},
                           viewport->mapTo(viewport->window(), point));
      }
      QVERIFY2(text->Position() == 1, byEnter ? "Enter" : "double click");
    }
  }

  void ctrlRightClickShowsTheContextWithoutThePopup() {
    auto* text = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(Slot("LOV"), 0));
    ResultsWindow* window = Search("LOV", "love");
    window->ScrollBar()->setValue(1);
    // Through the frame's window, as the window system delivers a click: the
    // press, then the context menu request that Qt makes of it.
    QWidget* viewport = window->Pane()->viewport();
    QWindow* frame = viewport->window()->windowHandle();
    QVERIFY(frame != nullptr);
    const QPoint at = viewport->mapTo(viewport->window(), QPoint(20, 5));
    QTest::mouseClick(frame, Qt::RightButton, Qt::ControlModifier, at);
    // Position 1 shows that the click was handled, so the missing popup in the next check does not
    // merely mean that no event arrived.
    QCOMPARE(text->Position(), 1);
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    // A right click alone still opens the popup.
    QTest::mouseClick(frame, Qt::RightButton, Qt::NoModifier, at);
    QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
    // Closed here so that the popup does not stay open while cleanup takes the frame apart.
    QApplication::activePopupWidget()->close();
  }

  void enablesTheResultCommandsOnlyWithHits() {
    // This window gets no search at all, so its list of hits is empty from the start.
    auto* empty = new ResultsWindow(*m_data, *m_frame, nullptr, 0);
    m_frame->AddChild(empty);
    m_frame->ActivateChild(empty);
    QVERIFY(!test::FrameItem(*m_frame, "resultContextAction")->isEnabled());
    QVERIFY(!test::FrameButton(*m_frame, "showContextButton")->isEnabled());
    // Called directly, because this is where the popup items get their state. The Finder and Close
    // items need no hit and stay enabled.
    empty->OnPopupAboutToShow();
    QVERIFY(!empty->contextAction->isEnabled());
    QVERIFY(empty->finderAction->isEnabled());
    QVERIFY(empty->closeAction->isEnabled());

    ResultsWindow* window = Search("LOV", "love");
    for (QAction* item : {test::FrameItem(*m_frame, "resultContextAction"), test::FrameItem(*m_frame, "searchResultsAction"), test::FrameItem(*m_frame, "copierAction"), test::FrameItem(*m_frame, "copySelectionAction"), test::FrameItem(*m_frame, "copyVerseAction"),
                          test::FrameItem(*m_frame, "deleteVerseAction")}) {
      QVERIFY2(item->isEnabled(), qPrintable(item->text()));
    }
    for (int button : {0, 1, 3, 13, 15, 17}) QVERIFY(test::ToolbarButton(*m_frame, button)->isEnabled());
    window->OnPopupAboutToShow();
    for (QAction* item : {window->contextAction, window->searchResultsAction, window->findInDictionaryAction, window->copySelectionAction, window->copyVerseAction,
                          window->deleteVerseAction, window->copierAction}) {
      QVERIFY2(item->isEnabled(), qPrintable(item->text()));
    }
    // The item names the current hit, here the first one, with two spaces before the reference.
    // The ampersand marks the access key.
    QCOMPARE(window->contextAction->text(), QString("Co&ntext of  Book 1 1:1"));

    // Back to the window without hits: everything goes off.
    m_frame->ActivateChild(empty);
    QVERIFY(!test::FrameItem(*m_frame, "resultContextAction")->isEnabled());
    QVERIFY(!test::FrameItem(*m_frame, "deleteVerseAction")->isEnabled());
    QVERIFY(!test::FrameButton(*m_frame, "showContextButton")->isEnabled());
    // The popup items of the other window go off as well, although it still has its hits: they
    // follow the active window, not just the hits.
    QVERIFY(!window->contextAction->isEnabled());
  }

  void labellingTheResultsLabelsEveryHitInOneSave() {
    test::TempDir home;
    m_data->marksFile = MarksInFile::Load(home / "marks.txt");
    VerseMark third;
    // Book 1, chapter 1, verse 3 is the third hit of the search below. It starts with a label and
    // a highlight colour, so labelling has to add to an existing mark.
    third.verse = {1, 1, 3};
    m_data->marks.SetLabel("Love", "#123456");
    m_data->marks.AddLabelTo(third, "Love");
    m_data->marks.Highlight(third, "#ffee00");

    auto* empty = new ResultsWindow(*m_data, *m_frame, nullptr, 0);
    m_frame->AddChild(empty);
    m_frame->ActivateChild(empty);
    QVERIFY(!test::FrameItem(*m_frame, "labelResultsAction")->isEnabled());
    ResultsWindow* window = Search("LOV", "love");
    QVERIFY(test::FrameItem(*m_frame, "labelResultsAction")->isEnabled());
    window->OnPopupAboutToShow();
    QVERIFY(window->labelResultsAction->isEnabled());

    // Attached after the window is set up, so that the count below covers the two calls of
    // LabelResults and nothing before them.
    QSignalSpy changes(m_frame.get(), &MainWindow::MarksChanged);
    const struct {
      QString label;
      std::string colour;
    } cases[] = {{"Love", "#123456"}, {" Charity", ""}};
    for (const auto& c : cases) {
      window->LabelResults(c.label.trimmed());
      const std::string name = c.label.trimmed().toStdString();
      const auto labelled = m_data->marks.MarksWithLabel(m_data->maps, name);
      QCOMPARE(labelled.size(), size_t(3));
      for (size_t i = 0; i < labelled.size(); ++i) QCOMPARE(labelled[i].verse, int(i));
      const MarkLabel* found = m_data->marks.FindLabel(name);
      QVERIFY(found != nullptr);
      QVERIFY(c.colour.empty() ? IsMarkColour(found->colour) : found->colour == c.colour);
    }
    // One signal for each call, not one for each of the three verses labelled.
    QCOMPARE(changes.count(), 2);
    QCOMPARE(m_data->marks.Marks().size(), size_t(3));  // the labelled verse keeps its one mark
    // Reading the file back has to give the same set as in memory, which shows that the labels
    // were saved and not just set.
    QCOMPARE(LoadMarks(home / "marks.txt"), m_data->marks);

    // Without a marks file nothing changes.
    const MarkSet before = m_data->marks;
    m_data->marksFile.reset();
    // The call has to fail before it touches the marks: the comparison below would show a label
    // "Hope" left behind in memory.
    QVERIFY_THROWS_EXCEPTION(VblError, window->LabelResults(QStringLiteral("Hope")));
    QCOMPARE(m_data->marks, before);
  }

  void closingTheActiveWindowTurnsTheCommandsOff() {
    ResultsWindow* window = Search("LOV", "love");
    QVERIFY(test::FrameItem(*m_frame, "resultContextAction")->isEnabled());
    // The results window sits inside an MDI subwindow, and it is this parent that is closed. No
    // other child is left then, and the commands have to be off without waiting for events.
    qobject_cast<QMdiSubWindow*>(window->parentWidget())->close();
    QVERIFY(!test::FrameItem(*m_frame, "resultContextAction")->isEnabled());
    QVERIFY(!test::FrameItem(*m_frame, "searchResultsAction")->isEnabled());
  }

  void deleteVerseRemovesTheCurrentHitAndEmptiesTheWindowAtTheEnd() {
    ResultsWindow* window = Search("LOV", "love");
    window->setWindowTitle("Any word: love");
    window->ScrollBar()->setValue(1);
    // Removes the hit at position 1, verse index 1, and leaves 0 and 2. The scroll maximum follows
    // at once and drops from 2 to 1.
    window->DeleteVerse();
    QCOMPARE(window->State().hits, std::vector<uint16_t>({0, 2}));
    QCOMPARE(window->ScrollBar()->maximum(), 1);
    window->DeleteVerse();
    window->DeleteVerse();
    QVERIFY(!window->HasHits());
    // Emptying the window replaces the caption set above with message 79, the same one that a
    // change of language puts there.
    QCOMPARE(window->windowTitle(), UiText(*m_data).Message(79));
    QCOMPARE(window->ScrollBar()->maximum(), 0);
    QVERIFY(window->Pane()->toPlainText().isEmpty());
    QVERIFY(!test::FrameItem(*m_frame, "deleteVerseAction")->isEnabled());
    QVERIFY(!test::FrameButton(*m_frame, "deleteVerseButton")->isEnabled());
    window->DeleteVerse();  // nothing left: nothing happens
  }

  // A UTF-8 version: hits marked on whole characters, marks and all.
  void utf8HitsAreMarkedAsTheyRead() {
    TextEncoder encoder = TextEncoder::Utf8(m_data->codePage);
    BibleOptions options;
    options.names = {"GRK", "Greek"};
    const BuiltModule built = BuildBible(
        SourceLines("1\t1\t1\tἘν ἀρχῇ ἦν ὁ λόγος, καὶ ὁ λόγος ἦν πρὸς τὸν θεόν.\n"
                    "1\t1\t2\tΛΟΓΟΣ and [λόγου]\n",
                    "grk.tsv"),
        m_data->maps.Map(0), options, encoder);
    // The frame refers to the old program data, so it has to go before Load replaces that data.
    // The new file joins the others in the same directory.
    m_frame.reset();
    m_fixture->Dir().Write("grk.dat", built.bytes);
    m_data = m_fixture->Load();
    m_frame = test::MakeSearchFrame(*m_data);
    ResultsWindow* window = Search("GRK", "λόγος λογου");
    // The query has one word with its accent and one without, and it finds accented words as well
    // as capitals. The runs below keep the spelling of the text, not the normalised form.
    QCOMPARE(window->State().hits, std::vector<uint16_t>({0, 1}));
    const RichTextView& pane = *window->Pane();
    QCOMPARE(Runs(pane, Highlighted), QStringList({"λόγος", "λόγος", "ΛΟΓΟΣ", "λόγου"}));
    QCOMPARE(Runs(pane, [](const QTextCharFormat& f) { return f.fontItalic(); }), QStringList({"λόγου"}));
    QVERIFY(pane.toPlainText().contains(QStringLiteral("πρὸς τὸν θεόν.")));
    window->CopyVerse();
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("Ἐν ἀρχῇ ἦν ὁ λόγος, καὶ ὁ λόγος ἦν πρὸς τὸν θεόν.\r\nBook 1 1:1"));
  }

  void copyVerseCopiesTheBareTextAndTheReference() {
    ResultsWindow* window = Search("LOV", "love");
    window->ScrollBar()->setValue(2);
    window->CopyVerse();
    // The brackets are dropped from the copied text too. The reference follows on a line of its
    // own after a carriage return and line feed.
    QCOMPARE(QApplication::clipboard()->text(),
             QString("He that loveth not knoweth not God; for God is love.\r\nBook 1 1:3"));
  }

  void aVerseThatCannotBeReadShowsTheErrorAndTheWindowStaysUsable() {
    ResultsWindow* window = Search("MNY", "hit");
    QStringList errors;
    // Collects the messages instead of showing an error box. The handler keeps a reference to the
    // local list, so it has to be removed before the test returns.
    SetErrorBoxForTests([&errors](const QString& text) { errors << text; });
    // Cut short after the search, so the hits are still in memory and the failure comes when
    // scrolling makes the window read verse texts again.
    std::filesystem::resize_file(m_fixture->Dir().Path() / "many.dat", 400);
    window->ScrollBar()->setValue(60);
    SetErrorBoxForTests({});
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].contains("many.dat"), qPrintable(errors[0]));
    // A failed redraw must not leave the pane with its updates switched off, or it would stay
    // frozen after the error.
    QVERIFY(window->Pane()->updatesEnabled());
  }

  void aLanguageChangeResetsTheCaptionAndRedraws() {
    ResultsWindow* window = Search("LOV", "love");
    window->setWindowTitle("Any word: love");
    // The caption goes back to message 79, but the hits survive: the redrawn page still has its
    // five highlighted words.
    window->ApplyLanguage();
    QCOMPARE(window->windowTitle(), UiText(*m_data).Message(79));
    QCOMPARE(Runs(*window->Pane(), Highlighted).size(), 5);
  }

 private:
  // Looks the slot up by abbreviation, so the tests do not depend on the order in which the
  // versions are loaded. An unknown abbreviation ends the test program.
  int Slot(const QString& abbreviation) const {
    for (size_t i = 0; i < m_data->versions.size(); ++i) {
      if (QString::fromStdString(m_data->versions[i]->Abbreviation()) == abbreviation) return int(i);
    }
    qFatal("no version %s", qPrintable(abbreviation));
  }

  // A results window with the hits of `query` in the whole version, added to
  // the frame, active and drawn.
  ResultsWindow* Search(const QString& abbreviation, const std::string& query, SearchMode mode = SearchMode::kAnyWord) {
    const int slot = Slot(abbreviation);
    auto* window = new ResultsWindow(*m_data, *m_frame, nullptr, slot);
    // In the form of the version's texts, as the Finder normalises.
    const SearchTextForm form = SearchTextForm::Of(*m_data->versions[size_t(slot)], m_data->codePage);
    const std::string input = form.Normalise(query, true);
    // Has to come before RunSearch, which puts its hits into the state of this window. Both get
    // the same normalised input, so what is highlighted agrees with what was found.
    window->ResetForSearch(slot, mode, input, form);
    SearchRequest request;
    request.input = input;
    request.mode = mode;
    // The last verse index is included: the four verses of "LOV" give the range 0 to 3.
    request.range = VerseRange{0, m_data->versions[size_t(slot)]->VerseCount() - 1};
    const SearchOutcome outcome = RunSearch(window->State(), *m_data->versions[size_t(slot)], m_data->codePage, request);
    // The QVERIFY macros return without a value and cannot be used in a function that returns a
    // pointer, so a failure here stops the whole program.
    if (!outcome.counts.found) qFatal("no hits");
    QMdiSubWindow* sub = m_frame->AddChild(window);
    sub->resize(window->sizeHint());
    m_frame->ActivateChild(window);
    // The page is drawn after the window has been resized and exposed, because the page step and
    // the verses shown depend on the size of the pane.
    if (!QTest::qWaitForWindowExposed(window)) qFatal("not exposed");
    window->ShowHits();
    m_frame->Commands().UpdateCommands();
    return window;
  }

  // Declared in the order of dependence: members are destroyed in reverse, so the frame would go
  // before the data even without cleanup.
  std::unique_ptr<test::SearchDataFixture> m_fixture;
  std::unique_ptr<ProgramData> m_data;
  std::unique_ptr<MainWindow> m_frame;
};

}  // namespace vbl::ui

// Creates the application object that widgets need and runs the slots. The moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(vbl::ui::ResultsWindowTest)
#include "resultswindow_test.moc"
