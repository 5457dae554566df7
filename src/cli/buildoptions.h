// Options shared by the module builders of vbl: the code page, the
// replacement character, the book renumbering and the module's names.
#pragma once

#include <optional>
#include <string>

#include "cli/arguments.h"
#include "core/build/bookorder.h"
#include "core/build/modulenames.h"
#include "core/build/textencoder.h"
#include "core/maps/versemaps.h"

namespace vbl::cli {

// The option names every module builder takes besides its own.
inline const std::set<std::string> kModuleOptions = {"abbr", "title", "code-page", "replace"};
// --utf8: the module's texts are stored as UTF-8.
inline const std::set<std::string> kModuleFlags = {"utf8"};

// The encoder of --utf8 or else of the code page (with --replace).
TextEncoder EncoderOption(const Arguments& arguments, const CodePage& codePage);

// --replace C: the one character that stands in for what the code page lacks.
std::optional<char32_t> ReplacementOption(const Arguments& arguments);
// --abbr and --title, both required.
ModuleNames NamesOption(const Arguments& arguments);
// --books OWN.tsv --order-like REFERENCE.tsv, both or neither.
BookOrder BookOrderOption(const Arguments& arguments);
// A line "file: what" telling how many characters were replaced.
void ReportReplaced(const std::string& output, size_t replaced, const Arguments& arguments);

}  // namespace vbl::cli
