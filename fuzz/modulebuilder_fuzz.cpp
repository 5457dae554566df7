// The module builders on arbitrary sources: the first byte chooses the
// builder, the rest is its source. Whatever a builder accepts must read back
// through the core's own reader of that file; anything else is a bug.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "core/base/error.h"
#include "core/build/biblebuilder.h"
#include "core/build/commentbuilder.h"
#include "core/build/dictbuilder.h"
#include "core/build/languagebuilder.h"
#include "core/library/librarybook.h"
#include "core/modules/bibleversion.h"
#include "core/notes/notestore.h"
#include "core/rtf/rtfreader.h"
#include "scratchdir.h"

namespace {

const vbl::CodePage& Page() {
  static const vbl::CodePage page(1252);
  return page;
}

// Books of 3 and 2 verses, then one of 2.
const vbl::VerseMap& Map() {
  static const vbl::VerseMap map =
      vbl::VerseMap::FromBytes(std::string("\1\1\1\1\1\2\1\1\3\1\2\1\1\2\2\2\1\1\2\1\2", 21), "m");
  return map;
}

// Each call overwrites the same file, so only the latest module can be read back. The temporary
// stream closes at the end of its statement, which puts all bytes on disk before the caller opens
// the path.
std::filesystem::path WriteModule(const std::string& bytes) {
  static const vbl::fuzz::ScratchDir scratch;
  static const std::filesystem::path path = scratch.Path() / "fuzz.dat";
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
  return path;
}

// Builds a Bible, loads it again through BibleVersion and compares the verse counts, then reads
// each verse number of the map, including those the source gave no text.
void Bible(const vbl::SourceLines& source, vbl::TextEncoder& encoder) {
  vbl::BibleOptions options;
  options.names = {"F", "Fuzz"};
  const vbl::BuiltModule built = vbl::BuildBible(source, Map(), options, encoder);
  const std::filesystem::path path = WriteModule(built.bytes);
  vbl::ModuleHeader head = vbl::ParseModuleHeader(built.bytes);
  // The version is loaded from a directory plus the header's file name, so the header must name
  // the scratch file.
  head.fileName = path.filename().string();
  vbl::BibleVersion version(head, 0);
  try {
    version.LoadVersionTables(path.parent_path(), Map().VerseCount());
  } catch (const vbl::VblError&) {
    // The builder accepted this source, so a refusal by the reader is a failure. Without this
    // inner catch the caller would take the VblError for an ordinary refusal of bad source.
    __builtin_trap();
  }
  if (version.VerseCount() != built.verseCount) __builtin_trap();
  for (int v = 0; v < Map().VerseCount(); ++v) version.ReadVerseText(v);
}

// For a dictionary, verseCount holds the number of topics. Topic i must have an article at index
// i, and that article must pass through the rich-text reader.
void Dict(const vbl::SourceLines& source, vbl::TextEncoder& encoder) {
  const vbl::BuiltDictionary built = vbl::BuildDict(source, {"F", "Fuzz"}, encoder);
  try {
    vbl::LibraryBook book(WriteModule(built.module.bytes), vbl::ParseModuleHeader(built.module.bytes));
    if (int(book.Topics().size()) != built.module.verseCount) __builtin_trap();
    for (size_t i = 0; i < book.Topics().size(); ++i) {
      const auto article = book.ReadArticle(int(i));
      if (!article) __builtin_trap();
      vbl::RtfReader(Page()).Read(*article);
    }
  } catch (const vbl::VblError&) {
    __builtin_trap();
  }
}

void Comment(const vbl::SourceLines& source, vbl::TextEncoder& encoder) {
  const vbl::BuiltModule built = vbl::BuildComment(source, Map(), {"F", "Fuzz"}, encoder);
  try {
    const vbl::NoteStore store = vbl::NoteStore::OpenCommentary(
        WriteModule(built.bytes), vbl::ParseModuleHeader(built.bytes), 0);
    if (store.VerseCount() != Map().VerseCount()) __builtin_trap();
    // Only an upper bound is checked: the store may list fewer verses with notes than the builder
    // counted, but not more.
    if (int(store.VersesWithNotes().size()) > built.verseCount) __builtin_trap();
  } catch (const vbl::VblError&) {
    __builtin_trap();
  }
}

// The round trip stays in memory: the language read from the source is turned into bytes, parsed
// again and compared field by field. No scratch file is needed.
void Language(const vbl::SourceLines& source, vbl::TextEncoder& encoder) {
  const vbl::LanguageFile language =
      vbl::ReadLanguageSource(source, encoder, vbl::MissingMessages::kEnglishDefault);
  const vbl::LanguageFile back = vbl::ParseLanguageFile(vbl::LanguageFileBytes(language), "f.lng");
  if (back.name != language.name || back.shortNames != language.shortNames ||
      back.fullNames != language.fullNames || back.messages != language.messages) {
    __builtin_trap();
  }
}

}  // namespace

// The low two bits of the first byte choose the builder and the top bit decides whether the
// encoder gets '?' or no substitute. For example, 0x81 is 129, and 129 % 4 = 1 runs Dict with '?',
// while 0x02 runs Comment without it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An empty input has no selector byte, and size - 1 below would wrap around.
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    const vbl::SourceLines source(text, "fuzz.tsv");
    vbl::TextEncoder encoder(Page(), data[0] & 0x80 ? std::optional<char32_t>(U'?') : std::nullopt);
    switch (data[0] % 4) {
      case 0: Bible(source, encoder); break;
      case 1: Dict(source, encoder); break;
      case 2: Comment(source, encoder); break;
      default: Language(source, encoder); break;
    }
  } catch (const vbl::VblError&) {
  }
  return 0;
}
