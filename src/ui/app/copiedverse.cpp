/*
 * Checks slot and map, then joins two parts that are converted separately: the verse by its
 * version's encoding, the reference by the program's code page.
 */
#include "ui/app/copiedverse.h"

#include <algorithm>

#include "core/refs/formatreference.h"

namespace vbl::ui {

std::optional<QString> CopiedVerseText(const ProgramData& data, int slot, int verse) {
  if (slot < 0 || size_t(slot) >= data.versions.size()) return std::nullopt;
  const BibleVersion& version = *data.versions[size_t(slot)];
  if (!data.maps.Has(version.MapNumber())) return std::nullopt;
  std::string text = version.HasVerse(verse) ? version.ReadVerseText(verse) : "---";
  // Drops only the bracket characters and keeps the words between them: "it [was] good" becomes
  // "it was good".
  std::erase_if(text, [](char c) { return c == '[' || c == ']'; });
  const std::string reference = FormatReference(verse, data.maps.Map(version.MapNumber()), data.languages, false);
  const TextCodec codec(version.Encoding(), data.codePage);
  return QString::fromStdString(codec.ToUtf8(text) + "\r\n" + data.codePage.ToUtf8(reference));
}

}  // namespace vbl::ui
