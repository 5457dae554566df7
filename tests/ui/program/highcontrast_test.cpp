// The high-contrast colour set on the bundled data: which palettes count as
// high contrast, the Options dialog's check box putting ours on the program
// and the desktop's back, and every text of every view (verse text, verse
// numbers, search hits, marks, library articles and their links) reading at
// 7:1 or better under it, on a light and on a dark desktop.
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QStyle>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include "core/search/runsearch.h"
#include "core/search/searchtextform.h"
#include "support/tempdir.h"
#include "ui/app/commandguard.h"
#include "ui/app/highcontrast.h"
#include "ui/app/loadingsequence.h"
#include "ui/app/readablecolour.h"
#include "ui/frame/mainwindow.h"
#include "ui/frame/optionsdialog.h"
#include "ui/library/librarywindow.h"
#include "ui/search/resultswindow.h"
#include "ui/views/mainframelink.h"
#include "ui/views/richtextview.h"
#include "ui/views/textwindow.h"

namespace vbl::ui {
namespace {

// A dark desktop theme that is not a high-contrast one: light grey on dark
// grey, a mid-blue selection.
QPalette DarkDesktop() {
  QPalette palette(QColor(0xdd, 0xdd, 0xdd), QColor(0x35, 0x35, 0x35), QColor(0x50, 0x50, 0x50), QColor(0x20, 0x20, 0x20),
                   QColor(0x30, 0x30, 0x30), QColor(0xdd, 0xdd, 0xdd), QColor(0x2a, 0x2a, 0x2a));
  palette.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
  palette.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
  palette.setColor(QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::Link, QColor(0x2a, 0x82, 0xda));
  return palette;
}

QPalette LightDesktop() { return QApplication::style()->standardPalette(); }

// A desktop high-contrast theme of its own: yellow on black.
QPalette YellowOnBlack() {
  QPalette palette = HighContrastPalette(true);
  for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(role, Qt::yellow);
  }
  return palette;
}

struct Lowest {
  double ratio = 21;
  QString where;
};

// The lowest contrast of the visible texts of `pane`: each run's colour (or
// the palette's text) on its background (or the palette's base), and each
// link shown over the text.
Lowest LowestContrast(const QTextEdit& pane) {
  Lowest lowest;
  const QPalette& palette = pane.palette();
  const auto take = [&](const QColor& text, const QColor& background, const QString& where) {
    const double ratio = ContrastRatio(text, background);
    if (ratio < lowest.ratio) lowest = {ratio, where};
  };
  for (QTextBlock block = pane.document()->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (fragment.text().trimmed().isEmpty()) continue;
      const QTextCharFormat format = fragment.charFormat();
      const QColor text = format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color()
                                                                           : palette.color(QPalette::Text);
      const QColor background = format.hasProperty(QTextFormat::BackgroundBrush) ? format.background().color()
                                                                                 : palette.color(QPalette::Base);
      take(text, background, QStringLiteral("\"%1\" in %2 on %3").arg(fragment.text().left(30), text.name(), background.name()));
    }
  }
  for (const QTextEdit::ExtraSelection& link : pane.extraSelections()) {
    take(link.format.foreground().color(), palette.color(QPalette::Base),
         QStringLiteral("link \"%1\"").arg(link.cursor.selectedText()));
  }
  return lowest;
}

}  // namespace

class HighContrastTest final : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    DataLocations locations = DataLocations::Portable(std::filesystem::path(VBL_DATA_DIR));
    locations.configDir = m_config.Path();
    locations.portable = false;
    LoadProgramData(m_data, locations, nullptr, nullptr);
    SetErrorBoxForTests([this](const QString& text) { m_messages << text; });
  }
  void cleanup() {
    m_frame.reset();
    m_data.settings->Options().highContrast = false;
    QApplication::setPalette(LightDesktop());
  }

  void highContrastPalettesAreTold_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<bool>("high");
    QTest::newRow("light desktop") << LightDesktop() << false;
    QTest::newRow("dark desktop") << DarkDesktop() << false;
    QTest::newRow("ours, light") << HighContrastPalette(false) << true;
    QTest::newRow("ours, dark") << HighContrastPalette(true) << true;
    QTest::newRow("a desktop's yellow on black") << YellowOnBlack() << true;
    QPalette weakSelection = HighContrastPalette(false);
    weakSelection.setColor(QPalette::Highlight, QColor(0x30, 0x8c, 0xc6));
    QTest::newRow("strong text, weak selection") << weakSelection << false;
  }
  void highContrastPalettesAreTold() {
    QFETCH(QPalette, palette);
    QFETCH(bool, high);
    QCOMPARE(IsHighContrast(palette), high);
    QCOMPARE(MinimumContrast(palette), high ? kStrongContrast : kReadableContrast);
  }

  // The box puts the high-contrast palette on the program, black on white
  // or white on black as the desktop is light or dark; unticked, the
  // desktop's own palette is back. A desktop high-contrast palette stays
  // as it is.
  void theOptionSwitchesThePaletteOfTheProgram_data() {
    QTest::addColumn<QPalette>("desktop");
    QTest::addColumn<bool>("darkWanted");
    QTest::newRow("light desktop") << LightDesktop() << false;
    QTest::newRow("dark desktop") << DarkDesktop() << true;
    QTest::newRow("high-contrast desktop") << YellowOnBlack() << true;
  }
  void theOptionSwitchesThePaletteOfTheProgram() {
    QFETCH(QPalette, desktop);
    QFETCH(bool, darkWanted);
    QApplication::setPalette(desktop);
    const QPalette before = QApplication::palette();
    StartFrame();
    OptionsDialog& options = *m_frame->Options();
    options.highContrastBox->setChecked(true);
    QVERIFY(m_data.settings->Options().highContrast);
    const QPalette shown = QApplication::palette();
    QVERIFY(IsHighContrast(shown));
    QCOMPARE(shown.color(QPalette::Base).lightness() < 128, darkWanted);
    if (IsHighContrast(desktop)) QCOMPARE(shown, before);
    QVERIFY(IsHighContrast(m_frame->palette()));
    options.highContrastBox->setChecked(false);
    QCOMPARE(QApplication::palette(), before);
    QVERIFY(m_messages.isEmpty());
  }

  // Saved on, the option holds from the start of the next run.
  void aSavedOptionHoldsFromTheStart() {
    m_data.settings->Options().highContrast = true;
    StartFrame();
    QVERIFY(m_frame->Options()->highContrastBox->isChecked());
    QVERIFY(IsHighContrast(QApplication::palette()));
    m_frame.reset();  // the dialog goes with its frame, the desktop's palette comes back
    QCOMPARE(QApplication::palette(), LightDesktop());
  }

  // Every text of every kind of page reads at 7:1 or better: verse text
  // and numbers, a highlighted verse, search hits in the highlight colour
  // (red by default: 4:1 on white), in normal, compare and parallel pages.
  void everyViewReadsAtSevenToOne_data() {
    QTest::addColumn<QPalette>("desktop");
    QTest::newRow("light desktop") << LightDesktop();
    QTest::newRow("dark desktop") << DarkDesktop();
  }
  void everyViewReadsAtSevenToOne() {
    QFETCH(QPalette, desktop);
    QApplication::setPalette(desktop);
    StartFrame();
    // The views are open before the switch: they render again in the new colours.
    auto* window = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(0, m_data.MapOf(0).VerseNumberOf(43, 3, 16)));
    QVERIFY(window);
    window->HighlightCaretVerse();
    ResultsWindow* results = Search(0, "love");
    // Every dictionary, on its first article (with links to verses and topics).
    std::vector<LibraryWindow*> books;
    for (size_t j = 0; j < m_data.catalogue.Library().size(); ++j) {
      if (m_data.catalogue.Library()[j].kindTag != "dict") continue;
      auto* book = new LibraryWindow(m_data, *m_frame);
      m_frame->AddChild(book)->resize(600, 400);
      QVERIFY(QTest::qWaitForWindowExposed(book));
      book->OpenBook(int(j));
      books.push_back(book);
    }
    QVERIFY(!books.empty());
    m_frame->Options()->highContrastBox->setChecked(true);

    const auto check = [](const QTextEdit& pane, const char* page) {
      const Lowest lowest = LowestContrast(pane);
      QVERIFY2(lowest.ratio >= kStrongContrast,
               qPrintable(QStringLiteral("%1: %2:1 for %3").arg(QString::fromLatin1(page)).arg(lowest.ratio).arg(lowest.where)));
    };
    check(*results->findChild<RichTextView*>(), "results");
    bool linked = false;
    for (LibraryWindow* book : books) {
      m_frame->ActivateChild(book);
      check(*book->textView, "library article");
      linked = linked || !book->textView->extraSelections().isEmpty();
    }
    QVERIFY(linked);  // the links were looked at
    m_frame->ActivateChild(window);
    check(*window->Pane(), "normal page");
    // The highlight is there: its verse's text sits on the mark's colour.
    bool marked = false;
    for (QTextBlock block = window->Pane()->document()->begin(); block.isValid(); block = block.next()) {
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        marked = marked || it.fragment().charFormat().hasProperty(QTextFormat::BackgroundBrush);
      }
    }
    QVERIFY(marked);
    window->ToggleCompareMode();
    check(*window->Pane(), "compare page");
    window->ToggleParallelColumns();
    check(*window->Pane(), "parallel columns");
    window->HighlightCaretVerse();  // off again, as the other tests found it
    QVERIFY(m_messages.isEmpty());
  }

 private:
  void StartFrame() {
    m_frame = std::make_unique<MainWindow>(m_data);
    MainFrameLink::Install(*m_frame);
    m_frame->SetOptions(new OptionsDialog(m_data, *m_frame));
    m_frame->SetSmartTiling(false);
    m_frame->resize(900, 700);
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
  }

  ResultsWindow* Search(int slot, const std::string& query) {
    auto* window = new ResultsWindow(m_data, *m_frame, nullptr, slot);
    const SearchTextForm form = SearchTextForm::Of(*m_data.versions[size_t(slot)], m_data.codePage);
    const std::string input = form.Normalise(query, true);
    window->ResetForSearch(slot, SearchMode::kAnyWord, input, form);
    SearchRequest request;
    request.input = input;
    request.mode = SearchMode::kAnyWord;
    request.range = VerseRange{0, m_data.versions[size_t(slot)]->VerseCount() - 1};
    RunSearch(window->State(), *m_data.versions[size_t(slot)], m_data.codePage, request);
    QMdiSubWindow* sub = m_frame->AddChild(window);
    sub->resize(600, 400);
    m_frame->ActivateChild(window);
    if (!QTest::qWaitForWindowExposed(window)) qFatal("results window not exposed");
    window->ShowHits();
    return window;
  }

  test::TempDir m_config;
  ProgramData m_data;
  std::unique_ptr<MainWindow> m_frame;
  QStringList m_messages;
};

}  // namespace vbl::ui

QTEST_MAIN(vbl::ui::HighContrastTest)
#include "highcontrast_test.moc"
