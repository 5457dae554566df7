// QtPageDevice is the line printer's page device on a QPrinter: any printer
// the system has, or a PDF file when the printer's output file name is set.
// It paints with a QPainter in the printer's own resolution, from the
// printable area's corner, and converts the line printer's 8-bit texts
// from the program's code page. It owns the printer; the code page must
// outlive it.
#pragma once

#include <QFont>
#include <QPainter>
#include <QPrinter>

#include "core/base/codepage.h"
#include "core/base/textcodec.h"
#include "core/print/pagedevice.h"

namespace vbl::ui {

class QtPageDevice final : public PageDevice {
 public:
  explicit QtPageDevice(const CodePage& codePage);
  ~QtPageDevice() override;
  QtPageDevice(const QtPageDevice&) = delete;
  QtPageDevice& operator=(const QtPageDevice&) = delete;

  QPrinter& Printer() { return m_printer; }
  const QFont& Font() const { return m_font; }
  // Takes the font with its point size; it prints true to size on the
  // printer's resolution.
  void SetFont(const QFont& font);
  // How the texts the device is given are stored (code page at first).
  void SetTextEncoding(TextEncoding encoding) { m_encoding = encoding; }

  PageGeometry Geometry() const override;
  int TextWidth(std::string_view text) override;
  int TextHeight(std::string_view text) override;
  FontMetrics Metrics() override;
  void DrawText(int x, int y, std::string_view text, const TextClip* clip) override;
  void DrawLine(int x1, int y1, int x2, int y2, int penWidth) override;
  bool BeginDocument() override;
  bool NewPage() override;
  bool EndDocument() override;
  // A PDF file being written is closed and removed. A system printer that
  // cannot withdraw the job gets what was printed so far, and the abort
  // reports failure.
  bool AbortDocument() override;
  bool Printing() const override;
  int PageNumber() const override { return m_pageNumber; }
  // The PDF file's path while printing to one.
  std::string OutputFile() const override;
  bool TextIsUtf8() const override { return m_encoding == TextEncoding::kUtf8; }
  void SetTextRightToLeft(bool rightToLeft) override { m_rightToLeft = rightToLeft; }
  // Why a PDF file could not be begun, as the file system says.
  std::string FailureReason() const override { return m_failureReason; }
  std::string Title() const override;
  void SetTitle(std::string_view title) override;
  PrinterOrientation Orientation() const override;
  void SetOrientation(PrinterOrientation orientation) override;

 private:
  QString Decode(std::string_view text) const;
  // The current font, in italics when asked.
  QFont StyledFont(bool italic) const;
  // The printer's minimum margins in device pixels: left, top, right, bottom.
  QMargins MinimumMargins() const;

  const CodePage& m_codePage;
  TextEncoding m_encoding = TextEncoding::kCodePage;
  bool m_rightToLeft = false;  // the texts drawn next are right-to-left paragraphs
  QPrinter m_printer;
  QPainter m_painter;
  QFont m_font;
  QPoint m_origin;  // the printable area's corner on the sheet, during a document
  int m_pageNumber = 0;
  std::string m_failureReason;  // of the last BeginDocument, UTF-8
};

}  // namespace vbl::ui
