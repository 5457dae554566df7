// CopyDelivery takes a finished copy where the Copier's user sends it other
// than the clipboard: a text file (UTF-8 with LF, or the classic form the
// Options ask for), the printer, or a PDF file. It owns what that takes and
// makes it on first use: the two save dialogs (a file dialog starts watching
// and listing its folder, which no start of the program should wait for; each
// keeps its folder from one use to the next) and the line printer (a QPrinter
// loads the system's print plugin and asks for its printers). Tests put
// choosers in place of the dialogs.
#pragma once

#include <QFont>
#include <QString>
#include <functional>
#include <string>

#include "core/app/programdata.h"
#include "core/base/textcodec.h"
#include "core/print/copyprinting.h"

class QFileDialog;
class QPrinter;
class QWidget;

namespace vbl::ui {

class LinePrinter;
class UiText;

class CopyDelivery final {
 public:
  // Asks for the file to write: the chosen path, or empty when cancelled.
  using FileChooser = std::function<QString()>;
  // Runs the print dialog on the printer: false when cancelled.
  using PrinterChooser = std::function<bool(QPrinter&)>;

  // How a copy prints: its pages (heading and footer in the form of the
  // copy, direction), its font, and how the copy is stored.
  struct Pages {
    CopyPageSetup setup;
    QFont font;
    TextCodec codec;
  };

  // `owner` parents the dialogs and the line printer; both must outlive this.
  CopyDelivery(const ProgramData& data, QWidget& owner);
  CopyDelivery(const CopyDelivery&) = delete;
  CopyDelivery& operator=(const CopyDelivery&) = delete;

  void SetFileChooser(FileChooser chooser) { m_fileChooser = std::move(chooser); }
  void SetPdfFileChooser(FileChooser chooser) { m_pdfFileChooser = std::move(chooser); }
  void SetPrinterChooser(PrinterChooser chooser) { m_printerChooser = std::move(chooser); }
  LinePrinter& Printer();
  // The save dialogs' captions and filters in the active language.
  void CaptionFileDialogs(const UiText& text);

  // Asks for a file and writes `text` (stored as `codec` says) to it whole,
  // or leaves the old file as it was; says what a classic file could not
  // hold. Does nothing when no file is chosen. Throws VblError (kIo) naming
  // the file when it cannot be written.
  void SaveToFile(const std::string& text, const TextCodec& codec);
  // Asks for a printer and prints `text`; false, printing nothing, when the
  // system has no printer (the caller offers the PDF file instead). True
  // also when the user cancels. Throws VblError from the printer.
  bool Print(const std::string& text, const Pages& pages);
  // Asks for a PDF file and prints `text` to it. Throws VblError naming the
  // file when it cannot be written.
  void SaveAsPdf(const std::string& text, const Pages& pages);

 private:
  // The chooser's or, without one, the dialog's file (the PDF file's with
  // `pdf`, else the text file's); empty when cancelled.
  QString ChooseFile(bool pdf);
  QFileDialog& FileDialog(bool pdf);
  void PrintPages(const std::string& text, const Pages& pages);

  const ProgramData& m_data;
  QWidget& m_owner;
  FileChooser m_fileChooser;
  FileChooser m_pdfFileChooser;
  PrinterChooser m_printerChooser;
  LinePrinter* m_linePrinter = nullptr;  // a child of the owner, once Printer() has made it
  QFileDialog* m_saveDialog = nullptr;   // made by FileDialog
  QFileDialog* m_pdfDialog = nullptr;
};

}  // namespace vbl::ui
