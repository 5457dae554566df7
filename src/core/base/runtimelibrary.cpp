/*
 * Wraps dlopen and dlsym, turning a null from either into a VblError that carries the soname.
 */
#include "core/base/runtimelibrary.h"

#include <dlfcn.h>

#include "core/base/error.h"

namespace vbl {

RuntimeLibrary::RuntimeLibrary(std::string soname) : m_soname(std::move(soname)) {
  // RTLD_NOW resolves the library's functions here, so a missing one fails the load, not a later
  // call.
  m_handle = dlopen(m_soname.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (m_handle == nullptr) {
    const char* reason = dlerror();
    throw VblError::NotFound(m_soname, std::string("cannot be loaded: ") + (reason ? reason : "unknown reason"));
  }
}

void* RuntimeLibrary::Symbol(const char* name) const {
  dlerror();
  void* symbol = dlsym(m_handle, name);
  if (symbol == nullptr) throw VblError::NotFound(m_soname, std::string("has no function ") + name);
  return symbol;
}

}  // namespace vbl
