/*
 * Drives the Copier dialog through its own lists and buttons and checks the exact text that
 * reaches the clipboard, a text file, a printer or a PDF. CopierRig builds a fixture directory,
 * loads it, puts a frame on it and installs the dialog; a test then adds a document window, calls
 * PrepareToShow so that the dialog takes that window as its source, picks a range, style and
 * destination, and clicks OK. File, printer and error prompts are replaced by callbacks, so no
 * test waits for a user. Escape is simulated by a queued key event, which the copy finds while it
 * runs. PDF results are read back with the external tools pdftotext and pdfinfo.
 */
#include "ui/copier/copierdialog.h"
#include "ui/copier/verserangeboxes.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QProcess>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QtTest>

#include "core/build/biblebuilder.h"
#include "core/modules/moduleheader.h"
#include "support/fixturewriter.h"
#include "support/libraryfixture.h"
#include "ui/app/commandguard.h"
#include "ui/app/uitext.h"
#include "ui/copier/copiertestwindows.h"
#include "ui/copier/lineprinter.h"
#include "ui/frame/mainwindow.h"
#include "ui/support/datadirfixture.h"
#include "ui/support/framewidgets.h"
#include "ui/views/mainframelink.h"
#include "ui/views/richtextview.h"

namespace vbl::ui {
namespace {

using test::SourceWindow;

// The fixture's map 0: Genesis 1 has verses 0..2, Genesis 2 verses 3..4,
// Exodus 1 verses 5..8; version ALP (slot 0) reads "ALP n" at verse n.
struct CopierRig {
  // `addFiles` writes further modules before the directory is loaded.
  explicit CopierRig(const std::function<void(test::DataDirFixture&)>& addFiles = {}) {
    dir.AddAlphaAndBeta();
    // The default argument is an empty std::function, which tests false here; calling it would
    // throw std::bad_function_call.
    if (addFiles) addFiles(dir);
    dir.Dir().Write("names.dat", test::DictionaryBytes({"Nam", "Names",
                                                        {{"abel", "{\\rtf1 Son of Adam.}"},
                                                         {"cain", "{\\rtf1 Farmer.}"},
                                                         {"seth", "{\\rtf1 Third son.}"}}}));
    data = dir.Load();
    frame = std::make_unique<MainWindow>(*data);
    MainFrameLink::Install(*frame);
    frame->SetSmartTiling(false);
    frame->resize(900, 700);
    frame->show();
    copier = CopierDialog::Install(*data, *frame);
    // The callback reads `file` when it is called, so a test may change the path after the rig is
    // built. It holds the rig's address, so the rig must stay where it was constructed.
    copier->SetFileChooser([this] {
      ++fileChoices;
      return file;
    });
    file = out.filePath(QStringLiteral("copy.txt"));
  }

  // Opens the Copier on a new window of slot `slot`.
  void OpenOnVersion(int slot) {
    frame->OpenVersionWindow(slot, 0);
    // The version window has to be open first, since PrepareToShow returns false without a source.
    // A failing QVERIFY returns from this helper only: the test is marked failed, but its caller
    // carries on.
    QVERIFY(copier->PrepareToShow());
    copier->show();
  }

  void AddSource(SourceWindow* window) {
    frame->AddChild(window);
    // Activated so that the next PrepareToShow finds this window as its source. The caller makes
    // that call itself, usually after filling in the window's data.
    frame->ActivateChild(window);
  }

  // Opened without QIODevice::Text, so "\r\n" and "\n" stay distinct in comparisons. The
  // placeholder tells a file that was not written from one that is empty.
  QByteArray FileText() const {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no file)");
  }

  test::DataDirFixture dir;
  QTemporaryDir out;
  // Members are destroyed in reverse order, so the frame goes before the data it was built on, and
  // the directories go last.
  std::unique_ptr<ProgramData> data;
  std::unique_ptr<MainWindow> frame;
  CopierDialog* copier = nullptr;
  QString file;
  int fileChoices = 0;
};

// A Hebrew version in UTF-8 over map 0, [HEB] in the frame: verse n reads
// "בראשית ברא n".
void AddHebrewVersion(test::DataDirFixture& dir) {
  const VerseMap map = VerseMap::FromBytes(test::MapBytes(test::MapZeroBooks()), "verses0.map");
  std::string source;
  for (int book = 1; book <= map.BookCount(); ++book) {
    for (int chapter = 1; chapter <= map.ChapterCount(book); ++chapter) {
      // The number in the text is the verse's number within its chapter and restarts at 1, unlike
      // the running number of ALP: Genesis 2:1 ends in 1 here, while ALP reads "ALP 3" there.
      for (int verse = 1; verse <= map.VerseCountOf(book, chapter); ++verse) {
        source += std::to_string(book) + "\t" + std::to_string(chapter) + "\t" + std::to_string(verse) +
                  "\tבראשית ברא " + std::to_string(verse) + "\n";
      }
    }
  }
  const CodePage page(1252);
  TextEncoder encoder = TextEncoder::Utf8(page);
  BibleOptions options;
  options.names = {"HEB", "Hebrew Version"};
  dir.Dir().Write("heb.dat", BuildBible(SourceLines(source, "heb.tsv"), map, options, encoder).bytes);
}

// The user picks entry `index` of a range list.
void Choose(QComboBox* box, int index) {
  box->setCurrentIndex(index);
  // QComboBox emits activated() only for a choice made by the user, not for setCurrentIndex, so
  // the signal is raised by hand for the dialog to react as it would to a click.
  emit box->activated(index);
}

struct Place {
  int book, chapter, verse;  // 0-based list indices
};

// Goes from book to chapter to verse because choosing a book or chapter resets the lists below it;
// in another order the earlier choices would be lost. Indices count from 0, so {1, 0, 2} is Exodus
// 1:3, verse 7 of the map.
void ChooseRange(CopierDialog& copier, Place from, Place to) {
  Choose(copier.rangeGroup->fromBookBox, from.book);
  Choose(copier.rangeGroup->fromChapterBox, from.chapter);
  Choose(copier.rangeGroup->fromVerseBox, from.verse);
  Choose(copier.rangeGroup->toBookBox, to.book);
  Choose(copier.rangeGroup->toChapterBox, to.chapter);
  Choose(copier.rangeGroup->toVerseBox, to.verse);
}

Place Shown(QComboBox* book, QComboBox* chapter, QComboBox* verse) {
  return {book->currentIndex(), chapter->currentIndex(), verse->currentIndex()};
}

bool operator==(const Place& a, const Place& b) {
  return a.book == b.book && a.chapter == b.chapter && a.verse == b.verse;
}

QStringList Items(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

// The Title line of pdfinfo for the PDF at `path`.
QString PdfTitle(const QString& path) {
  // Gives an empty string if the tool cannot be started, fails or needs more than 30 seconds, or
  // if the document has no title line.
  QProcess process;
  process.start(QStringLiteral("pdfinfo"), {path});
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
  for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'))) {
    // The six characters of "Title:" are cut off, and trimming removes the padding that pdfinfo
    // puts before the value.
    if (line.startsWith(QStringLiteral("Title:"))) return line.mid(6).trimmed();
  }
  return {};
}

QString PdfText(const QString& path) {
  QProcess process;
  // The "-" makes pdftotext write to standard output instead of a file beside the PDF.
  process.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

void PressEscape(QObject* target) {
  // Posted rather than sent: the key waits in the event queue until the code under test handles
  // events, which puts it in the middle of a copy. The queue owns the event and deletes it after
  // delivery.
  QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
}

}  // namespace

// Each slot builds its own rig, so options, sources and output files start afresh. The clipboard
// and the error box callback belong to the whole process, so slots that install a callback remove
// it again.
class CopierDialogTest final : public QObject {
  Q_OBJECT

 private slots:
  void showsTheWholeVersionAndItsExample() {
    CopierRig rig;
    rig.OpenOnVersion(0);
    CopierDialog& c = *rig.copier;
    QCOMPARE(c.windowTitle(), QStringLiteral("Copier - Alpha Version [ALP]"));
    QCOMPARE(c.pages->currentWidget(), c.biblePage);
    QCOMPARE(Items(c.rangeGroup->fromBookBox), QStringList({"Genesis", "Exodus"}));
    QCOMPARE(Items(c.rangeGroup->fromChapterBox), QStringList({"1", "2"}));
    QCOMPARE(Items(c.rangeGroup->fromVerseBox), QStringList({"1", "2", "3"}));
    // The inner parentheses are needed: without them the preprocessor would split the macro's
    // argument at the commas in Place{0, 0, 0}.
    QVERIFY((Shown(c.rangeGroup->fromBookBox, c.rangeGroup->fromChapterBox, c.rangeGroup->fromVerseBox) == Place{0, 0, 0}));
    QCOMPARE(Items(c.rangeGroup->toVerseBox), QStringList({"1", "2", "3", "4"}));
    // The range opens on the whole version: index {1, 0, 3} is Exodus 1:4, the last verse of map
    // 0.
    QVERIFY((Shown(c.rangeGroup->toBookBox, c.rangeGroup->toChapterBox, c.rangeGroup->toVerseBox) == Place{1, 0, 3}));
    QCOMPARE(c.okButton->text(), QStringLiteral("Copy"));
    // Style 1 over the first seven verses: chapter headings, verse numbers.
    QCOMPARE(c.exampleView->toPlainText(), QStringLiteral("Genesis 1\n\n1 ALP 0\n2 ALP 1\n3 ALP 2\n\nGenesis 2\n\n"
                                                    "1 ALP 3\n2 ALP 4\n\nExodus 1\n\n1 ALP 5\n2 ALP 6\n"));
    // The example keeps to the first verses whatever the range.
    ChooseRange(c, {1, 0, 2}, {1, 0, 3});
    // Button index 4 is style 5, which ends with one reference line for all the verses. The chosen
    // range is ALP 7 and ALP 8, yet the example still runs from ALP 0 to ALP 6, which is Exodus
    // 1:2.
    c.styleButtons[4]->click();
    QVERIFY(c.exampleView->toPlainText().startsWith(QStringLiteral("ALP 0\n\nALP 1\n\n")));
    QVERIFY(c.exampleView->toPlainText().endsWith(QStringLiteral("ALP 6\n\nGenesis 1:1 - Exodus 1:2\n")));
    QCOMPARE(c.exampleView->font().family(), QStringLiteral("Times New Roman"));
  }

  // The example of a right-to-left version runs from the right, each verse
  // with its number at its start and the chapter's heading too, as its
  // printed lines do; a left-to-right one's from the left.
  void theExampleRunsInTheVersionsDirection() {
    CopierRig rig(AddHebrewVersion);
    // The slot is looked up by abbreviation, so the test does not depend on the order in which the
    // modules are loaded.
    int hebrew = -1;
    for (size_t i = 0; i < rig.data->versions.size(); ++i) {
      if (rig.data->versions[i]->Abbreviation() == "HEB") hebrew = int(i);
    }
    QVERIFY(hebrew >= 0);
    // Gives the x position, in the viewport, of the start of the first paragraph that begins with
    // `verse`. In a right-to-left paragraph the start lies at the right edge. The result is -1 if
    // no paragraph matches.
    const auto verseStartX = [&rig](const QString& verse) {
      RichTextView* view = rig.copier->exampleView;
      for (QTextBlock b = view->document()->begin(); b.isValid(); b = b.next()) {
        if (b.text().startsWith(verse)) return view->cursorRect(QTextCursor(b)).x();
      }
      return -1;
    };
    rig.OpenOnVersion(hebrew);
    const int middle = rig.copier->exampleView->viewport()->width() / 2;
    QVERIFY2(verseStartX(QStringLiteral("1 בראשית")) > middle,
             qPrintable(rig.copier->exampleView->toPlainText()));
    // The heading is in Latin letters, so by its own text it would run from the left; its place on
    // the right shows that the version sets the direction.
    QVERIFY(verseStartX(QStringLiteral("Genesis 1")) > middle);
    rig.copier->hide();
    rig.OpenOnVersion(0);
    // Needed beside the next check, because the -1 for a missing paragraph would also count as
    // left of the middle.
    QVERIFY(verseStartX(QStringLiteral("1 ALP 0")) >= 0);
    QVERIFY(verseStartX(QStringLiteral("1 ALP 0")) < middle);
    QVERIFY(verseStartX(QStringLiteral("Genesis 1")) < middle);
  }

  void exampleFollowsTheWindowsVersion() {
    CopierRig rig;
    rig.OpenOnVersion(1);  // BET on map 1: Genesis 1 has four verses
    QCOMPARE(rig.copier->windowTitle(), QStringLiteral("Copier - Beta Version [BET]"));
    QCOMPARE(Items(rig.copier->rangeGroup->fromVerseBox).size(), 4);
    rig.copier->styleButtons[2]->click();
    QVERIFY(rig.copier->exampleView->toPlainText().startsWith(QStringLiteral("Genesis 1:1\nBET 0\n\nGenesis 1:2\nBET 1\n")));
  }

  void rangeListsFollowTheChosenBookAndChapter() {
    CopierRig rig;
    rig.OpenOnVersion(0);
    CopierDialog& c = *rig.copier;
    // Starts From at Genesis 2:2, so that a fall back to the first chapter and verse shows up as a
    // change.
    ChooseRange(c, {0, 1, 1}, {0, 0, 0});
    Choose(c.rangeGroup->fromBookBox, 1);  // From: chapter 1, verse 1 of the new book
    QVERIFY((Shown(c.rangeGroup->fromBookBox, c.rangeGroup->fromChapterBox, c.rangeGroup->fromVerseBox) == Place{1, 0, 0}));
    QCOMPARE(Items(c.rangeGroup->fromVerseBox).size(), 4);
    Choose(c.rangeGroup->fromBookBox, 0);
    Choose(c.rangeGroup->fromChapterBox, 1);
    QVERIFY((Shown(c.rangeGroup->fromBookBox, c.rangeGroup->fromChapterBox, c.rangeGroup->fromVerseBox) == Place{0, 1, 0}));
    QCOMPARE(Items(c.rangeGroup->fromVerseBox).size(), 2);
    // The To lists fall to their last entries where the From lists fall to their first. Picking
    // Genesis gives index {0, 1, 1}, Genesis 2:2; picking its first chapter below gives {0, 0, 2},
    // Genesis 1:3.
    Choose(c.rangeGroup->toBookBox, 0);  // To: the last chapter and its last verse
    QVERIFY((Shown(c.rangeGroup->toBookBox, c.rangeGroup->toChapterBox, c.rangeGroup->toVerseBox) == Place{0, 1, 1}));
    Choose(c.rangeGroup->toChapterBox, 0);
    QVERIFY((Shown(c.rangeGroup->toBookBox, c.rangeGroup->toChapterBox, c.rangeGroup->toVerseBox) == Place{0, 0, 2}));
  }

  void copiesEachStyleToAFile() {
    // `style` counts from 1, as the styles are numbered, while the buttons are indexed from 0. In
    // the first case {0, 0, 2} to {0, 1, 1} covers verses 2 to 4 of the map, hence ALP 2 to ALP 4
    // under two chapter headings.
    struct Case {
      int style;
      Place from, to;
      QByteArray expected;
    };
    const Case cases[] = {
        // The last verse of chapter 1 and the first two of chapter 2.
        {1, {0, 0, 2}, {0, 1, 1}, "Genesis 1\n\n3 ALP 2\n\nGenesis 2\n\n1 ALP 3\n2 ALP 4\n"},
        {2, {0, 1, 1}, {1, 0, 0}, "Genesis 2\n\n2 ALP 4\n\n\nExodus 1\n\n1 ALP 5\n\n"},
        {3, {0, 0, 1}, {0, 0, 1}, "Genesis 1:2\nALP 1\n\n"},
        {4, {0, 0, 1}, {0, 0, 2}, "ALP 1\nGen 1:2\n\nALP 2\nGen 1:3\n\n"},
        {5, {1, 0, 3}, {1, 0, 3}, "ALP 8\n\nExodus 1:4 - Exodus 1:4\n"},
    };
    CopierRig rig;
    rig.OpenOnVersion(0);
    CopierDialog& c = *rig.copier;
    c.destinationButtons[1]->click();
    QCOMPARE(c.okButton->text(), QStringLiteral("Save"));
    for (const Case& k : cases) {
      c.styleButtons[size_t(k.style - 1)]->click();
      ChooseRange(c, k.from, k.to);
      c.okButton->click();
      // The whole file is compared, so each copy must replace the one before it rather than add to
      // it.
      QCOMPARE(rig.FileText(), k.expected);
    }
    QVERIFY(c.isVisible());  // the dialog stays open after a copy
  }

  void anEndBeforeTheStartCopiesTheStartVerse() {
    CopierRig rig;
    rig.OpenOnVersion(0);
    CopierDialog& c = *rig.copier;
    // From is Genesis 2:1 and To is Genesis 1:1. Clicking OK moves To up to From and refills its
    // verse list with the two verses of Genesis 2, so only verse 3 of the map is copied.
    ChooseRange(c, {0, 1, 0}, {0, 0, 0});
    c.okButton->click();
    QVERIFY((Shown(c.rangeGroup->toBookBox, c.rangeGroup->toChapterBox, c.rangeGroup->toVerseBox) == Place{0, 1, 0}));
    QCOMPARE(Items(c.rangeGroup->toVerseBox).size(), 2);
    // Clipboard text has "\r\n" line ends, where the saved file has "\n" by default.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Genesis 2\r\n\r\n1 ALP 3\r\n"));
  }

  void copyButtonNamesTheDestination() {
    CopierRig rig;
    rig.OpenOnVersion(0);
    CopierDialog& c = *rig.copier;
    // "Copy" is the caption the dialog opens with, so with it last each click has to change the
    // text.
    const std::pair<int, QString> cases[] = {{2, "Print"}, {1, "Save"}, {0, "Copy"}};
    for (const auto& [item, caption] : cases) {
      c.destinationButtons[size_t(item)]->click();
      QCOMPARE(c.okButton->text(), caption);
    }
    // Shown again, the button takes the chosen destination's caption.
    c.destinationButtons[2]->click();
    // A caption that no destination uses, so the check below passes only if PrepareToShow sets the
    // text again.
    c.okButton->setText(QStringLiteral("x"));
    QVERIFY(c.PrepareToShow());
    QCOMPARE(c.okButton->text(), QStringLiteral("Print"));
  }

  void escapeCancelsTheCopyAndSkipsAnExampleVerse() {
    CopierRig rig;
    rig.OpenOnVersion(0);
    CopierDialog& c = *rig.copier;
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // The key is still queued when OK is clicked; the copy finds it and stops before the clipboard
    // is touched.
    PressEscape(&c);
    c.okButton->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    QVERIFY(c.isVisible());  // the Escape did not close the dialog either
    c.destinationButtons[1]->click();
    // Sent to the button this time: Escape has to cancel wherever in the dialog the focus is. The
    // copy ends before the file name is asked for.
    PressEscape(c.okButton);
    c.okButton->click();
    QCOMPARE(rig.fileChoices, 0);
    // Without Escape the same copy goes through.
    c.okButton->click();
    QCOMPARE(rig.fileChoices, 1);
    // The example leaves the verse out instead.
    c.styleButtons[2]->click();
    // Posted after the style click, because that click redraws the example itself. ShowExample
    // then meets the key at the first verse, drops Genesis 1:1 and goes on with Genesis 1:2.
    PressEscape(&c);
    c.ShowExample();
    QVERIFY(c.exampleView->toPlainText().startsWith(QStringLiteral("Genesis 1:2\nALP 1\n")));
  }

  void printsThroughTheLinePrinter() {
    CopierRig rig;
    rig.OpenOnVersion(0);
    CopierDialog& c = *rig.copier;
    const QString pdf = rig.out.filePath(QStringLiteral("copy.pdf"));
    int asked = 0;
    c.SetPrinterChooser([&](QPrinter& printer) {
      // With an output file name ending in .pdf, QPrinter writes a PDF instead of using a printer
      // queue, so the test needs no printer.
      printer.setOutputFileName(pdf);
      return ++asked > 1;  // the first time the user cancels
    });
    c.destinationButtons[2]->click();
    c.styleButtons[2]->click();
    ChooseRange(c, {0, 0, 1}, {0, 0, 2});
    c.okButton->click();
    // A chooser that returns false cancels the copy, even though it has already set the output
    // file.
    QVERIFY(!QFile::exists(pdf));
    c.okButton->click();
    const QString text = PdfText(pdf);
    QVERIFY2(text.contains(QStringLiteral("Genesis 1:2")) && text.contains(QStringLiteral("ALP 2")),
             qPrintable(text));
    QVERIFY(!c.Printer().Printing());
    QCOMPARE(c.Printer().Font().family(), QStringLiteral("Times New Roman"));
  }

  void savedFilesAreUtf8WithLfUnlessTheClassicFormIsChosen() {
    CopierRig rig;
    rig.OpenOnVersion(0);
    CopierDialog& c = *rig.copier;
    c.destinationButtons[1]->click();
    c.styleButtons[2]->click();
    ChooseRange(c, {0, 0, 1}, {0, 0, 1});
    c.okButton->click();
    QCOMPARE(rig.FileText(), QByteArray("Genesis 1:2\nALP 1\n\n"));
    QVERIFY(rig.data->settings);
    // The option is read at each copy: the same open dialog writes "\r\n" line ends on the next
    // click without being prepared again.
    rig.data->settings->Options().classicTextFiles = true;
    c.okButton->click();
    QCOMPARE(rig.FileText(), QByteArray("Genesis 1:2\r\nALP 1\r\n\r\n"));
  }

  // A classic file cannot hold the Hebrew letters: the Copier says which, in
  // the active language.
  void aClassicFileNamesWhatItsCodePageCannotHold() {
    CopierRig rig(AddHebrewVersion);
    rig.data->languages.LoadLanguage(1);
    rig.data->settings->Options().classicTextFiles = true;
    int hebrew = -1;
    for (size_t i = 0; i < rig.data->versions.size(); ++i) {
      if (rig.data->versions[i]->Abbreviation() == "HEB") hebrew = int(i);
    }
    rig.OpenOnVersion(hebrew);
    CopierDialog& c = *rig.copier;
    c.destinationButtons[1]->click();
    ChooseRange(c, {0, 0, 0}, {0, 0, 0});
    QString shown;
    SetErrorBoxForTests([&](const QString& text) { shown = text; });
    c.okButton->click();
    // The callback refers to the local `shown`, so it is removed before the checks; a failing
    // check returns at once and would leave it installed with a dead reference.
    SetErrorBoxForTests({});
    QVERIFY2(shown.startsWith(QStringLiteral("ES Code page 1252 cannot hold ")), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("ב")), qPrintable(shown));
    // The file is written in spite of the message, with question marks in place of the letters.
    QVERIFY(rig.FileText().contains("???"));
  }

  void pdfFilePagesCarryTheRangeTheVersionAndThePageCount() {
    CopierRig rig;
    rig.OpenOnVersion(0);
    CopierDialog& c = *rig.copier;
    const QString pdf = rig.out.filePath(QStringLiteral("copy.pdf"));
    int asked = 0;
    // An empty path means that the user cancelled. From the second call on the same path is
    // returned, so the last copy of this test overwrites the first PDF.
    c.SetPdfFileChooser([&] { return ++asked > 1 ? pdf : QString(); });  // cancelled first
    c.destinationButtons[3]->click();
    QCOMPARE(c.okButton->text(), QStringLiteral("Save PDF"));
    QCOMPARE(c.ChosenDestination(), CopierDialog::Destination::kPdf);
    c.styleButtons[2]->click();
    ChooseRange(c, {0, 0, 1}, {0, 1, 1});
    c.okButton->click();
    QVERIFY(!QFile::exists(pdf));
    c.okButton->click();
    const QString text = PdfText(pdf);
    // The range is verses 1 to 4 of the map. The heading names the book once and gives chapter and
    // verse on both sides; within a single chapter, as in the last copy below, the end is
    // shortened to its verse: "Genesis 1:1-3".
    QVERIFY2(text.contains(QStringLiteral("Genesis 1:2-2:2, Alpha Version")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Page 1 of 1")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("ALP 4")), qPrintable(text));
    QVERIFY(!c.Printer().Printing());
    // The document's title is its heading.
    QCOMPARE(PdfTitle(pdf), QStringLiteral("Genesis 1:2-2:2, Alpha Version"));
    // And the next copy's title is its own.
    ChooseRange(c, {0, 0, 0}, {0, 0, 2});
    c.okButton->click();
    QCOMPARE(PdfTitle(pdf), QStringLiteral("Genesis 1:1-3, Alpha Version"));
  }

  // Without a printer queue the print dialog would offer nothing: the
  // Copier says so and switches to the PDF file destination, printing
  // nothing yet.
  void withoutAPrinterQueueThePrinterDestinationOffersThePdfFile() {
    if (!QPrinterInfo::availablePrinters().isEmpty()) QSKIP("this machine has a printer queue");
    CopierRig rig;
    rig.OpenOnVersion(0);
    CopierDialog& c = *rig.copier;
    int pdfChoices = 0;
    c.SetPdfFileChooser([&] {
      ++pdfChoices;
      return QString();
    });
    QString shown;
    SetErrorBoxForTests([&](const QString& text) { shown = text; });
    // No printer chooser is set here, unlike in the other printing tests, so the dialog has to
    // look for a queue itself.
    c.destinationButtons[2]->click();
    c.okButton->click();
    SetErrorBoxForTests({});
    QCOMPARE(shown, UiText(*rig.data).Message(234));
    QVERIFY(c.destinationButtons[3]->isChecked());
    QCOMPARE(c.ChosenDestination(), CopierDialog::Destination::kPdf);
    QCOMPARE(c.okButton->text(), QStringLiteral("Save PDF"));
    // Switching the destination is all that this click does; the PDF file name is asked for only
    // on the next OK.
    QCOMPARE(pdfChoices, 0);
    QVERIFY(!c.Printer().Printing());
  }

  void escapeWhilePrintingAbortsTheDocument() {
    CopierRig rig;
    rig.OpenOnVersion(0);
    CopierDialog& c = *rig.copier;
    const QString pdf = rig.out.filePath(QStringLiteral("aborted.pdf"));
    c.SetPrinterChooser([&](QPrinter& printer) {
      printer.setOutputFileName(pdf);
      PressEscape(&c);  // pressed once the text is built, before the first line
      return true;
    });
    c.destinationButtons[2]->click();
    c.okButton->click();
    QVERIFY(!c.Printer().Printing());
    // PdfText is empty if no readable file was left, so this holds whether or not the abort leaves
    // a PDF behind.
    QVERIFY(!PdfText(pdf).contains(QStringLiteral("ALP")));
  }

  void aFileThatCannotBeWrittenShowsTheErrorBox() {
    CopierRig rig;
    rig.OpenOnVersion(0);
    QStringList errors;
    SetErrorBoxForTests([&](const QString& text) { errors << text; });
    // The folder "missing" is never created, so the file cannot be opened for writing.
    rig.file = rig.out.filePath(QStringLiteral("missing/copy.txt"));
    rig.copier->destinationButtons[1]->click();
    rig.copier->okButton->click();
    SetErrorBoxForTests({});
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].contains(QStringLiteral("Unable to write to ")) && errors[0].contains(QStringLiteral("missing")),
             qPrintable(errors[0]));
    // An override cursor left in place would keep the wait cursor over the whole application after
    // the error.
    QVERIFY(QApplication::overrideCursor() == nullptr);
  }

  // A PDF that cannot be begun says which file and why, in the one error
  // box, and leaves no document open.
  void aPdfThatCannotBeWrittenNamesTheFileAndTheReason() {
    struct Case {
      const char* name;
      QString path;
      QString reason;
    };
    CopierRig rig;
    // A folder that carries the PDF's name makes the open fail for another reason than a missing
    // parent folder does.
    QVERIFY(QDir(rig.out.path()).mkdir(QStringLiteral("folder.pdf")));
    const Case cases[] = {
        {"missing folder", rig.out.filePath(QStringLiteral("missing/copy.pdf")), QStringLiteral("No such file or directory")},
        {"a folder by that name", rig.out.filePath(QStringLiteral("folder.pdf")), QStringLiteral("Is a directory")},
    };
    rig.OpenOnVersion(0);
    CopierDialog& c = *rig.copier;
    for (const Case& t : cases) {
      c.SetPdfFileChooser([&] { return t.path; });
      QStringList errors;
      SetErrorBoxForTests([&](const QString& text) { errors << text; });
      c.destinationButtons[3]->click();
      c.okButton->click();
      SetErrorBoxForTests({});
      // Comparing the whole list checks the wording and also that the box appeared just once.
      QCOMPARE(errors, QStringList({t.path + QStringLiteral(": Unable to begin printing. ") + t.reason}));
      QVERIFY2(!c.Printer().Printing(), t.name);
      QVERIFY2(QApplication::overrideCursor() == nullptr, t.name);
    }
  }

  void copiesTheHitsInsideTheRange() {
    CopierRig rig;
    auto* results = new SourceWindow(CopierSource::Kind::kResults, QStringLiteral("Search results"));
    results->verses = {1, 4, 7};
    rig.AddSource(results);
    CopierDialog& c = *rig.copier;
    QVERIFY(c.PrepareToShow());
    QCOMPARE(c.windowTitle(), QStringLiteral("Copier - Search results"));
    // The range offered runs from the first hit to the last: verse 1 is Genesis 1:2 and verse 7 is
    // Exodus 1:3.
    QVERIFY((Shown(c.rangeGroup->fromBookBox, c.rangeGroup->fromChapterBox, c.rangeGroup->fromVerseBox) == Place{0, 0, 1}));
    QVERIFY((Shown(c.rangeGroup->toBookBox, c.rangeGroup->toChapterBox, c.rangeGroup->toVerseBox) == Place{1, 0, 2}));
    c.destinationButtons[1]->click();
    c.styleButtons[4]->click();
    // Genesis 1:3 to Exodus 1:4 covers verses 2 to 8, which takes in hits 4 and 7 but not 1. The
    // reference line names the first and last verse copied, not the ends of the range.
    ChooseRange(c, {0, 0, 2}, {1, 0, 3});
    c.okButton->click();
    QCOMPARE(rig.FileText(), QByteArray("ALP 4\n\nALP 7\n\nGenesis 2:2 - Exodus 1:3\n"));
    // No hit in the range: nothing is copied, nothing asked.
    ChooseRange(c, {0, 0, 2}, {0, 1, 0});
    c.okButton->click();
    QCOMPARE(rig.fileChoices, 1);
  }

  void copiesTheNotesWithTheirLineBreaks() {
    CopierRig rig;
    auto* notes = new SourceWindow(CopierSource::Kind::kNotes, QStringLiteral("My notes"));
    notes->verses = {2, 5, 8};
    // The explicit lengths keep the closing zero that stored notes carry; a std::string made from
    // the literal alone would stop before it. The note at verse 5 is only a zero, thus empty, and
    // is left out of the copy.
    notes->notes = {{2, std::string("first\nline\0", 12)}, {5, std::string(1, '\0')}, {8, std::string("last\0", 5)}};
    rig.AddSource(notes);
    CopierDialog& c = *rig.copier;
    QVERIFY(c.PrepareToShow());
    QCOMPARE(c.windowTitle(), QStringLiteral("Copier - My notes"));
    c.destinationButtons[1]->click();
    c.styleButtons[2]->click();
    c.okButton->click();
    QCOMPARE(rig.FileText(), QByteArray("Genesis 1:3\nfirst\nline\n\nExodus 1:4\nlast\n\n"));
    // An empty note list offers the whole map and copies nothing.
    notes->verses.clear();
    QVERIFY(c.PrepareToShow());
    QVERIFY((Shown(c.rangeGroup->toBookBox, c.rangeGroup->toChapterBox, c.rangeGroup->toVerseBox) == Place{1, 0, 3}));
    c.okButton->click();
    QCOMPARE(rig.fileChoices, 1);
  }

  void copiesTheSelectedTopics() {
    CopierRig rig;
    const auto& library = rig.data->catalogue.Library();
    // The names.dat written by the rig is the only library module, so library[0] below is that
    // dictionary.
    QCOMPARE(library.size(), size_t(1));
    LibraryBook book(rig.dir.Path() / library[0].fileName, library[0]);
    auto* dictionary = new SourceWindow(CopierSource::Kind::kTopics, QStringLiteral("Names"));
    dictionary->book = &book;
    rig.AddSource(dictionary);
    CopierDialog& c = *rig.copier;
    QVERIFY(c.PrepareToShow());
    QCOMPARE(c.pages->currentWidget(), c.topicsPage);
    QCOMPARE(c.windowTitle(), QStringLiteral("Copier - Names"));
    QCOMPARE(c.topicList->count(), 3);
    c.topicDestinationButtons[1]->click();
    QCOMPARE(c.okButton->text(), QStringLiteral("Save"));
    c.okButton->click();  // nothing selected: nothing copied
    QCOMPARE(rig.fileChoices, 0);
    // Selected last topic first, yet the file has Abel before Seth: topics are copied in list
    // order. Cain, not selected, is left out.
    c.topicList->item(2)->setSelected(true);
    c.topicList->item(0)->setSelected(true);
    c.okButton->click();
    QCOMPARE(rig.FileText(), QByteArray("Abel\n\nSon of Adam.\n\n\nSeth\n\nThird son.\n\n\n"));
  }

  void theFramesCopierCommandNeedsASource() {
    CopierRig rig;
    QVERIFY(!rig.copier->PrepareToShow());
    // A topics window whose book is null does not count as a source either.
    rig.AddSource(new SourceWindow(CopierSource::Kind::kTopics, QStringLiteral("No book")));
    QVERIFY(!rig.copier->PrepareToShow());
    // The frame's command opens the dialog modally on a text window.
    rig.frame->OpenVersionWindow(0, 0);
    // Closes the dialog once it runs (events are also delivered while it is
    // being set up).
    QTimer closer;
    bool wasModal = false;
    // Triggering the command blocks in the dialog's own event loop, so only a timer running inside
    // that loop can look at the dialog and close it.
    QObject::connect(&closer, &QTimer::timeout, rig.copier, [&rig, &wasModal] {
      if (!rig.copier->isVisible()) return;
      wasModal = rig.copier->isModal();
      rig.copier->closeButton->click();
    });
    closer.start(10);
    // QAction ignores trigger() while it is disabled, so the command is enabled by hand rather
    // than waiting for the frame to do it.
    test::FrameItem(*rig.frame, "copierAction")->setEnabled(true);
    test::FrameItem(*rig.frame, "copierAction")->trigger();
    QVERIFY(wasModal);
    QVERIFY(!rig.copier->isVisible());
    // The title comes from the text window opened last, not from the topics window added before
    // it.
    QCOMPARE(rig.copier->windowTitle(), QStringLiteral("Copier - Alpha Version [ALP]"));
  }
};

}  // namespace vbl::ui

// QTEST_MAIN creates the QApplication that the widgets and the clipboard need; the guiless form
// would not.
QTEST_MAIN(vbl::ui::CopierDialogTest)
#include "copierdialog_test.moc"
