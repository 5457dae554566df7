// The names a builder gives a module: its abbreviation (short name) and title,
// as the user typed them (UTF-8), checked against the header's capacities.
#pragma once

#include <string>
#include <string_view>

#include "core/base/codepage.h"
#include "core/modules/moduleheader.h"

namespace vbl {

struct ModuleNames {
  std::string abbreviation;  // UTF-8, at most 5 code-page characters
  std::string title;         // UTF-8, at most 50 code-page characters
};

// A header with kind `kind` and the names in `codePage`, every number zero.
// Throws VblError (kInvalidArgument) for an empty or too long name or one the
// code page cannot hold.
ModuleHeader NewModuleHead(std::string_view kind, const ModuleNames& names, const CodePage& codePage);

}  // namespace vbl
