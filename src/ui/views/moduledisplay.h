// ModuleDisplay is how a version's text shows in every view: the way its
// verses run and the font that holds its script, told from its first verse
// with text. Greek takes Gentium Plus (polytonic Greek), Hebrew Ezra SIL
// (pointed Hebrew with cantillation), where those fonts are installed; any
// other script the Bible font, with the fonts the system falls back to for
// letters the Bible font lacks.
#pragma once

#include <string>

#include "core/base/textscript.h"
#include "core/pages/pagebuilder.h"

namespace vbl {
class BibleVersion;
class CodePage;
}  // namespace vbl

namespace vbl::ui {

struct ModuleDisplay {
  TextScript script = TextScript::kNone;
  bool rightToLeft = false;
  std::string fontFamily;  // empty: the Bible font
};

// The display of `version`, whose 8-bit texts (if it has no UTF-8 mark) are
// bytes of `codePage`.
ModuleDisplay DisplayOf(const BibleVersion& version, const CodePage& codePage);

// The font family that holds `script`, if the system has one ("" if not).
std::string FontFamilyForScript(TextScript script);

// `bibleFont` (size and style) in the module's own family and direction.
PageFont PageFontFor(PageFont bibleFont, const ModuleDisplay& display);

}  // namespace vbl::ui
