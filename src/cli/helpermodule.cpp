/*
 * Finds, loads and looks into the shared objects that single commands need. LoadHelperModule
 * returns a handle or nullptr, which the caller must check before passing it to
 * HelperModuleSymbol.
 */
#include "cli/helpermodule.h"

#include <dlfcn.h>

#include <filesystem>

#include "core/base/error.h"

namespace vbl::cli {
namespace {

std::filesystem::path ExecutableFolder() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self.parent_path();
}

}  // namespace

void* LoadHelperModule(const char* fileName, std::string& tried) {
  const std::filesystem::path folder = ExecutableFolder();
  tried.clear();
  for (const std::filesystem::path& candidate :
       {folder / fileName, folder.parent_path() / "lib" / "verbalumen" / fileName}) {
    // For /usr/bin/vbl this tries /usr/bin first, then /usr/lib/verbalumen. RTLD_NOW makes
    // unresolved functions fail here instead of during a later call, and RTLD_LOCAL keeps the
    // module's symbols out of later loads.
    if (void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) return module;
    if (!tried.empty()) tried += ", ";
    tried += candidate.string();
  }
  return nullptr;
}

void* HelperModuleSymbol(void* module, const char* fileName, const char* symbol) {
  void* address = dlsym(module, symbol);
  if (address == nullptr) throw VblError::Corruption(fileName, std::string("no entry point ") + symbol);
  return address;
}

}  // namespace vbl::cli
