/*
 * Works out a version's script, direction and font family, then lays them over the Bible font for
 * a page. An empty family passes through as the sign to keep the Bible font's name.
 */
#include "ui/app/moduledisplay.h"

#include <QFontDatabase>

#include "core/app/programdata.h"
#include "core/base/textcodec.h"
#include "core/modules/bibleversion.h"
#include "core/modules/versionscript.h"

namespace vbl::ui {

std::string FontFamilyForScript(TextScript script) {
  const char* family = nullptr;
  switch (script) {
    case TextScript::kGreek:
      family = "Gentium Plus";
      break;
    case TextScript::kHebrew:
      family = "Ezra SIL";
      break;
    default:
      return {};
  }
  // A family that is not installed gives the same empty result as a script without one.
  return QFontDatabase::hasFamily(QString::fromLatin1(family)) ? family : std::string();
}

ModuleDisplay DisplayOf(const BibleVersion& version, const ProgramData& data) {
  ModuleDisplay display;
  display.script = ScriptOfVersion(version, data.codePage);
  display.rightToLeft = RunsRightToLeft(display.script);
  if (data.settings) display.fontFamily = data.settings->ModuleFont(version.Abbreviation());
  // Has to come before the script's family is filled in, or that would count as the user's choice.
  display.chosen = !display.fontFamily.empty();
  if (!display.chosen) display.fontFamily = FontFamilyForScript(display.script);
  return display;
}

PageFont PageFontFor(PageFont bibleFont, const ModuleDisplay& display, const CodePage& codePage) {
  if (!display.fontFamily.empty()) {
    bibleFont.name = TextCodec(TextEncoding::kCodePage, codePage).ToEncoding(display.fontFamily, bibleFont.encoding);
  }
  // Set even without a family, so right-to-left text keeps its direction in the Bible font.
  bibleFont.rightToLeft = display.rightToLeft;
  return bibleFont;
}

}  // namespace vbl::ui
