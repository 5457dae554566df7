/*
 * Gets a SWORD reader out of a shared library loaded at run time. OpenSwordLibrary takes the
 * factory function from LoadEntryPoint, calls it and puts the raw pointer it returns under a
 * unique_ptr. LoadEntryPoint stops at the first candidate that loads.
 */
#include <dlfcn.h>

#include <string>

#include "core/base/error.h"
#include "sword/swordreader.h"

namespace vbl {
namespace {

std::filesystem::path ExecutableFolder() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self.parent_path();
}

VblOpenSwordLibraryFunction LoadEntryPoint() {
  const std::filesystem::path folder = ExecutableFolder();
  std::string tried;
  void* module = nullptr;
  for (const std::filesystem::path& candidate :
       {folder / kSwordReaderFileName, folder.parent_path() / "lib" / "verbalumen" / kSwordReaderFileName,
        std::filesystem::path(kSwordReaderFileName)}) {
    // A path that does not exist is passed over in silence, so `tried` holds real load errors; the
    // bare name has no folder to test and goes straight to dlopen.
    if (candidate.has_parent_path() && !std::filesystem::exists(candidate)) continue;
    // RTLD_NOW resolves functions here, so an unresolved one fails this load and not some later
    // call.
    module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module != nullptr) break;
    if (!tried.empty()) tried += "; ";
    tried += dlerror();
  }
  if (module == nullptr) {
    throw VblError::NotFound(kSwordReaderFileName, "cannot read SWORD modules without it (" + tried + ")");
  }
  const auto open = reinterpret_cast<VblOpenSwordLibraryFunction>(dlsym(module, kVblOpenSwordLibrarySymbol));
  if (open == nullptr) throw VblError::Corruption(kSwordReaderFileName, "the module has no entry point");
  // Never unloaded: libsword's statics and the readers' code outlive a call.
  return open;
}

}  // namespace

std::unique_ptr<SwordReader> OpenSwordLibrary(const std::optional<std::filesystem::path>& path) {
  // Loading it again only counts up dlopen's reference.
  const VblOpenSwordLibraryFunction open = LoadEntryPoint();
  // The entry point copies the path, so the pointer need not outlive the call.
  return std::unique_ptr<SwordReader>(open(path ? &*path : nullptr));
}

}  // namespace vbl
