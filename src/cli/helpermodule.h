// The shared objects vbl loads only for the command that needs them (the PDF
// writer, the SWORD importer), so that every other command starts without Qt
// or libsword: found next to the vbl executable (the build tree) or in
// ../lib/verbalumen/ beside it (an installed program).
#pragma once

#include <string>

namespace vbl::cli {

// The module `fileName`, loaded for good (the modules keep threads and
// statics that outlive their calls), or nullptr; `tried` then lists the
// paths that were tried, comma-separated.
void* LoadHelperModule(const char* fileName, std::string& tried);

// The address of `symbol` in `module` (from LoadHelperModule). Throws
// VblError (kCorruption, naming `fileName`) when the module lacks it.
void* HelperModuleSymbol(void* module, const char* fileName, const char* symbol);

}  // namespace vbl::cli
