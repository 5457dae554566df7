// Where a command's text goes: the file named by --out, else standard output.
#pragma once

#include <string>

#include "cli/arguments.h"

namespace vbl::cli {

// Writes `utf8` to --out FILE (replacing it), or to standard output. Throws
// VblError naming the file when it cannot be written.
void WriteOutput(const Arguments& arguments, const std::string& utf8);

// "1 verse", "2 verses": `count` and the noun that fits it.
std::string Counted(long long count, const char* one, const char* many);

}  // namespace vbl::cli
