#include "cli/pdfmodule.h"

#include <string>

#include "cli/helpermodule.h"
#include "core/base/error.h"

namespace vbl::cli {
namespace {

constexpr const char* kModuleName = "libvbl_pdf.so";

}  // namespace

void WritePdf(const VblPdfJob& job) {
  std::string tried;
  void* module = LoadHelperModule(kModuleName, tried);
  if (module == nullptr) {
    throw VblError::NotFound(job.path, "cannot write a PDF without the PDF writer (" + tried + ")");
  }
  const auto write =
      reinterpret_cast<VblWritePdfFunction>(HelperModuleSymbol(module, kModuleName, kVblWritePdfSymbol));
  char error[1024] = {};
  if (write(&job, error, sizeof error) != 0) throw VblError::Io(job.path, error);
}

}  // namespace vbl::cli
