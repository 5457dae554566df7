// ModuleDisplay is how a version's text shows in every view: the way its
// verses run and the font family it shows in, told from its first verse with
// text. The family is the one chosen for the version in the Options dialog
// (Settings::ModuleFont), else the one that holds its script where it is
// installed: Gentium Plus for (polytonic) Greek, Ezra SIL for pointed Hebrew;
// else the Bible font, with the fonts the system falls back to for letters
// it lacks.
#pragma once

#include <string>

#include "core/base/textscript.h"
#include "core/pages/pagebuilder.h"

namespace vbl {
class BibleVersion;
class CodePage;
struct ProgramData;
}  // namespace vbl

namespace vbl::ui {

struct ModuleDisplay {
  TextScript script = TextScript::kNone;
  bool rightToLeft = false;
  std::string fontFamily;  // code page bytes, as the settings keep it; empty: the Bible font
  bool chosen = false;     // the family is the user's choice
};

// The display of `version`, one of `data`'s (its code page and settings).
ModuleDisplay DisplayOf(const BibleVersion& version, const ProgramData& data);

// The installed font family that holds `script`, or "".
std::string FontFamilyForScript(TextScript script);

// `bibleFont` (size and style) in the module's own family and direction, the
// family in the page's encoding (`codePage` for an 8-bit page).
PageFont PageFontFor(PageFont bibleFont, const ModuleDisplay& display, const CodePage& codePage);

}  // namespace vbl::ui
