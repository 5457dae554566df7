// The library window on a real frame: opening from the Library menu,
// look-up, history, short articles, "Context of" into text windows, the
// enabling contract, Tab, a damaged book, and the frame's Find in dictionary.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "core/build/dictbuilder.h"
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QToolButton>

#include "support/libraryfixture.h"
#include "ui/app/commandguard.h"
#include "ui/frame/mainwindow.h"
#include "ui/library/findindictionary.h"
#include "ui/library/libraryframelink.h"
#include "ui/library/librarywindow.h"
#include "ui/support/datadirfixture.h"
#include "ui/support/framewidgets.h"
#include "ui/views/mainframelink.h"
#include "ui/views/linkedverses.h"
#include "ui/views/panelinks.h"
#include "ui/views/richtextview.h"
#include "ui/views/textwindow.h"

namespace vbl::ui {
namespace {

// Topics Aaron, Abraham, Abram, Adder (an article of one byte) and Beta (an
// empty line between two lines). Exodus 1:2 is verse 6 of map 0 and verse 7
// of map 1; Genesis 2:1 is verse 3 of map 0.
test::DictionaryFixture Dictionary() {
  // The tests rely on the order of the topics: Aaron is 0, the article a new window shows, Abraham
  // is 1 and Beta, the last, is 4. Apart from Adder and Beta, each article begins with its own
  // topic, so the pane's first words tell which one is shown.
  test::DictionaryFixture fixture;
  fixture.title = "Test dictionary";
  fixture.entries = {
      {"Aaron", "{\\rtf1 Aaron, brother of Moses; see Abraham\\par}"},
      {"Abraham", "{\\rtf1 Abraham\\par See Exo 1:2 here\\par}"},
      {"Abram", "{\\rtf1 Abram: see Abraham\\par}"},
      {"Adder", "x"},
      {"Beta", "{\\rtf1 One\\par\\par Gen 2:1\\par}"},
  };
  return fixture;
}

// Gives -1 when no topic is written exactly like `topic`; unlike LookUp(), findText() heeds case
// by default.
int TopicIndex(const LibraryWindow& window, const QString& topic) { return window.topicBox->findText(topic); }

// Puts the caret on display line `line`, `column` characters in.
void PlaceCaret(RichTextView* pane, int line, int column) {
  pane->GoToLine(line);
  QTextCursor cursor = pane->textCursor();
  // MoveAnchor takes the anchor along, so the caret is placed without selecting anything.
  cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
  pane->setTextCursor(cursor);
}

void SelectWord(QTextEdit* pane, const QString& word) {
  // Searches from the caret onwards and selects the first match, ignoring case and also inside
  // longer words. A failure here ends only this helper, not the test that called it.
  QVERIFY(pane->find(word));
}

}  // namespace

// Each test first writes the books it needs into a new data directory and then calls MakeFrame(),
// which loads that directory and builds the frame on it. The order matters: a book has to be on
// disk when the directory is loaded to get its item in the Library menu.
class LibraryWindowTest final : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each test and also before each row of a data-driven one, so nothing carries over.
  // The two versions become slots 0 and 1; the first counts its verses by map 0, the second by map
  // 1, which is why one reference has two numbers in the tests below.
  void init() {
    m_fixture = std::make_unique<test::DataDirFixture>();
    m_fixture->AddAlphaAndBeta();
  }
  void cleanup() {
    // A test may have set a function that refers to its own local variables. They are gone by now,
    // so the function must go as well. This also runs after a failed test.
    SetErrorBoxForTests({});
    // The frame works on the loaded data, and the data comes from the fixture's directory, so they
    // are taken down in that order.
    m_frame.reset();
    m_data.reset();
    m_fixture.reset();
  }

  void libraryItemOpensTheBookAtItsFirstArticle() {
    MakeFrame();
    LibraryWindow* window = OpenFromMenu();
    QCOMPARE(window->windowTitle(), QStringLiteral("Test dictionary"));
    QCOMPARE(window->LibraryIndex(), 0);
    QCOMPARE(window->topicBox->count(), 5);
    QCOMPARE(window->topicBox->itemText(1), QStringLiteral("Abraham"));
    QCOMPARE(window->topicBox->currentIndex(), 0);
    QVERIFY(window->textView->toPlainText().startsWith(QStringLiteral("Aaron, brother")));
    // The article shown on opening is not a look-up and does not enter the history.
    QCOMPARE(window->historyList->count(), 0);
    QCOMPARE(window->lookUpButton->text(), QStringLiteral("Look up"));
    // The caption ends without a verse until OnPopupAboutToShow() fills it in for the caret's
    // place.
    QCOMPARE(window->contextAction->text(), QStringLiteral("Co&ntext of "));
  }

  void choosingAnOpenBookBringsItForwardAndAfterClosingOpensANewOne() {
    MakeFrame();
    LibraryWindow* window = OpenFromMenu();
    // Takes the activation away from the library window; without that, choosing the book again
    // could not show that it brings the window forward.
    m_frame->OpenVersionWindow(0, 0);
    QTRY_VERIFY(m_frame->ActiveChild() != window);
    test::FrameItems(*m_frame, "libraryAction")[0]->trigger();
    QCOMPARE(m_frame->Children().size(), size_t(2));
    QCOMPARE(m_frame->ActiveChild(), window);

    window->closeAction->trigger();
    // The window does not leave the frame within the trigger itself, so the count has to be waited
    // for.
    QTRY_COMPARE(m_frame->Children().size(), size_t(1));
    test::FrameItems(*m_frame, "libraryAction")[0]->trigger();
    QCOMPARE(m_frame->Children().size(), size_t(2));
    // The text window is older and still open, so this also shows that a new window comes first in
    // Children().
    QVERIFY(dynamic_cast<LibraryWindow*>(m_frame->Children().front()) != nullptr);
  }

  void lookUpTakesTheLongestBeginningOfAtLeastHalfTheText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");  // empty: not found
    // The characters of the text that agree with the beginning of a topic are counted, and at
    // least half of the text must agree. "Abrahams" agrees with Abraham in 7 of 8, which is
    // enough; "Axyzw" agrees with Aaron in 1 of 5 and would need 3. "Ab" fits Abraham and Abram
    // equally well, and the earlier topic wins.
    QTest::newRow("7 of 8 characters") << "Abrahams" << "Abraham";
    QTest::newRow("case ignored") << "abraham" << "Abraham";
    QTest::newRow("first of equals") << "Ab" << "Abraham";
    QTest::newRow("whole topic") << "Abram" << "Abram";
    QTest::newRow("1 of 5 characters") << "Axyzw" << "";
    QTest::newRow("no topic begins so") << "Zebra" << "";
    // The blank is compared like any other character, and since no topic begins with one, not even
    // the first character agrees.
    QTest::newRow("leading blank kept") << " Aaron" << "";
  }
  void lookUpTakesTheLongestBeginningOfAtLeastHalfTheText() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    MakeFrame();
    LibraryWindow* window = OpenFromMenu();
    window->LookUp(text);
    if (shown.isEmpty()) {
      QCOMPARE(window->StatusText(), QStringLiteral("No topic matches '") + text + QLatin1Char('\''));
      // A look-up that finds nothing changes only the status: the pane keeps the article shown on
      // opening, and the history stays empty.
      QVERIFY(window->textView->toPlainText().startsWith(QStringLiteral("Aaron")));
      QCOMPARE(window->historyList->count(), 0);
    } else {
      QCOMPARE(window->topicBox->currentText(), shown);
      QVERIFY(window->textView->toPlainText().startsWith(shown));
      QCOMPARE(window->historyList->count(), 1);
      QCOMPARE(window->historyList->item(0)->text(), shown);
      // A look-up that succeeds leaves no message in the status.
      QCOMPARE(window->StatusText(), QString());
    }
  }

  void historyKeepsEachTopicOnceAndItsItemsShowTheirArticle() {
    MakeFrame();
    LibraryWindow* window = OpenFromMenu();
    window->LookUp(QStringLiteral("Abraham"));
    window->LookUp(QStringLiteral("Beta"));
    // Finds Abraham again despite the small letter. The topic is already in the history, so the
    // count stays at 2, and it also keeps its place at row 0 and does not move behind Beta.
    window->LookUp(QStringLiteral("abraham"));
    QCOMPARE(window->historyList->count(), 2);
    // HistoryTopic() turns a row of the history into an index of the topic list; the two
    // numberings differ, as row 1 here is topic 4.
    QCOMPARE(window->HistoryTopic(0), TopicIndex(*window, "Abraham"));
    QCOMPARE(window->HistoryTopic(1), TopicIndex(*window, "Beta"));

    // Called with the row, as a click on the list would. Showing an article from the history adds
    // nothing to it.
    window->OnHistoryClicked(1);
    QCOMPARE(window->topicBox->currentText(), QStringLiteral("Beta"));
    QVERIFY(window->textView->toPlainText().startsWith(QStringLiteral("One")));
    QCOMPARE(window->historyList->count(), 2);
    QCOMPARE(window->historyList->currentRow(), 1);
  }

  void historyItemsFollowTheKeys() {
    MakeFrame();
    LibraryWindow* window = OpenFromMenu();
    window->LookUp(QStringLiteral("Abraham"));
    window->LookUp(QStringLiteral("Beta"));
    window->historyList->setFocus();
    // Beta, looked up last, stands in row 1. One step up leads to Abraham in row 0, and moving the
    // row alone shows the article, without a click or Enter.
    QTest::keyClick(window->historyList, Qt::Key_Up);
    QCOMPARE(window->topicBox->currentText(), QStringLiteral("Abraham"));
    QVERIFY(window->textView->toPlainText().startsWith(QStringLiteral("Abraham")));
    QCOMPARE(window->historyList->count(), 2);
  }

  void libraryItemsOpenByTheKindOfTheirBook() {
    test::CommentaryFixture commentary;
    commentary.title = "A commentary";
    commentary.notes.assign(9, "note");
    m_fixture->Dir().Write("comm.dat", test::CommentaryBytes(commentary));
    MakeFrame();
    QCOMPARE(test::FrameItems(*m_frame, "libraryAction").size(), size_t(2));  // "A commentary", "Test dictionary"
    test::FrameItems(*m_frame, "libraryAction")[0]->trigger();
    QVERIFY(m_frame->Children().empty());  // no opener for commentaries here

    std::vector<int> asked;
    // An opener is registered for one kind of book and gets the frame and the book's index in the
    // library, here 0 for the commentary. This one only notes the index and returns false, having
    // opened no window.
    m_frame->SetLibraryOpener("comment", [&asked](MainWindow&, int j) {
      asked.push_back(j);
      return false;
    });
    test::FrameItems(*m_frame, "libraryAction")[0]->trigger();
    QCOMPARE(asked, std::vector<int>({0}));
    test::FrameItems(*m_frame, "libraryAction")[1]->trigger();
    // Unchanged, so the dictionary's item did not go through the commentary opener but opened its
    // own window.
    QCOMPARE(asked, std::vector<int>({0}));
    QCOMPARE(m_frame->Children().size(), size_t(1));
    QCOMPARE(dynamic_cast<LibraryWindow*>(m_frame->Children()[0])->LibraryIndex(), 1);
  }

  void lookUpButtonLooksUpTypedTextOrShowsTheChosenTopic() {
    MakeFrame();
    LibraryWindow* window = OpenFromMenu();
    // Changes only the text of the box and chooses no topic. The button then looks the text up by
    // the same rule as LookUp(): all 5 characters of "abrah" begin Abraham.
    window->topicBox->setEditText(QStringLiteral("abrah"));
    QTest::mouseClick(window->lookUpButton, Qt::LeftButton);
    QCOMPARE(window->topicBox->currentText(), QStringLiteral("Abraham"));
    QVERIFY(window->textView->toPlainText().startsWith(QStringLiteral("Abraham")));

    // Here a topic is chosen and nothing typed. Both ways count as look-ups, so the history has
    // two entries in the end.
    window->topicBox->setCurrentIndex(TopicIndex(*window, "Beta"));
    QTest::mouseClick(window->lookUpButton, Qt::LeftButton);
    QVERIFY(window->textView->toPlainText().startsWith(QStringLiteral("One")));
    QCOMPARE(window->historyList->count(), 2);

    // Enter in the combo box is the Look up button; the text never becomes
    // a topic.
    window->topicBox->setEditText(QStringLiteral("Abram"));
    QTest::keyClick(window->topicBox->lineEdit(), Qt::Key_Return);
    QVERIFY(window->textView->toPlainText().startsWith(QStringLiteral("Abram:")));
    QCOMPARE(window->topicBox->count(), 5);
  }

  // A lexicon in UTF-8, as `vbl build dict --utf8` writes it (its articles
  // with \uN characters): topics, articles and look-ups read as written.
  void aUtf8LexiconShowsItsScripts() {
    // Each source line is topic, tab, article. The doubled backslash puts the two characters \n
    // into the source, which stand for a line break within the article; the real line break ends
    // the entry.
    LibraryWindow* window = OpenUtf8Lexicon(
        "G3056\tλόγος, ου, ὁ: word\\nἐν ἀρχῇ ἦν ὁ λόγος\nH7225\tרֵאשִׁית: beginning\n", "A Greek and Hebrew lexicon");
    QVERIFY(window != nullptr);
    QCOMPARE(window->windowTitle(), QStringLiteral("A Greek and Hebrew lexicon"));
    QCOMPARE(window->topicBox->itemText(0), QStringLiteral("G3056"));
    // The built article has its topic on a line of its own at the top, followed by the two lines
    // of the source, and the last paragraph is ended as well, hence the line break at the end.
    QCOMPARE(window->textView->toPlainText(), QStringLiteral("G3056\nλόγος, ου, ὁ: word\nἐν ἀρχῇ ἦν ὁ λόγος\n"));
    window->LookUp(QStringLiteral("h7225"));
    QCOMPARE(window->topicBox->currentIndex(), 1);
    QVERIFY(window->textView->toPlainText().contains(QStringLiteral("רֵאשִׁית: beginning")));
  }

  // An article's paragraphs run in the direction of their first letters: the
  // Hebrew one from the right edge, the English one from the left.
  void articleParagraphsRunInTheDirectionOfTheirScript() {
    LibraryWindow* window = OpenUtf8Lexicon("H7225\tרֵאשִׁית ראש\\nthe beginning\n", "A Hebrew lexicon");
    QVERIFY(window != nullptr);
    RichTextView* pane = window->textView;
    // Horizontal place of the caret before the first letter of the first paragraph that begins
    // with `text`, or -1 if there is none. In a paragraph that runs from right to left that place
    // is near the right edge.
    const auto startX = [pane](const QString& text) {
      for (QTextBlock b = pane->document()->begin(); b.isValid(); b = b.next()) {
        if (b.text().startsWith(text)) return pane->cursorRect(QTextCursor(b)).x();
      }
      return -1;
    };
    const int middle = pane->viewport()->width() / 2;
    QVERIFY2(startX(QStringLiteral("רֵאשִׁית")) > middle, qPrintable(QString::number(startX(QStringLiteral("רֵאשִׁית")))));
    // Needed because -1 for a missing paragraph would pass the comparison with the middle below.
    // The Hebrew check has no need of it, as -1 is never greater than the middle.
    QVERIFY(startX(QStringLiteral("the beginning")) >= 0);
    QVERIFY(startX(QStringLiteral("the beginning")) < middle);
  }

  // Links in a UTF-8 book are read by characters: a letter the code page
  // lacks is a letter still, so it neither ends a word nor stands beside a
  // chapter number; a "See" topic in capitals of any script names its topic.
  void linksOfAUtf8BookReadWholeCharacters() {
    // The second article sets the cases side by side: topics after "See" in accented and Greek
    // capitals, a reference after a Greek word, the same reference with a Greek letter touching it
    // in front or behind, and a book name without numbers.
    LibraryWindow* window =
        OpenUtf8Lexicon("ÉLAM\tSon of Shem\nΛόγος\tSee ÉLAM; Ἰωάννης Gen 2:1, ζGen 2:1, Gen 2:1ζ, Gen, See ΛΌΓΟΣ\n",
                        "A lexicon");
    QVERIFY(window != nullptr);
    // Typed without the accent that the topic has. If the two forms of the second letter were
    // taken as different, only 1 of 5 characters would agree and nothing would be found.
    window->LookUp(QStringLiteral("ΛΟΓΟΣ"));
    QCOMPARE(window->topicBox->currentText(), QStringLiteral("Λόγος"));
    const QString text = window->textView->toPlainText();
    QStringList linked;
    // Positions and lengths of links count characters of the plain text, so they can be used on it
    // directly.
    for (const PaneLinks::Link& link : window->links->Links()) linked << text.mid(link.position, link.length);
    // Of the three places with "Gen 2:1" only the free-standing one is a link; a letter directly
    // before or after it rules out the other two. "ΛΌΓΟΣ" is linked although the topic is written
    // "Λόγος".
    QCOMPARE(linked, (QStringList{QStringLiteral("ÉLAM"), QStringLiteral("Gen 2:1"), QStringLiteral("ΛΌΓΟΣ")}));
  }

  void articleShorterThanTwoBytesKeepsPaneAndStatus() {
    MakeFrame();
    LibraryWindow* window = OpenFromMenu();
    // Fails on purpose to put a message into the status. With an empty status the check below
    // could not tell a kept text from a cleared one.
    window->LookUp(QStringLiteral("Axyzw"));
    const QString status = window->StatusText();
    // Adder's article is the single byte "x", so the call returns with the pane and the status as
    // they were.
    window->ShowArticle(TopicIndex(*window, "Adder"));
    QVERIFY(window->textView->toPlainText().startsWith(QStringLiteral("Aaron")));
    QCOMPARE(window->StatusText(), status);
    // A topic beyond the articles shows the last one.
    window->ShowArticle(99);
    // The last topic is number 4, so 99 is brought down to it, and Beta's article begins with
    // "One".
    QVERIFY(window->textView->toPlainText().startsWith(QStringLiteral("One")));
  }

  void contextOfMovesTheMostRecentlyActiveTextWindowWhateverItsVersion() {
    MakeFrame();
    LibraryWindow* window = OpenFromMenu();
    window->LookUp(QStringLiteral("Abraham"));
    PlaceCaret(window->textView, 1, 5);  // "See E|xo 1:2"
    // Exodus 1:2 counted by map 0. The caret stands inside the book name, so the reference is
    // found by reading to both sides of it.
    QCOMPARE(window->CaretVerse(), 6);
    window->ShowContext();  // no text window: nothing happens

    // Two windows of one version: the one activated later moves.
    auto* older = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(0, 0));
    auto* newer = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(0, 0));
    // Both windows are activated in turn, with a wait for each, so that `newer` is certain to be
    // the text window last active before the library window takes over.
    for (TextWindow* text : {older, newer}) {
      m_frame->ActivateChild(text);
      QTRY_COMPARE(m_frame->ActiveChild(), text);
    }
    m_frame->ActivateChild(window);
    QTRY_COMPARE(m_frame->ActiveChild(), window);
    window->ShowContext();
    QCOMPARE(newer->Position(), 6);
    // Showing the same version is not enough to be moved along; `older` stays at its first verse.
    QCOMPARE(older->Position(), 0);
    QCOMPARE(m_frame->ActiveChild(), window);  // not activated

    // A window of another version that was active since moves instead.
    auto* beta = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(1, 0));
    m_frame->ActivateChild(window);
    QTRY_COMPARE(m_frame->ActiveChild(), window);
    window->ShowContext();
    // The caret's verse is 6 in map 0, but this window counts by map 1. The number is converted on
    // the way: 6 would be the wrong verse here.
    QCOMPARE(beta->Position(), 7);  // Exodus 1:2 in map 1
    QCOMPARE(older->Position(), 0);

    // Called directly, as opening the popup itself would hold up the test. The caption already
    // ends in a blank and another comes before the verse, hence the two blanks in the text
    // expected below.
    window->OnPopupAboutToShow();
    QCOMPARE(window->contextAction->text(), QStringLiteral("Co&ntext of  Exodus 1:2"));
  }

  void contextOfTakesSynchronisedPartnersAlong() {
    MakeFrame();
    LibraryWindow* window = OpenFromMenu();
    auto* beta = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(1, 0));
    auto* alpha = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(0, 0));
    // The order of the list decides which window leads: alpha is activated last and so is the one
    // the context goes to. Both are switched to synchronised, so beta has to follow.
    for (TextWindow* text : {beta, alpha}) {
      m_frame->ActivateChild(text);
      QTRY_COMPARE(m_frame->ActiveChild(), text);
      text->ToggleSynchronized();
    }
    m_frame->ActivateChild(window);
    QTRY_COMPARE(m_frame->ActiveChild(), window);
    window->LookUp(QStringLiteral("Abraham"));
    PlaceCaret(window->textView, 1, 5);
    window->ShowVerseContext(window->CaretVerse());
    // Beta was not the target, yet it follows alpha to the same verse, which is number 7 in its
    // own map and 6 in alpha's.
    QCOMPARE(beta->Position(), 7);
    QCOMPARE(alpha->Position(), 6);
  }

  void referencesAndSeeTopicsAreLinksThatAClickFollows() {
    test::DictionaryFixture dictionary;
    dictionary.title = "Linked";
    dictionary.entries = {
        {"ABRAHAM", "{\\rtf1 Son of Terah Gen 2:1; Exo 1:2-3\\par See SARAH\\par}"},
        {"SARAH", "{\\rtf1 Wife of Abraham, not Gen 99:1\\par}"},
    };
    m_fixture->Dir().Write("dict.dat", test::DictionaryBytes(dictionary));
    // Called with false because MakeFrame() would otherwise write the standard dictionary over the
    // dict.dat just made here.
    MakeFrame(false);
    LibraryWindow* window = OpenFromMenu();
    QVERIFY(window);
    auto* beta = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(1, 0));
    auto* alpha = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(0, 0));
    m_frame->ActivateChild(window);
    QTRY_COMPARE(m_frame->ActiveChild(), window);

    // A reference to the window's own list, which is filled anew with each article. After the
    // click on the topic link below it describes Sarah's article, so the old links can no longer
    // be read from it.
    const std::vector<PaneLinks::Link>& links = window->links->Links();
    QCOMPARE(links.size(), size_t(3));
    const QString text = window->textView->toPlainText();
    QCOMPARE(text.mid(links[0].position, links[0].length), QStringLiteral("Gen 2:1"));
    QCOMPARE(text.mid(links[1].position, links[1].length), QStringLiteral("Exo 1:2-3"));
    QCOMPARE(text.mid(links[2].position, links[2].length), QStringLiteral("SARAH"));
    // Linked text is underlined in the link colour, the document untouched.
    QCOMPARE(window->textView->extraSelections().size(), 3);
    QVERIFY(window->textView->extraSelections()[0].format.fontUnderline());
    QTextDocument* doc = window->textView->document();
    // Extra selections are painted over the text and are not part of it. No piece of the document
    // may therefore carry the underline in its own format.
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
      for (auto it = block.begin(); !it.atEnd(); ++it) QVERIFY(!it.fragment().charFormat().fontUnderline());
    }

    // A click on a reference moves the text window Context of moves.
    const auto clickOn = [&](const PaneLinks::Link& link) {
      // One character into the link, so that the click falls inside it and not on its edge.
      QTextCursor cursor(window->textView->document());
      cursor.setPosition(link.position + 1);
      const QPoint at = window->textView->cursorRect(cursor).center();
      QTest::mouseClick(window->textView->viewport(), Qt::LeftButton, {}, at);
    };
    clickOn(links[1]);
    window->ShowVerseContext(links[1].firstVerse);
    // The sum spares the test from knowing which window moves: the other stays at 0, so the sum is
    // 6 if it is alpha and 7 if it is beta.
    const int movedTo = beta->Position() + alpha->Position();
    QVERIFY(movedTo > 0);
    beta->JumpTo(0);
    alpha->JumpTo(0);
    // Both windows are back at 0 and this time only the click acts, so an equal sum shows that the
    // click does what ShowVerseContext() did.
    clickOn(links[1]);
    QCOMPARE(beta->Position() + alpha->Position(), movedTo);
    QCOMPARE(m_frame->ActiveChild(), window);  // not activated

    // The hovered reference's verses in the most recently active text window's version.
    QCOMPARE(LinkedVersesText(*m_data, *m_frame, links[0].firstVerse, links[0].lastVerse),
             QStringLiteral("Genesis 2:1 ALP 3"));

    // A topic link shows the topic in the same window and adds it to the history.
    clickOn(links[2]);
    QCOMPARE(window->topicBox->currentText(), QStringLiteral("SARAH"));
    QVERIFY(window->historyList->count() > 0);
    QCOMPARE(window->historyList->item(window->historyList->count() - 1)->text(), QStringLiteral("SARAH"));
    QVERIFY(window->links->Links().empty());  // "Gen 99:1" is no reference
  }

  // A long article is laid out lazily, and its links are selections as
  // they come into view: a link far down it follows when scrolled to.
  void aLinkFarDownALongArticleShowsAndFollowsWhenScrolledTo() {
    test::DictionaryFixture dictionary;
    dictionary.title = "Long";
    std::string article = "{\\rtf1 Gen 2:1\\par ";
    // 300 paragraphs between the first link and the last two, far more than the pane can show, so
    // the later links start out of view.
    for (int i = 0; i < 300; ++i) article += "Filler of a long article, paragraph " + std::to_string(i) + "\\par ";
    dictionary.entries = {
        {"LONG", article + "Last: Exo 1:2-3\\par See SHORT\\par}"},
        {"SHORT", "{\\rtf1 Gen 2:1\\par}"},
    };
    m_fixture->Dir().Write("dict.dat", test::DictionaryBytes(dictionary));
    MakeFrame(false);
    LibraryWindow* window = OpenFromMenu();
    QVERIFY(window);
    auto* beta = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(1, 0));
    auto* alpha = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(0, 0));
    m_frame->ActivateChild(window);
    QTRY_COMPARE(m_frame->ActiveChild(), window);

    window->ShowArticle(TopicIndex(*window, QStringLiteral("LONG")));
    QTextDocument* doc = window->textView->document();
    // A block has no lines until it is laid out. This makes sure the article is long enough for
    // the test to mean something.
    QCOMPARE(doc->lastBlock().previous().layout()->lineCount(), 0);  // not laid out yet
    // A copy, unlike the list in the window, so these positions stay readable after the last click
    // has replaced the article.
    const std::vector<PaneLinks::Link> links = window->links->Links();
    QCOMPARE(links.size(), size_t(3));
    // The starts of the links that are drawn at the moment, to be compared with the positions of
    // all the links found.
    const auto selected = [&] {
      std::vector<int> starts;
      for (const QTextEdit::ExtraSelection& s : window->textView->extraSelections()) starts.push_back(s.cursor.selectionStart());
      return starts;
    };
    QCOMPARE(selected(), std::vector<int>{links[0].position});  // only the link in view

    const auto clickOn = [&](const PaneLinks::Link& link) {
      QTextCursor cursor(doc);
      cursor.setPosition(link.position + 1);
      // Setting the caret and scrolling to it also has the text laid out that far; only then does
      // cursorRect() give a place that can be clicked.
      window->textView->setTextCursor(cursor);
      window->textView->ensureCursorVisible();
      const QPoint at = window->textView->cursorRect(cursor).center();
      // The click would miss the link if the scrolling had not brought it into view. A failure
      // leaves only this lambda.
      QVERIFY(window->textView->viewport()->rect().contains(at));
      QTest::mouseClick(window->textView->viewport(), Qt::LeftButton, {}, at);
    };
    clickOn(links[1]);
    // The selections follow the scrolling both ways: the link at the top of the article, drawn
    // before, has been dropped.
    QCOMPARE(selected().front(), links[1].position);  // the first one out of view
    QVERIFY(beta->Position() + alpha->Position() > 0);
    clickOn(links[2]);
    QCOMPARE(window->topicBox->currentText(), QStringLiteral("SHORT"));

    // Found anew without the topics, the "See" link is no link.
    window->ShowArticle(TopicIndex(*window, QStringLiteral("LONG")));
    window->links->Refresh();
    QCOMPARE(window->links->Links().size(), size_t(2));
    // Goes to the end of the article by the scroll bar alone, without moving the caret, so the
    // scrolling by itself must renew the selections.
    window->textView->verticalScrollBar()->setValue(window->textView->verticalScrollBar()->maximum());
    QCOMPARE(selected(), std::vector<int>{window->links->Links()[1].position});
  }

  // The links of a read-only pane that come into view as it grows become
  // selections.
  void linksComingIntoViewAsThePaneGrowsShowAsLinks() {
    test::DictionaryFixture dictionary;
    std::string article = "{\\rtf1 ";
    for (int i = 0; i < 100; ++i) article += "Paragraph " + std::to_string(i) + " names Gen 2:1\\par ";
    dictionary.entries = {{"MANY", article + "}"}};
    m_fixture->Dir().Write("dict.dat", test::DictionaryBytes(dictionary));
    MakeFrame(false);
    LibraryWindow* window = OpenFromMenu();
    QVERIFY(window);
    // All the links of the article are found at once; only the drawing is limited to those in
    // view.
    QCOMPARE(window->links->Links().size(), size_t(100));
    QWidget* sub = window->parentWidget();
    // The parent is the frame's subwindow around the library window, and it sets the size. The new
    // height reaches the pane later, so the next line waits for it.
    sub->resize(sub->width(), 200);
    QTRY_COMPARE(window->textView->viewport()->height() < 150, true);
    const qsizetype few = window->textView->extraSelections().size();
    QVERIFY(few > 0);
    sub->resize(sub->width(), 600);
    // 400 more pixels of height show many more paragraphs, each with a link. Nothing is scrolled
    // here, so the change of size alone has to add the selections.
    QTRY_VERIFY(window->textView->extraSelections().size() > few + 5);
    // Still fewer than all: growing must add the links in view, not draw the whole article's.
    QVERIFY(window->textView->extraSelections().size() < 100);
  }

  // Every link in view is drawn as soon as an article shows, down to the
  // bottom of the pane, without scrolling: on a first showing, on an
  // article shown in a window already open, and on one chosen from the
  // history.
  void everyLinkInViewIsDrawnWithoutScrolling() {
    test::DictionaryFixture dictionary;
    const auto article = [](const std::string& name) {
      std::string text = "{\\rtf1 ";
      for (int i = 0; i < 60; ++i) text += name + " paragraph " + std::to_string(i) + " names Gen 2:1\\par ";
      return text + "}";
    };
    dictionary.entries = {{"FIRST", article("First")}, {"SECOND", article("Second")}};
    m_fixture->Dir().Write("dict.dat", test::DictionaryBytes(dictionary));
    MakeFrame(false);
    LibraryWindow* window = OpenFromMenu();
    QVERIFY(window);
    window->parentWidget()->resize(500, 600);
    // Collects the links whose place lies inside the viewport and requires each of them among the
    // drawn selections. Links drawn outside the view are allowed.
    const auto drawnInView = [window](const char* when) {
      QTextEdit* pane = window->textView;
      const QRect view = pane->viewport()->rect();
      std::vector<int> inView;
      for (const PaneLinks::Link& link : window->links->Links()) {
        QTextCursor cursor(pane->document());
        cursor.setPosition(link.position);
        if (view.contains(pane->cursorRect(cursor).center())) inView.push_back(link.position);
      }
      std::vector<int> drawn;
      for (const QTextEdit::ExtraSelection& s : pane->extraSelections()) drawn.push_back(s.cursor.selectionStart());
      // Keeps the loop below from passing with hardly anything to check, as it would in a pane too
      // small or not yet laid out.
      QVERIFY2(inView.size() > 10, when);
      for (int position : inView) {
        QVERIFY2(std::find(drawn.begin(), drawn.end(), position) != drawn.end(),
                 qPrintable(QStringLiteral("%1: the link at %2 is not drawn").arg(when).arg(position)));
      }
    };
    // The size set above arrives with a later event; only a pane this tall shows more than the ten
    // links the check asks for.
    QTRY_VERIFY(window->textView->viewport()->height() > 400);
    window->ShowArticle(TopicIndex(*window, QStringLiteral("FIRST")));
    // Lets the events already waiting run and no more, so that a drawing that needed a scroll or a
    // further delay would be noticed.
    QTest::qWait(0);
    drawnInView("first article");
    window->ShowArticle(TopicIndex(*window, QStringLiteral("SECOND")));
    QTest::qWait(0);
    drawnInView("second article");
    window->historyList->setCurrentRow(0);
    QTest::qWait(0);
    drawnInView("from the history");
    // Wider and taller, more of the article comes into view at once.
    window->parentWidget()->resize(800, 650);
    QTest::qWait(0);
    drawnInView("wider");
  }

  void caretVerseReadsAcrossLinesAndIsZeroOnAnEmptyLine() {
    MakeFrame();
    LibraryWindow* window = OpenFromMenu();
    window->LookUp(QStringLiteral("Beta"));
    // Beta's article has three lines: "One", an empty one and "Gen 2:1". With the caret on the
    // empty line nothing is read from its neighbours, and 0 stands for no verse.
    PlaceCaret(window->textView, 1, 0);
    QCOMPARE(window->CaretVerse(), 0);
    PlaceCaret(window->textView, 2, 5);  // "Gen 2|:1" after an empty line
    QCOMPARE(window->CaretVerse(), 3);
  }

  void activationEnablesTheLibraryItemsAndClosingDisablesThem() {
    MakeFrame();
    LibraryWindow* window = OpenFromMenu();
    QTRY_COMPARE(m_frame->ActiveChild(), window);
    // Two items of the frame's menus and three of the window's own popup; both sets must be usable
    // once the library window is active.
    for (QAction* on : {test::FrameItem(*m_frame, "copySelectionAction"), test::FrameItem(*m_frame, "copierAction"), window->lookUpAction, window->copySelectionAction, window->copierAction}) {
      QVERIFY2(on->isEnabled(), qPrintable(on->text()));
    }
    for (int i : {0, 13, 17}) QVERIFY(test::ToolbarButton(*m_frame, i)->isEnabled());
    // A library window does not enable everything a text window would: this button and the copying
    // of verses stay off while it is the active one.
    QVERIFY(!test::ToolbarButton(*m_frame, 1)->isEnabled());
    QVERIFY(!test::FrameItem(*m_frame, "copyVerseAction")->isEnabled());

    window->closeAction->trigger();
    QTRY_VERIFY(m_frame->Children().empty());
    QVERIFY(!test::FrameItem(*m_frame, "copySelectionAction")->isEnabled());
    QVERIFY(!test::FrameItem(*m_frame, "copierAction")->isEnabled());
    // The same three buttons that were on above, so closing the last window has to take back what
    // its activation enabled.
    for (int i : {0, 13, 17}) QVERIFY(!test::ToolbarButton(*m_frame, i)->isEnabled());
  }

  void showContextButtonServesTheActiveLibraryWindow() {
    MakeFrame();
    LibraryWindow* window = OpenFromMenu();
    auto* beta = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(1, 0));
    m_frame->ActivateChild(window);
    QTRY_COMPARE(m_frame->ActiveChild(), window);
    // The look-up and the caret come after the activation, so the button in the frame has to read
    // the caret's place at the time of the click.
    window->LookUp(QStringLiteral("Abraham"));
    PlaceCaret(window->textView, 1, 5);
    QTest::mouseClick(test::FrameButton(*m_frame, "showContextButton"), Qt::LeftButton);
    QCOMPARE(beta->Position(), 7);
  }

  void tabInThePaneMovesToTheNextOrPreviousWindow() {
    MakeFrame();
    LibraryWindow* window = OpenFromMenu();
    QWidget* alpha = m_frame->OpenVersionWindow(0, 0);
    QWidget* beta = m_frame->OpenVersionWindow(1, 0);
    m_frame->ActivateChild(window);
    QTRY_COMPARE(m_frame->ActiveChild(), window);
    // The windows follow each other in the order they were opened: library, alpha, beta. Tab
    // therefore goes to alpha.
    QTest::keyClick(window->textView, Qt::Key_Tab);
    QTRY_COMPARE(m_frame->ActiveChild(), alpha);
    m_frame->ActivateChild(window);
    QTRY_COMPARE(m_frame->ActiveChild(), window);
    // Qt reports Shift+Tab as Backtab. Going back from the first window wraps round to the last
    // one, beta.
    QTest::keyClick(window->textView, Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_COMPARE(m_frame->ActiveChild(), beta);
  }

  void damagedBookIsReportedByNameAndLeavesNoWindow() {
    std::string bytes = test::DictionaryBytes(Dictionary());
    // Enough of the beginning is left for the book to be listed with an item in the Library menu;
    // the damage shows only when the book is opened. The frame is then made with false so that the
    // cut file is not replaced by a whole one.
    m_fixture->Dir().Write("dict.dat", bytes.substr(0, 370));  // sections past the end
    MakeFrame(false);
    QStringList errors;
    // Takes the place of the error box, which would otherwise wait for someone to close it.
    // cleanup() sets it back.
    SetErrorBoxForTests([&](const QString& text) { errors << text; });
    test::FrameItems(*m_frame, "libraryAction")[0]->trigger();
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].contains(QStringLiteral("dict.dat: ")), qPrintable(errors[0]));
    QTRY_VERIFY(m_frame->Children().empty());
  }

  void findInDictionaryNeedsAWindowASelectionAndADictionary() {
    MakeFrame();
    m_frame->setWindowTitle(QStringLiteral("Frame"));
    QStringList notices;
    // Records caption and text in one string, as the caption also matters: it tells whether the
    // frame or a window is speaking.
    const NoticeBox notice = [&](const QString& caption, const QString& text) { notices << caption + "|" + text; };
    const QString needsSelection = QStringLiteral(
        "Find in dictionary looks up the text selected in a window.\n\nSelect a word in a window first.");

    // The result is the number of dictionary windows that were asked. The three refusals come in a
    // fixed order: no window, a window without a selection, and a selection without an open
    // dictionary.
    QCOMPARE(FindInDictionary(*m_frame, notice), 0);
    QCOMPARE(notices.takeFirst(), "Frame|" + needsSelection);

    auto* alpha = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(0, 0));
    QTRY_COMPARE(m_frame->ActiveChild(), alpha);
    QCOMPARE(FindInDictionary(*m_frame, notice), 0);
    // takeFirst() empties the list again, so each call must give exactly one notice; a second one
    // would turn up in a later comparison or in the last check.
    QCOMPARE(notices.takeFirst(), alpha->windowTitle() + "|" + needsSelection);

    SelectWord(alpha->Pane(), QStringLiteral("ALP"));
    QCOMPARE(FindInDictionary(*m_frame, notice), 0);
    QCOMPARE(notices.takeFirst(), QStringLiteral("Frame|No dictionary window is open."));
    QVERIFY(notices.isEmpty());
  }

  void findInDictionaryLooksUpInEveryDictionaryIncludingTheActiveOne() {
    test::DictionaryFixture second = Dictionary();
    second.abbreviation = "Two";
    second.title = "Zweites Lexikon";
    m_fixture->Dir().Write("second.dat", test::DictionaryBytes(second));
    MakeFrame();
    test::FrameItems(*m_frame, "libraryAction")[0]->trigger();
    test::FrameItems(*m_frame, "libraryAction")[1]->trigger();
    // Which of the two books stands first does not matter: they have the same topics and articles
    // and differ only in abbreviation and title.
    auto* first = dynamic_cast<LibraryWindow*>(m_frame->Children()[0]);
    auto* other = dynamic_cast<LibraryWindow*>(m_frame->Children()[1]);
    QVERIFY(first && other);
    m_frame->ActivateChild(first);
    QTRY_COMPARE(m_frame->ActiveChild(), first);
    // The word stands at the end of Aaron's article, which both windows show after opening.
    SelectWord(first->textView, QStringLiteral("Abraham"));
    QStringList notices;
    // Two windows were asked, so the one holding the selection is included and not left out as the
    // source.
    QCOMPARE(FindInDictionary(*m_frame, [&](const QString&, const QString& text) { notices << text; }), 2);
    QVERIFY(notices.isEmpty());
    for (LibraryWindow* window : {first, other}) QCOMPARE(window->topicBox->currentText(), QStringLiteral("Abraham"));

    // The popup's item runs the frame's command.
    first->LookUp(QStringLiteral("Beta"));
    // "One" is text from Beta's article but the beginning of no topic, so the look-up fails. The
    // message in the other window shows that the popup's item reaches every dictionary, not only
    // its own.
    SelectWord(first->textView, QStringLiteral("One"));
    first->lookUpAction->trigger();
    QCOMPARE(other->StatusText(), QStringLiteral("No topic matches 'One'"));
  }

  void aStrongsLexiconAnswersTheWordStudyAndOffersEveryOccurrence() {
    LibraryWindow* window = OpenUtf8Lexicon(
        "G0025\tἀγαπάω\\nTransliteration: agapáō\\nMeaning: to love (in a social or moral sense)\n"
        "G0026\tἀγάπη\\nTransliteration: agápē\\nMeaning: love, i.e. affection or benevolence; a love-feast\n",
        "Strong's Greek Dictionary");
    QVERIFY(window != nullptr);
    MainWindow::WordStudy& study = m_frame->WordStudyHandlers();
    // Letter case does not matter for the number. Further down, "G26" finds the topic "G0026", so
    // the leading zeros do not matter either.
    const QString summary = study.lexiconSummary(QStringLiteral("g0026"));
    QVERIFY2(summary.contains(QStringLiteral("ἀγάπη")) && summary.contains(QStringLiteral("agápē")) &&
                 summary.contains(QStringLiteral("love, i.e. affection or benevolence")),
             qPrintable(summary));
    QVERIFY(!summary.contains(QStringLiteral("love-feast")));  // the first sense only
    // Only the Greek lexicon is open, so a Hebrew number finds nothing, and neither does a Greek
    // number without a topic. An empty text is the answer in both cases.
    QVERIFY(study.lexiconSummary(QStringLiteral("H430")).isEmpty());
    QVERIFY(study.lexiconSummary(QStringLiteral("G9999")).isEmpty());

    QVERIFY(study.openLexiconEntry(QStringLiteral("G26")));
    QCOMPARE(window->topicBox->currentText(), QStringLiteral("G0026"));
    QVERIFY(window->textView->toPlainText().contains(QStringLiteral("agápē")));
    QVERIFY(!study.openLexiconEntry(QStringLiteral("H430")));

    std::vector<std::pair<QString, int>> asked;
    // `study` refers to the frame's own handlers, so the item of the popup calls this function,
    // which only records what it is asked for.
    study.findAllOccurrences = [&asked](const QString& number, int slot) { asked.emplace_back(number, slot); };
    window->OnPopupAboutToShow();
    QVERIFY(window->findOccurrencesAction->isVisible());
    QVERIFY(window->findOccurrencesAction->text().contains(QStringLiteral("G26")));
    window->findOccurrencesAction->trigger();
    // The number is passed on without its leading zeros, as the caption shows it, together with
    // version slot 0.
    QCOMPARE(asked, (std::vector<std::pair<QString, int>>{{QStringLiteral("G26"), 0}}));
  }

  void languageSwitchReCaptionsTheButtonAndPopup() {
    MakeFrame();
    LibraryWindow* window = OpenFromMenu();
    // Calls the loader set in MakeFrame() with language 1. The window was opened before, so its
    // captions must change in place.
    test::FrameItems(*m_frame, "languageAction")[1]->trigger();
    QCOMPARE(window->lookUpButton->text(), QStringLiteral("ES Look up"));
    QCOMPARE(window->closeAction->text(), QStringLiteral("ES Close &window"));
  }

 private:
  // Writes the standard dictionary unless told not to, loads the directory and shows a frame on
  // it. Tests that supply their own dict.dat pass false. The frame links are installed before the
  // startup items are made, and the frame is resized and shown last.
  void MakeFrame(bool withDictionary = true) {
    if (withDictionary) m_fixture->Dir().Write("dict.dat", test::DictionaryBytes(Dictionary()));
    m_data = m_fixture->Load();
    m_frame = std::make_unique<MainWindow>(*m_data);
    m_frame->SetSmartTiling(false);
    MainFrameLink::Install(*m_frame);
    LibraryFrameLink::Install(*m_frame);
    std::vector<QString> names;
    for (const LanguageEntry& language : m_data->languages.List()) names.push_back(QString::fromStdString(language.name));
    m_frame->MakeStartupItems(names, m_data->languages.ActiveIndex());
    // Captures `this` and reads m_data when called, so the data must stay for as long as the frame
    // does; cleanup() sees to that.
    m_frame->SetLanguageLoader([this](int n) { m_data->languages.LoadLanguage(n); });
    m_frame->resize(900, 700);
    m_frame->show();
    // Clicks, layout and activation need a window that is really on the screen. A failure here
    // returns from MakeFrame() only, not from the test.
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
  }

  // Opens the first book of the Library menu. Gives null when no window opened, when the newest
  // one is no library window, or when it did not reach the screen in time.
  LibraryWindow* OpenFromMenu() {
    test::FrameItems(*m_frame, "libraryAction")[0]->trigger();
    auto children = m_frame->Children();
    if (children.empty()) return nullptr;
    auto* window = dynamic_cast<LibraryWindow*>(children.front());
    if (window != nullptr && !QTest::qWaitForWindowExposed(window)) return nullptr;
    return window;
  }

  // A lexicon titled `title` built in UTF-8 from `source` (topic, tab,
  // article lines), as `vbl build dict --utf8` builds it, opened from the
  // Library menu of a new frame.
  LibraryWindow* OpenUtf8Lexicon(const std::string& source, const std::string& title) {
    // The code page belongs to the encoder, while the text itself is written in UTF-8. "lex.tsv"
    // is only a name handed on with the lines; the source comes from the string and no such file
    // is made.
    const CodePage page(1252);
    TextEncoder encoder = TextEncoder::Utf8(page);
    const BuiltDictionary built = BuildDict(SourceLines(source, "lex.tsv"), {"Lex", title}, encoder);
    m_fixture->Dir().Write("lex.dat", built.module.bytes);
    // Leaves the standard dictionary out, so that the lexicon is the only book and so the first
    // item, the one OpenFromMenu() chooses.
    MakeFrame(false);
    return OpenFromMenu();
  }

  // Declared in the order in which they depend on each other. Members are destroyed from the last
  // to the first, which gives the same order as cleanup().
  std::unique_ptr<test::DataDirFixture> m_fixture;
  std::unique_ptr<ProgramData> m_data;
  std::unique_ptr<MainWindow> m_frame;
};

}  // namespace vbl::ui

QTEST_MAIN(vbl::ui::LibraryWindowTest)
#include "librarywindow_test.moc"
