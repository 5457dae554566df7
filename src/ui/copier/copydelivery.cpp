/*
 * Takes finished copy text out of the Copier by two routes. Saving asks for a path, turns the text
 * into file bytes and commits them as one file. Printing and PDF output share a single QPrinter
 * and differ only in how they set it up; both end in PrintPages, which applies margins, font and
 * encoding before the text is laid out. Settings on that printer last from one copy to the next.
 */
#include "ui/copier/copydelivery.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QSaveFile>

#include "core/base/error.h"
#include "core/copier/copyfileform.h"
#include "core/lang/messagenumbers.h"
#include "ui/app/commandguard.h"
#include "ui/app/uitext.h"
#include "ui/app/userdocumentfolder.h"
#include "ui/copier/escapepoller.h"
#include "ui/copier/lineprinter.h"

namespace vbl::ui {
namespace {

constexpr float kMarginInches = 0.5f;

}  // namespace

CopyDelivery::CopyDelivery(const ProgramData& data, QWidget& owner) : m_data(data), m_owner(owner) {}

LinePrinter& CopyDelivery::Printer() {
  if (m_linePrinter == nullptr) {
    m_linePrinter = new LinePrinter(m_data.codePage, &m_owner);
    m_linePrinter->SetMarginTop(kMarginInches);
    m_linePrinter->SetMarginBottom(kMarginInches);
    m_linePrinter->SetMarginLeft(kMarginInches);
    m_linePrinter->SetMarginRight(kMarginInches);
    // Each copy titles its document with its heading; this is for the rest.
    m_linePrinter->SetTitle("Verbalumen");
    // Only a starting font: PrintPages puts the copy's own font in its place before printing.
    m_linePrinter->SetFont(QFont(QStringLiteral("Courier New"), 10));
  }
  return *m_linePrinter;
}

void CopyDelivery::CaptionFileDialogs(const UiText& text) {
  // A dialog that does not exist yet is skipped, because FileDialog captions each one when it
  // makes it.
  if (m_saveDialog != nullptr) {
    m_saveDialog->setWindowTitle(text.Message(message::kSave));
    m_saveDialog->setNameFilter(text.Message(message::kTextFileFilter) + QStringLiteral(" (*.txt)"));
  }
  if (m_pdfDialog != nullptr) {
    m_pdfDialog->setWindowTitle(text.Message(message::kSavePdf));
    m_pdfDialog->setNameFilter(text.Message(message::kPdfFileFilter) + QStringLiteral(" (*.pdf)"));
  }
}

QFileDialog& CopyDelivery::FileDialog(bool pdf) {
  // A reference to the member pointer, so the dialog made below stays in its slot and
  // CaptionFileDialogs already finds it there.
  QFileDialog*& dialog = pdf ? m_pdfDialog : m_saveDialog;
  if (dialog == nullptr) {
    dialog = new QFileDialog(&m_owner);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(pdf ? QStringLiteral("pdf") : QStringLiteral("txt"));
    dialog->setDirectory(QString::fromStdString(UserDocumentFolder(m_data).string()));
    // The description already names the pattern ("Text files [*.txt]").
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    CaptionFileDialogs(UiText(m_data));
  }
  return *dialog;
}

QString CopyDelivery::ChooseFile(bool pdf) {
  const FileChooser& chooser = pdf ? m_pdfFileChooser : m_fileChooser;
  if (chooser) return chooser();
  QFileDialog& dialog = FileDialog(pdf);
  // An empty selection gives an empty string through value(0), so callers need to test only for an
  // empty path.
  return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

void CopyDelivery::SaveToFile(const std::string& text, const TextCodec& codec) {
  const QString path = ChooseFile(false);
  if (path.isEmpty()) return;
  const bool classic = m_data.settings->ClassicTextFiles();
  std::string unheld;
  const std::string bytes =
      CopyFileBytes(text, classic ? CopyFileForm::kClassic : CopyFileForm::kUtf8Lf, codec, &unheld);
  // The old file stays as it was when the new text cannot be written whole.
  QSaveFile file(path);
  file.setDirectWriteFallback(true);
  // The tests stop at the first failure, so commit is reached only when the full byte count was
  // accepted; a short write throws like a failed open.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) ||
      !file.commit()) {
    const std::string name = path.toStdString();
    throw VblError::Io(name, "Unable to write to " + name);
  }
  // Shown after the commit: the file is already written when the user learns what it lacks.
  if (!unheld.empty()) {
    ShowPlainMessage(&m_owner, UiText(m_data)
                                   .Message(message::kCodePageLacks)
                                   .arg(m_data.codePage.Number())
                                   .arg(QString::fromStdString(unheld)));
  }
}

bool CopyDelivery::Print(const std::string& text, const Pages& pages) {
  QPrinter& printer = Printer().Printer();
  bool chosen = false;
  if (m_printerChooser) {
    chosen = m_printerChooser(printer);
  } else if (QPrinterInfo::availablePrinters().isEmpty()) {
    // Without a printer queue the print dialog has nothing to offer.
    ShowPlainMessage(&m_owner, UiText(m_data).Message(message::kNoPrinter));
    return false;
  } else {
    // An earlier SaveAsPdf leaves its path and PDF format on the shared printer; without this
    // reset the next print would go to that file.
    printer.setOutputFileName({});
    printer.setOutputFormat(QPrinter::NativeFormat);
    QPrintDialog dialog(&printer, &m_owner);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    chosen = dialog.exec() == QDialog::Accepted;
  }
  if (chosen) PrintPages(text, pages);
  return true;
}

void CopyDelivery::SaveAsPdf(const std::string& text, const Pages& pages) {
  const QString path = ChooseFile(true);
  if (path.isEmpty()) return;
  QPrinter& printer = Printer().Printer();
  // Set explicitly because the user may type a name without the .pdf suffix: "copy.txt" still
  // receives PDF output.
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  PrintPages(text, pages);
}

void CopyDelivery::PrintPages(const std::string& text, const Pages& pages) {
  LinePrinter& linePrinter = Printer();
  linePrinter.RefreshMargins();
  linePrinter.SetFont(pages.font);
  linePrinter.SetTextEncoding(pages.codec.Encoding());
  // Made only after the dialogs have closed, since a living poller swallows key and mouse input.
  EscapePoller escape;
  PrintCopyText(linePrinter, text, pages.setup, [&escape] { return escape.Pressed(); });
}

}  // namespace vbl::ui
