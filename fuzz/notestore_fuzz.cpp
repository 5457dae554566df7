// Fuzz target of the note store: any file must open or be refused with a
// VblError, never crash; a set that opens can be read whole, each note cut
// to the editor's bounds, a save leaves a set that opens again with the
// saved note, and converting it to UTF-8 keeps every note (converted).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/base/error.h"
#include "core/notes/notestore.h"
#include "core/rtf/textbounds.h"
#include "scratchdir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const vbl::fuzz::ScratchDir scratch;
  const std::filesystem::path path = scratch.Path() / "fuzz.nts";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  std::optional<vbl::NoteStore> store;
  try {
    store.emplace(vbl::NoteStore::OpenNoteSet(path));
  } catch (const vbl::VblError&) {
    return 0;
  }
  const int verseCount = store->VerseCount();
  for (int verse = 0; verse < verseCount; ++verse) {
    if (int64_t(store->ReadNote(verse).size()) != store->NoteLength(verse)) std::abort();
    const std::optional<std::string> cut = vbl::BoundNoteText(store->NoteText(verse));
    if (cut && cut->size() > vbl::kMaxNoteBytes + vbl::kCutMark.size()) std::abort();
  }
  if (verseCount == 0) return 0;
  const int verse = verseCount / 2;
  store->SaveNote(verse, "fuzz");
  std::vector<std::string> notes;
  for (int v = 0; v < verseCount; ++v) notes.push_back(store->ReadNote(v));
  const bool wasUtf8 = store->Encoding() == vbl::TextEncoding::kUtf8;
  static const vbl::CodePage codePage(1252);
  store->ConvertToUtf8(codePage);
  store.reset();
  const vbl::NoteStore reopened = vbl::NoteStore::OpenNoteSet(path);
  if (reopened.VerseCount() != verseCount || reopened.NoteText(verse) != "fuzz") std::abort();
  if (reopened.Encoding() != vbl::TextEncoding::kUtf8) std::abort();
  for (int v = 0; v < verseCount; ++v) {
    const std::string expected = wasUtf8 ? notes[size_t(v)] : codePage.ToUtf8(notes[size_t(v)]);
    if (reopened.ReadNote(v) != expected) std::abort();
  }
  return 0;
}
