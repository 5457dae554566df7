#include "ui/app/moduledisplay.h"

#include <QFontDatabase>
#include <algorithm>

#include "core/app/programdata.h"
#include "core/base/textcodec.h"
#include "core/modules/bibleversion.h"

namespace vbl::ui {
namespace {

// Verses looked at for a letter: a version may begin with empty verses.
constexpr int kVersesToTell = 16;

}  // namespace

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
  return QFontDatabase::hasFamily(QString::fromLatin1(family)) ? family : std::string();
}

ModuleDisplay DisplayOf(const BibleVersion& version, const ProgramData& data) {
  ModuleDisplay display;
  const TextCodec codec(version.Encoding(), data.codePage);
  const int last = std::min(version.LastVerseNumber(), version.FirstVerseNumber() + kVersesToTell - 1);
  for (int verse = version.FirstVerseNumber(); verse <= last && display.script == TextScript::kNone; ++verse) {
    display.script = ScriptOfText(codec.ToUtf8(version.ReadVerseText(verse)));
  }
  display.rightToLeft = RunsRightToLeft(display.script);
  if (data.settings) display.fontFamily = data.settings->ModuleFont(version.Abbreviation());
  display.chosen = !display.fontFamily.empty();
  if (!display.chosen) display.fontFamily = FontFamilyForScript(display.script);
  return display;
}

PageFont PageFontFor(PageFont bibleFont, const ModuleDisplay& display, const CodePage& codePage) {
  if (!display.fontFamily.empty()) {
    bibleFont.name = TextCodec(TextEncoding::kCodePage, codePage).ToEncoding(display.fontFamily, bibleFont.encoding);
  }
  bibleFont.rightToLeft = display.rightToLeft;
  return bibleFont;
}

}  // namespace vbl::ui
