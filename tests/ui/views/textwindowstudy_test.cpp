// The study layer in text windows: with every toggle off a page is the page
// of a version without the layer; each toggle shows its part in normal,
// compare and parallel pages (headings above their verse and outside the
// selection, numbers and codes after their word, footnote and cross-reference
// markers that answer hover and click, the words of Christ in their colour),
// and a tagged word leads to its lexicon entry and to all its occurrences.
#include <QCoreApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QToolTip>

#include "textwindowfixture.h"
#include "ui/views/studypainter.h"
#include "ui/views/studytips.h"

using vbl::StudyOptions;
using vbl::VerseStudy;
using vbl::test::LoadFixtureData;
using vbl::test::TempDir;
using vbl::test::TestFrame;
using vbl::test::VersionFixture;
using vbl::ui::StudyTarget;
using vbl::ui::TextWindow;

namespace {

// Book 1: chapter 1 of 5 verses, chapter 2 of 3.
const std::vector<std::vector<int>> kMap = {{5, 3}};

const std::vector<std::string> kVerses = {
    "In the beginning God created",  // "beginning" 7..16, "God" 17..20
    "And God said, Let there be [light]",
    "Jesus said, Follow me",  // "Follow me" 12..21
    "verse four", "verse five", "chapter two verse one", "chapter two verse two", "chapter two verse three"};

VersionFixture Version(const std::string& abbreviation, bool withLayer) {
  VersionFixture f;
  f.abbreviation = abbreviation;
  f.title = abbreviation + " title";
  f.verses = kVerses;
  if (!withLayer) return f;
  VerseStudy& first = f.studies[0];
  first.headings = {"The Creation"};
  first.words = {{7, 16, "H7225", "HR/Ncfsa"}, {17, 20, "H0430", "HNcmpa"}};
  first.footnotes = {{16, "Hebrew: bereshit"}};
  f.studies[1].crossReferences = {{uint16_t(kVerses[1].size()), "Gen.2.1"}};
  f.studies[2].wordsOfChrist = {{12, 21}};
  f.studies[5].headings = {"The Rest"};
  return f;
}

struct Fixture {
  TempDir dir;
  std::unique_ptr<vbl::ProgramData> data = LoadFixtureData(dir, {kMap}, {Version("PLN", false), Version("STU", true)});
  TestFrame frame;
  int Slot(const std::string& abbreviation) const {
    for (size_t i = 0; i < data->versions.size(); ++i) {
      if (data->versions[i]->Abbreviation() == abbreviation) return int(i);
    }
    return -1;
  }
  StudyOptions& Options() { return data->settings->Options().study; }
  TextWindow* Open(const std::string& abbreviation, QSize size = {600, 400}) {
    return frame.Open(*data, Slot(abbreviation), 0, size);
  }
};

QString PageText(TextWindow* window) { return window->Pane()->document()->toPlainText(); }

QString SelectAll(TextWindow* window) {
  window->Pane()->selectAll();
  return window->SelectedText().value_or(QString());
}

// The document position of `text`'s first character, -1 when absent.
int PositionOf(TextWindow* window, const QString& text) {
  return int(window->Pane()->document()->find(text).selectionStart());
}

// The viewport point over the character at document position `position`.
QPoint PointAt(TextWindow* window, int position) {
  QTextCursor cursor(window->Pane()->document());
  cursor.setPosition(position);
  const QRect rect = window->Pane()->cursorRect(cursor);
  return {rect.left() + 2, rect.center().y()};
}

const StudyTarget* TargetOver(TextWindow* window, const QString& text, int offset = 0) {
  const int position = PositionOf(window, text);
  if (position < 0) return nullptr;
  return window->Study().TargetAt(*window->Pane(), PointAt(window, position + offset));
}

}  // namespace

class TextWindowStudyTest final : public QObject {
  Q_OBJECT

 private slots:
  void EveryToggleOffShowsThePageOfAVersionWithoutTheLayer() {
    Fixture f;
    const QString plain = PageText(f.Open("PLN"));
    TextWindow* study = f.Open("STU");
    QCOMPARE(PageText(study), plain);
    QVERIFY(study->Study().Targets().empty());
    // Turned on and off again, nothing stays.
    f.Options().headings = f.Options().strongsNumbers = f.Options().footnotes = true;
    study->Render();
    QVERIFY(PageText(study) != plain);
    f.Options() = StudyOptions();
    study->Render();
    QCOMPARE(PageText(study), plain);
  }

  void EachToggleAddsItsOwnPart() {
    const struct {
      bool StudyOptions::*toggle;
      const char* shown;      // on the page while on
      const char* notShown;   // what another toggle would show
    } cases[] = {
        {&StudyOptions::headings, "The Creation\n", "H430"},
        {&StudyOptions::strongsNumbers, "God\u2009H430", "HNcmpa"},
        {&StudyOptions::morphology, "God\u2009HNcmpa", "H430"},
        {&StudyOptions::footnotes, "beginninga", "The Creation"},
        {&StudyOptions::crossReferences, "light\u2020", "beginninga"},
    };
    for (const auto& c : cases) {
      Fixture f;
      f.Options().*c.toggle = true;
      TextWindow* window = f.Open("STU");
      const QString page = PageText(window);
      QVERIFY2(page.contains(QString::fromUtf8(c.shown)), c.shown);
      QVERIFY2(!page.contains(QString::fromUtf8(c.notShown)), c.notShown);
    }
  }

  void HeadingsStandAboveTheirVerseAndStayOutOfTheSelection() {
    Fixture f;
    const QString plainSelection = SelectAll(f.Open("PLN"));
    f.Options().headings = true;
    f.Options().strongsNumbers = true;
    TextWindow* window = f.Open("STU");
    const QTextDocument* page = window->Pane()->document();
    QCOMPARE(page->begin().text(), QStringLiteral("The Creation"));
    QVERIFY(page->begin().charFormat().fontWeight() == QFont::Bold ||
            page->begin().begin().fragment().charFormat().fontWeight() == QFont::Bold);
    QVERIFY(page->begin().next().text().contains(QChar(0xA0)));
    // Chapter 2's heading above 2:1, after the blank line before it.
    const QTextBlock rest = page->findBlock(PositionOf(window, QStringLiteral("The Rest")));
    QVERIFY(rest.previous().text().trimmed().isEmpty());
    QVERIFY(rest.next().text().contains(QStringLiteral("chapter two verse one")));
    // Copy selection gives the verses as they are stored, nothing added.
    QCOMPARE(SelectAll(window), plainSelection);
    // A caret on a heading is in the verse below it; the verses are counted
    // by their starts, so the page step counts verses, not headings.
    window->Pane()->GoToLine(0);
    QCOMPARE(window->CurrentVerse().verse, 0);
    QTextCursor caret(rest.next());
    window->Pane()->setTextCursor(caret);
    QCOMPARE(window->CurrentVerse().verse, 5);
    QCOMPARE(window->PageStep(), window->Pane()->VersePageStep());
  }

  void WordsOfChristTakeTheColourOfTheOptions() {
    Fixture f;
    f.Options().wordsOfChrist = true;
    f.Options().wordsOfChristColour = 0x0000C0;
    TextWindow* window = f.Open("STU");
    const auto colourAt = [&](const QString& text, int offset) {
      QTextCursor cursor(window->Pane()->document());
      cursor.setPosition(PositionOf(window, text) + offset + 1);
      return cursor.charFormat().foreground().color();
    };
    QCOMPARE(colourAt(QStringLiteral("Follow me"), 0), QColor(0xC0, 0, 0));
    QCOMPARE(colourAt(QStringLiteral("Follow me"), 8), QColor(0xC0, 0, 0));
    QVERIFY(colourAt(QStringLiteral("Jesus said"), 0) != QColor(0xC0, 0, 0));
    QVERIFY(colourAt(QStringLiteral("verse four"), 0) != QColor(0xC0, 0, 0));
  }

  void AFootnoteMarkerShowsItsTextOnHover() {
    Fixture f;
    f.Options().footnotes = true;
    TextWindow* window = f.Open("STU");
    const StudyTarget* note = TargetOver(window, QStringLiteral("beginninga"), 9);
    QVERIFY(note != nullptr);
    QCOMPARE(int(note->kind), int(StudyTarget::Kind::kFootnote));
    QVERIFY(window->Tips()->TipText(*note).contains(QStringLiteral("Hebrew: bereshit")));
    // The verse text around it is no target.
    QVERIFY(TargetOver(window, QStringLiteral("beginninga"), 2) == nullptr);
  }

  void ACrossReferencePreviewsItsVersesAndAClickGoesThere() {
    Fixture f;
    f.Options().crossReferences = true;
    TextWindow* window = f.Open("STU");
    const StudyTarget* reference = TargetOver(window, QStringLiteral("\u2020"));
    QVERIFY(reference != nullptr);
    QCOMPARE(int(reference->kind), int(StudyTarget::Kind::kCrossReference));
    QVERIFY(window->Tips()->TipText(*reference).contains(QStringLiteral("chapter two verse one")));
    const StudyTarget clicked = *reference;
    window->Tips()->Activate(clicked, {});
    QCOMPARE(window->Position(), 5);
    QVERIFY(window->History().CanGoBack());
  }

  void ATaggedWordShowsItsStudyAndLeadsToTheLexiconAndItsOccurrences() {
    Fixture f;
    f.Options().strongsNumbers = true;
    f.frame.lexicon.insert(QStringLiteral("H430"), QStringLiteral("<b>elohim</b> God"));
    TextWindow* window = f.Open("STU");
    const StudyTarget* word = TargetOver(window, QStringLiteral("God\u2009H430"), 1);
    QVERIFY(word != nullptr);
    QCOMPARE(int(word->kind), int(StudyTarget::Kind::kWord));
    const QString tip = window->Tips()->TipText(*word);
    QVERIFY(tip.contains(QStringLiteral("H430")));
    QVERIFY(tip.contains(QStringLiteral("HNcmpa")));
    QVERIFY(tip.contains(QStringLiteral("<b>elohim</b> God")));
    // The number after the word is the same word's target.
    const StudyTarget* number = TargetOver(window, QStringLiteral("H430"), 1);
    QVERIFY(number != nullptr);
    QCOMPARE(number->word.strongs, std::string("H0430"));

    window->Tips()->Activate(*word, window->mapToGlobal(QPoint(10, 10)));
    QMenu* menu = window->Tips()->WordMenu();
    QVERIFY(menu != nullptr);
    const QList<QAction*> items = menu->actions();
    QCOMPARE(items.size(), 2);
    items[0]->trigger();
    items[1]->trigger();
    menu->close();
    QCOMPARE(f.frame.lexiconOpened, std::vector<QString>{QStringLiteral("H430")});
    QCOMPARE(f.frame.occurrencesFound, std::vector<QString>{QStringLiteral("H430 in %1").arg(f.Slot("STU"))});
  }

  void TheMouseOverThePaneReachesTheTargets() {
    Fixture f;
    f.Options().footnotes = f.Options().crossReferences = true;
    TextWindow* window = f.Open("STU");
    QWidget* viewport = window->Pane()->viewport();
    // Hovering the footnote marker shows its text.
    const QPoint marker = PointAt(window, PositionOf(window, QStringLiteral("beginninga")) + 9);
    QHelpEvent hover(QEvent::ToolTip, marker, viewport->mapToGlobal(marker));
    QCoreApplication::sendEvent(viewport, &hover);
    QTRY_VERIFY(QToolTip::isVisible());
    QVERIFY(QToolTip::text().contains(QStringLiteral("Hebrew: bereshit")));
    QToolTip::hideText();
    // A click on the cross-reference takes the window to its verse.
    const QPoint dagger = PointAt(window, PositionOf(window, QStringLiteral("\u2020")));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, dagger);
    QTRY_COMPARE(window->Position(), 5);
  }

  void ADamagedLayerIsNamedAndTheVersesStillShow() {
    Fixture f;
    // STU is v1.dat: its layer's mark is spoilt, and the version opened again.
    std::string bytes = vbl::test::VersionBytes(Version("STU", true));
    const size_t mark = bytes.find("VBLSTUDY");
    QVERIFY(mark != std::string::npos);
    bytes[mark] = 'X';
    f.dir.Write("v1.dat", bytes);
    f.data->versions[size_t(f.Slot("STU"))]->LoadVersionTables(f.dir.Path(), f.data->maps.LargestVerseCount());
    f.Options().headings = true;
    const QString plain = PageText(f.Open("PLN"));
    TextWindow* window = f.Open("STU");
    QCOMPARE(PageText(window), plain);
    QVERIFY(window->Study().Failure().contains(QStringLiteral("v1.dat")));
    QVERIFY(window->Study().Failure().contains(QStringLiteral("study layer")));
    // The window says so.
    QVERIFY(window->findChild<QStatusBar*>()->currentMessage().contains(QStringLiteral("v1.dat")));
  }

  void CompareAndParallelPagesShowTheLayerOfEachVersionTheyHold() {
    Fixture f;
    f.Options().headings = true;
    f.Options().strongsNumbers = true;
    f.frame.compareList = {f.Slot("PLN"), f.Slot("STU")};
    TextWindow* window = f.Open("STU");
    window->ToggleCompareMode();
    QCOMPARE(PageText(window).count(QStringLiteral("The Creation")), 1);
    QCOMPARE(PageText(window).count(QStringLiteral("H430")), 1);
    QVERIFY(TargetOver(window, QStringLiteral("H430"), 1) != nullptr);

    window->ToggleParallelColumns();
    QVERIFY(window->ParallelColumns());
    QCOMPARE(PageText(window).count(QStringLiteral("The Creation")), 1);
    QCOMPARE(PageText(window).count(QStringLiteral("H430")), 1);
    // The heading is in the window's own column, the first, above its verse
    // in the same cell.
    QTextCursor at(window->Pane()->document());
    at.setPosition(PositionOf(window, QStringLiteral("The Creation")));
    QVERIFY(at.currentTable() != nullptr);
    QCOMPARE(at.currentTable()->cellAt(at).column(), 0);
    QVERIFY(window->Pane()->document()->findBlock(at.position()).next().text().contains(QStringLiteral("In the beginning")));
  }
};

QTEST_MAIN(TextWindowStudyTest)
#include "textwindowstudy_test.moc"
