// ChooseImportNames gives an imported module its abbreviation and title: the
// module's own (Abbreviation=, else its name; Description=), made to fit the
// header and the catalogue. A name longer than the abbreviation's five
// characters becomes a short form of its words ("StrongsHebrew" -> "SHeb",
// "RV1909" -> "RV09") rather than its first letters; an abbreviation another
// module has takes a number; a title another module of the same list has
// (one of the two would hide the other) takes the abbreviation after it.
// Every change is said in a remark.
#pragma once

#include <string>
#include <vector>

#include "core/base/codepage.h"
#include "core/build/modulenames.h"
#include "core/import/presentmodules.h"
#include "core/import/swordmodule.h"

namespace vbl {

struct ChosenNames {
  ModuleNames names;                 // UTF-8
  std::vector<std::string> remarks;  // what was changed, and why
};

// `abbreviation`: the user's choice (UTF-8) or empty. `kindTag`: the kind of
// module made. Throws VblError (kInvalidArgument) naming the module for a
// user's abbreviation that does not fit, or a title that stays taken.
ChosenNames ChooseImportNames(const SwordModuleInfo& info, const std::string& abbreviation,
                              const std::string& kindTag, const PresentModules& present, const CodePage& page);

// The short form of `name` in at most `capacity` characters: the initials of
// its words (an all-capital word whole, four digits as their last two) and
// the start of its last word. REQUIRES: `name` is longer than `capacity`.
std::string ShortFormOf(const std::string& name, size_t capacity);

}  // namespace vbl
