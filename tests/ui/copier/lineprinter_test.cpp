/*
 * Prints small documents through LinePrinter and checks what reaches the paper, by sending the
 * output to a PDF file and reading it back with the external program pdftotext. PdfText gives the
 * text page by page, and WordBoxes gives the place of single words, so both content and layout can
 * be compared. SetUpLikeTheCopier gives a printer its file, margins, title and font before
 * BeginDoc opens the document; EndDoc or AbortDoc closes it, and the file is looked at after that.
 * Other tests stay away from the file and check the printer's state, its failures at the start and
 * its progress window.
 */
#include "ui/copier/lineprinter.h"

#include <QFile>
#include <QLabel>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "core/base/codepage.h"
#include "core/base/error.h"
#include "ui/copier/printprogressdialog.h"

namespace vbl::ui {
namespace {

// The text of a PDF file, pages separated by form feeds.
QString PdfText(const QString& path) {
  // An empty string stands for a timeout, a program that did not start or a bad exit code. The
  // callers look for text they expect, so such a failure makes them fail too.
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

// Coordinates are points counted from the top left corner of the page, so yMin is the distance
// from the upper edge.
struct WordBox {
  double xMin = 0;
  double yMin = 0;
  double xMax = 0;
};

// The boxes of every occurrence of `word` in a PDF file, in points.
std::vector<WordBox> WordBoxes(const QString& path, const QString& word) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
  // A timeout gives an empty list, which the caller catches by asking for exactly one box.
  if (!process.waitForFinished(30000)) return {};
  const QString html = QString::fromUtf8(process.readAllStandardOutput());
  // The captures are xMin, yMin, xMax and the word; yMax is matched but not kept. The raw string
  // needs its own delimiter because the pattern itself contains a parenthesis followed by a quote,
  // which would end a plain one.
  const QRegularExpression pattern(QStringLiteral(
      R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]*)</word>)re"));
  std::vector<WordBox> boxes;
  for (const QRegularExpressionMatch& m : pattern.globalMatch(html)) {
    if (m.captured(4) == word) {
      boxes.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble()});
    }
  }
  return boxes;
}

// The way the Copier sets the printer up.
void SetUpLikeTheCopier(LinePrinter& lp, const QString& pdf) {
  // The .pdf ending makes QPrinter write PDF instead of using a printer.
  lp.Printer().setOutputFileName(pdf);
  // Margins are in inches: 0.5 is 36 points on the page.
  lp.SetMarginTop(0.5f);
  lp.SetMarginBottom(0.5f);
  lp.SetMarginLeft(0.5f);
  lp.SetMarginRight(0.5f);
  lp.SetTitle("Versarion");
  lp.RefreshMargins();
  lp.SetFont(QFont(QStringLiteral("Courier New"), 10));
}

}  // namespace

class LinePrinterTest final : public QObject {
  Q_OBJECT

 private slots:
  // When initTestCase fails, Qt Test runs none of the test functions, so a missing tool is
  // reported once and not as a row of puzzling text mismatches.
  void initTestCase() {
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "pdftotext (poppler-utils) is needed");
  }

  void printsLinesPagesAndFooterToPdf() {
    // Declared before the printer and so destroyed after it: the directory is still there while
    // the printer exists.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    CodePage cp1252(1252);
    LinePrinter lp(cp1252);
    SetUpLikeTheCopier(lp, pdf);
    lp.SetTableFormat(">7.27");
    // {$PAGE} and {$TITLE} are filled in on each page, giving "Page 2 of Versarion" on the second.
    lp.SetFooter("Page {$PAGE} of {$TITLE}");

    lp.BeginDoc();
    QVERIFY(lp.Printing());
    // The page number is noted before each write. This matches the file as long as the line that
    // fills a page is followed by the page break at once, and the break does not wait for the next
    // line.
    std::vector<int> pageOfLine;
    for (int i = 1; i <= 150; ++i) {
      pageOfLine.push_back(lp.Device().PageNumber());
      lp.WriteLine(QStringLiteral("Line %1 of the text").arg(i, 3, 10, QLatin1Char('0')).toStdString());
    }
    // Byte 0xE9 is é in code page 1252. The blank after it also ends the hex escape, which would
    // otherwise swallow following hex digits.
    lp.WriteLine("Caf\xe9 au lait");  // a code page 1252 byte
    const int pages = lp.Device().PageNumber();
    lp.EndDoc();
    QVERIFY(!lp.Printing());
    QVERIFY(pages >= 2);

    // pdftotext ends each page with a form feed, so splitting leaves an empty part after the last
    // page; without skipping it the size would be one more than the page count.
    const QStringList text = PdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QCOMPARE(text.size(), pages);
    for (int page = 1; page <= pages; ++page) {
      QVERIFY2(text[page - 1].contains(QStringLiteral("Page %1 of Versarion").arg(page)),
               qPrintable(QStringLiteral("footer of page %1").arg(page)));
    }
    for (int i = 1; i <= 150; ++i) {
      const QString line = QStringLiteral("Line %1 of the text").arg(i, 3, 10, QLatin1Char('0'));
      QVERIFY2(text[pageOfLine[i - 1] - 1].contains(line), qPrintable(line));
    }
    QVERIFY(text.last().contains(QStringLiteral("Café au lait")));
  }

  void wrapsALongLineAtABlank() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("wrap.pdf"));
    CodePage cp1252(1252);
    LinePrinter lp(cp1252);
    SetUpLikeTheCopier(lp, pdf);
    std::string line;
    QStringList words;
    for (int i = 0; i < 20; ++i) {
      // Ten words of 5 characters and ten of 6, each with a blank, make 130 characters. An A4
      // sheet with these margins has 595 - 72 = 523 points, or 87 characters of 6 points, so the
      // line needs two rows.
      line += "word" + std::to_string(i) + " ";
      words << QStringLiteral("word%1").arg(i);
    }
    lp.BeginDoc();
    // Courier is a fixed pitch font, so the width of one letter serves for all of them.
    const int fitting = lp.TextArea().printWidth / lp.Device().TextWidth("w");
    QVERIFY(int(line.size()) > fitting);
    lp.WriteLine(line);
    lp.WriteLine("after");
    // Two rows for the long line and one for "after".
    QCOMPARE(lp.LineCount(), 3);
    lp.EndDoc();
    // Broken between two words, nothing lost.
    const QStringList lines = PdfText(pdf).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(lines.size() >= 3);
    QVERIFY(lines[0].size() <= fitting);
    // Joining the words of both rows must give the original list, so a word cut in two would show
    // up as a difference.
    QCOMPARE(lines[0].split(QLatin1Char(' '), Qt::SkipEmptyParts) +
                 lines[1].split(QLatin1Char(' '), Qt::SkipEmptyParts),
             words);
    QCOMPARE(lines[2].trimmed(), QStringLiteral("after"));
  }

  void textStartsAtTheMarginsWhateverTheDialogSet() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("margins.pdf"));
    CodePage cp1252(1252);
    LinePrinter lp(cp1252);
    // What a print dialog may leave behind.
    lp.Printer().setFullPage(false);
    // 20 mm are about 57 points. If these margins stayed in force, the text would start some 20
    // points away from the expected 36.
    lp.Printer().setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    SetUpLikeTheCopier(lp, pdf);
    lp.BeginDoc();
    lp.WriteLine("First");
    lp.SetAlignment(TextAlignment::kRightJustify);
    lp.WriteLine("Right");
    lp.EndDoc();
    // A4 is 595 points wide; half an inch is 36 points.
    const std::vector<WordBox> first = WordBoxes(pdf, QStringLiteral("First"));
    const std::vector<WordBox> right = WordBoxes(pdf, QStringLiteral("Right"));
    QCOMPARE(first.size(), size_t(1));
    QCOMPARE(right.size(), size_t(1));
    QVERIFY2(qAbs(first[0].xMin - 36) < 1.5, qPrintable(QString::number(first[0].xMin)));
    QVERIFY2(qAbs(first[0].yMin - 36) < 1.5, qPrintable(QString::number(first[0].yMin)));
    QVERIFY2(qAbs(right[0].xMax - (595 - 36)) < 1.5, qPrintable(QString::number(right[0].xMax)));
  }

  // SetUpLikeTheCopier is left out on purpose here: font and size must come from the LinePrinter's
  // own defaults.
  void fontPrintsTrueToSize() {
    CodePage cp1252(1252);
    LinePrinter lp(cp1252);
    // Courier's characters are 0.6 em wide: ten of them at 10 points are
    // 60 points, five sixths of an inch.
    const int dpi = lp.Device().Geometry().dpiX;
    const int width = lp.Device().TextWidth("MMMMMMMMMM");
    // The tolerance is a fiftieth of an inch: at 600 dpi the width may be 500 give or take 12.
    QVERIFY2(qAbs(width - dpi * 5 / 6) <= dpi / 50, qPrintable(QString::number(width)));
    QVERIFY(lp.LineHeight() > dpi * 10 / 72);
    QCOMPARE(lp.Font().family(), QStringLiteral("Courier New"));
    QCOMPARE(lp.Font().pointSize(), 10);
  }

  void abortedPdfIsRemoved() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("aborted.pdf"));
    CodePage cp1252(1252);
    LinePrinter lp(cp1252);
    SetUpLikeTheCopier(lp, pdf);
    bool aborted = false;
    // The callback runs inside AbortDoc, as the flag is checked right after the call returns.
    lp.SetOnAbortDoc([&] { aborted = true; });
    lp.BeginDoc();
    lp.WriteLine("never printed");
    lp.AbortDoc();
    QVERIFY(aborted);
    QVERIFY(!lp.Printing());
    QVERIFY(!QFile::exists(pdf));
    // The printer is ready for the next document.
    lp.BeginDoc();
    // The file name set before the aborted document still holds, so the second document goes to
    // the same path.
    lp.WriteLine("printed");
    lp.EndDoc();
    QVERIFY(PdfText(pdf).contains(QStringLiteral("printed")));
  }

  void withoutPrinterOrFileBeginFailsAndAFileStillWorks() {
    // With a printer installed BeginDoc could succeed and start a real print job.
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) QSKIP("a printer is installed");
    CodePage cp1252(1252);
    LinePrinter lp(cp1252);
    try {
      lp.BeginDoc();
      QFAIL("no error");
    } catch (const VblError& e) {
      QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Unable to begin printing."));
    }
    QVERIFY(!lp.Printing());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("later.pdf"));
    // The same object is used again, so the failed start must not leave it in a half open state.
    lp.Printer().setOutputFileName(pdf);
    lp.BeginDoc();
    lp.WriteLine("later");
    lp.EndDoc();
    QVERIFY(PdfText(pdf).contains(QStringLiteral("later")));
  }

  void anUnwritableFileFailsToBegin() {
    CodePage cp1252(1252);
    LinePrinter lp(cp1252);
    // The directory does not exist, so the file cannot be created and the error must come from
    // BeginDoc, not from a later write.
    lp.Printer().setOutputFileName(QStringLiteral("/nonexistent-directory/out.pdf"));
    QVERIFY_THROWS_EXCEPTION(VblError, lp.BeginDoc());
    QVERIFY(!lp.Printing());
  }

  void progressWindowFollowsTheDocument() {
    QTemporaryDir dir;
    CodePage cp1252(1252);
    LinePrinter lp(cp1252);
    SetUpLikeTheCopier(lp, dir.filePath(QStringLiteral("progress.pdf")));
    lp.SetShowProgress(true);
    QStringList seen;
    // Records what the progress window shows at each new line. A document without any WriteLine
    // gives one entry and one with a single WriteLine gives two, so opening and closing a document
    // account for one call between them.
    lp.SetOnNewLine([&] {
      const PrintProgressDialog* dialog = lp.ProgressDialog();
      if (dialog == nullptr) {
        seen << QStringLiteral("none");
        return;
      }
      // The three texts go into one arg call, so a percent sign inside one of them is not taken
      // for a place marker.
      seen << QStringLiteral("%1|%2|%3|%4")
                  .arg(dialog->isVisible())
                  .arg(dialog->statusLabel->text(), dialog->titleLabel->text(), dialog->pageNumberLabel->text());
    });
    lp.BeginDoc();
    lp.WriteLine("one");
    QVERIFY(lp.ProgressDialog() != nullptr);
    lp.EndDoc();
    // The window lasts no longer than the document; a pointer to it must not be kept past EndDoc.
    QCOMPARE(lp.ProgressDialog(), nullptr);
    QCOMPARE(seen, (QStringList{QStringLiteral("1|Currently Printing|Versarion|1"),
                                QStringLiteral("1|Currently Printing|Versarion|1")}));

    // Without ShowProgress no window appears.
    lp.SetShowProgress(false);
    seen.clear();
    lp.BeginDoc();
    lp.EndDoc();
    QCOMPARE(seen, QStringList{QStringLiteral("none")});
  }

  void marginsFollowThePrintersSheet() {
    CodePage cp1252(1252);
    LinePrinter lp(cp1252);
    lp.Printer().setPageSize(QPageSize(QPageSize::Letter));
    // Out of range values are clamped, not refused: 20 inches becomes the Letter width of 8.5 less
    // the right margin, and -1 becomes 0.
    lp.SetMarginLeft(20.0f);
    lp.SetMarginTop(-1.0f);
    QCOMPARE(lp.MarginLeft(), 8.5f - lp.MarginRight());
    QCOMPARE(lp.MarginTop(), 0.0f);
    lp.SetOrientation(PrinterOrientation::kLandscape);
    lp.RefreshMargins();
    QCOMPARE(lp.MarginLeft(), 8.5f - lp.MarginRight());  // stays inside the wider sheet
    // The clamped value is what was stored, so the wider sheet gives more room just when a larger
    // margin is asked for again: now 11 less the right margin.
    lp.SetMarginLeft(20.0f);
    QCOMPARE(lp.MarginLeft(), 11.0f - lp.MarginRight());
  }
};

}  // namespace vbl::ui

QTEST_MAIN(vbl::ui::LinePrinterTest)
#include "lineprinter_test.moc"
