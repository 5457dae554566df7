#include "core/modules/versionscript.h"

#include <algorithm>

#include "core/base/textcodec.h"
#include "core/modules/bibleversion.h"

namespace vbl {
namespace {

// Verses looked at for a letter: a version may begin with empty verses.
constexpr int kVersesToTell = 16;

}  // namespace

TextScript ScriptOfVersion(const BibleVersion& version, const CodePage& codePage) {
  const TextCodec codec(version.Encoding(), codePage);
  TextScript script = TextScript::kNone;
  const int last = std::min(version.LastVerseNumber(), version.FirstVerseNumber() + kVersesToTell - 1);
  for (int verse = version.FirstVerseNumber(); verse <= last && script == TextScript::kNone; ++verse) {
    script = ScriptOfText(codec.ToUtf8(version.ReadVerseText(verse)));
  }
  return script;
}

}  // namespace vbl
