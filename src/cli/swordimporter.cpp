// vbl import sword: handed to the SWORD importer module with its arguments.
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/helpermodule.h"
#include "cli/swordimporterentry.h"
#include "core/base/error.h"

namespace vbl::cli {
namespace {

constexpr const char* kModuleName = "libvbl_swordimport.so";

}  // namespace

int ImportSwordThroughModule(const std::vector<std::string>& args) {
  std::string tried;
  void* module = LoadHelperModule(kModuleName, tried);
  if (module == nullptr) {
    throw VblError::NotFound(kModuleName, "cannot import from SWORD without the SWORD importer (" + tried + ")");
  }
  const auto run = reinterpret_cast<VblImportSwordFunction>(
      HelperModuleSymbol(module, kModuleName, kVblImportSwordSymbol));
  // These pointers borrow the characters of args, which must stay unchanged until the call
  // returns. No null pointer closes the array, so the count alone marks its end.
  std::vector<const char*> argv;
  argv.reserve(args.size());
  for (const std::string& a : args) argv.push_back(a.c_str());
  // The module prints its own errors, so the status passes through without being turned into an
  // exception.
  return run(int(argv.size()), argv.data());
}

}  // namespace vbl::cli
