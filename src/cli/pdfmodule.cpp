/*
 * Loads the PDF writer at run time and passes it the job through one C function. The candidate
 * paths are tried in order and the first that loads is used. The writer reports failure by status
 * and text buffer, which become a VblError here.
 */
#include "cli/pdfmodule.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>

#include "core/base/error.h"

namespace vbl::cli {
namespace {

constexpr const char* kModuleName = "libvbl_pdf.so";

std::filesystem::path ExecutableFolder() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self.parent_path();
}

}  // namespace

void WritePdf(const VblPdfJob& job) {
  const std::filesystem::path folder = ExecutableFolder();
  std::string tried;
  void* module = nullptr;
  // For /usr/bin/vbl these are /usr/bin/libvbl_pdf.so, then /usr/lib/verbalumen/libvbl_pdf.so.
  for (const std::filesystem::path& candidate :
       {folder / kModuleName, folder.parent_path() / "lib" / "verbalumen" / kModuleName}) {
    module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module != nullptr) break;
    if (!tried.empty()) tried += ", ";
    tried += candidate.string();
  }
  if (module == nullptr) {
    throw VblError::NotFound(job.path, "cannot write a PDF without the PDF writer (" + tried + ")");
  }
  const auto write = reinterpret_cast<VblWritePdfFunction>(dlsym(module, kVblWritePdfSymbol));
  if (write == nullptr) throw VblError::Corruption(kModuleName, "the PDF writer has no entry point");
  // Zeroed so that the message is an empty string if the writer fails without filling it.
  char error[1024] = {};
  // The module stays loaded: Qt's threads and statics outlive the call.
  if (write(&job, error, sizeof error) != 0) throw VblError::Io(job.path, error);
}

}  // namespace vbl::cli
