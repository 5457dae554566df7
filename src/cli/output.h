// Where a command's text goes: the file named by --out, else standard output.
#pragma once

#include <string>
#include <string_view>

#include "cli/arguments.h"
#include "core/base/textcodec.h"

namespace vbl::cli {

// Writes `text` (stored as `codec` says) as UTF-8 to --out FILE (replacing it),
// or to standard output; with `lfLineEnds` every CR LF becomes LF. Converted
// a piece at a time, so a whole Bible is never held twice. Throws VblError
// naming the file when it cannot be written.
void WriteOutput(const Arguments& arguments, std::string_view text, const TextCodec& codec, bool lfLineEnds);

// "1 verse", "2 verses": `count` and the noun that fits it.
std::string Counted(long long count, const char* one, const char* many);

}  // namespace vbl::cli
