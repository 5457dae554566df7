// LinePrinter is the line printer on the system's printer: the layout of
// LinePrinterLayout on a QtPageDevice, plus the printer's font and the
// progress window. The Copier owns one and prints its text through it:
//
//   QPrintDialog(&lp.Printer()) ...;  lp.RefreshMargins();  lp.SetFont(font);
//   lp.BeginDoc();  lp.WriteLine(line) ...;  lp.AbortDoc() or lp.EndDoc();
//
// Printer failures raise VblError naming the PDF file and why it failed.
// Setting Printer().setOutputFileName() prints to that PDF file instead, which
// works without any printer installed; with neither a printer nor a file
// BeginDoc raises "Unable to begin printing.". Texts are bytes of the code page given at construction,
// which must outlive the printer.
#pragma once

#include <QFont>
#include <QObject>
#include <QPrinter>
#include <memory>

#include "core/base/codepage.h"
#include "core/base/textcodec.h"
#include "core/print/lineprinterlayout.h"

namespace vbl::ui {

class QtPageDevice;
class PrintProgressDialog;

class LinePrinter final : public QObject, public LinePrinterLayout {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(LinePrinter)

 public:
  // The font starts as "Courier New", 10 points.
  explicit LinePrinter(const CodePage& codePage, QObject* parent = nullptr);
  ~LinePrinter() override;

  // The printer itself, for the print dialog and for printing to a file.
  QPrinter& Printer();

  QFont Font() const;
  // Throws nothing; takes the font's metrics anew while printing.
  void SetFont(const QFont& font);

  // The form of every text the layout is given from now on (the copy, its
  // headings, the date): code-page bytes, as at the start, or UTF-8.
  void SetTextEncoding(TextEncoding encoding);
  TextCodec Codec() const { return TextCodec(m_encoding, m_codePage); }

  // The progress window while one is shown, else null.
  PrintProgressDialog* ProgressDialog() const { return m_progressDialog.get(); }

 private:
  void ShowProgressDialog(std::optional<std::string_view> status);

  QtPageDevice& m_qtDevice;  // owned by the layout
  const CodePage& m_codePage;
  TextEncoding m_encoding = TextEncoding::kCodePage;
  std::unique_ptr<PrintProgressDialog> m_progressDialog;
};

}  // namespace vbl::ui
