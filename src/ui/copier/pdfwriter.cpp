// The PDF writer module behind `vbl copy --pdf`: the Copier's page layout
// (0.5 inch margins, heading, page count, italic added words) on Qt's PDF
// printer, started on the offscreen platform when no application runs.
#include <QGuiApplication>
#include <QPrinter>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "core/base/codepage.h"
#include "core/print/copyprinting.h"
#include "core/print/lineprinterlayout.h"
#include "core/print/pdfjob.h"
#include "ui/copier/qtpagedevice.h"

namespace {

constexpr float kMarginInches = 0.5f;

void Report(const std::string& message, char* error, size_t errorSize) {
  if (error == nullptr || errorSize == 0) return;
  const size_t n = std::min(message.size(), errorSize - 1);
  std::memcpy(error, message.data(), n);
  error[n] = 0;
}

// A command-line run shows Qt's own notes (no runtime directory, say) to
// nobody who could act on them; only its errors pass.
void QuietHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int vbl_write_pdf(const VblPdfJob* job, char* error,
                                                                     size_t errorSize) {
  try {
    std::unique_ptr<QGuiApplication> app;
    if (QCoreApplication::instance() == nullptr) {
      qInstallMessageHandler(QuietHandler);
      static int argc = 3;
      static char name[] = "vbl", option[] = "-platform", platform[] = "offscreen";
      static char* argv[] = {name, option, platform, nullptr};
      app = std::make_unique<QGuiApplication>(argc, argv);
    }
    const vbl::CodePage codePage(job->codePage);
    auto device = std::make_unique<vbl::ui::QtPageDevice>(codePage);
    vbl::ui::QtPageDevice& qt = *device;
    qt.SetTextEncoding(job->utf8Text != 0 ? vbl::TextEncoding::kUtf8 : vbl::TextEncoding::kCodePage);
    qt.Printer().setOutputFormat(QPrinter::PdfFormat);
    qt.Printer().setOutputFileName(QString::fromUtf8(job->path));
    qt.SetFont(QFont(QString::fromUtf8(job->fontName), job->fontPoints));
    vbl::LinePrinterLayout printer(std::move(device));
    printer.SetMarginTop(kMarginInches);
    printer.SetMarginBottom(kMarginInches);
    printer.SetMarginLeft(kMarginInches);
    printer.SetMarginRight(kMarginInches);
    const vbl::CopyPageSetup setup{job->heading, job->footer, job->italicBrackets != 0, job->rightToLeft != 0};
    vbl::PrintCopyText(printer, std::string_view(job->text, job->textSize), setup);
    return 0;
  } catch (const std::exception& e) {
    Report(e.what(), error, errorSize);
  } catch (...) {
    Report("the PDF could not be written", error, errorSize);
  }
  return 1;
}
