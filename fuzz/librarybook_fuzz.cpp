// Fuzz target of the dictionary reader: any module file must open or be
// refused with a VblError, never crash; a book that opens yields every
// article, and each article reads as rich text.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "core/base/codepage.h"
#include "core/base/error.h"
#include "core/library/librarybook.h"
#include "core/library/topiclookup.h"
#include "core/rtf/rtfreader.h"
#include "scratchdir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const vbl::fuzz::ScratchDir scratch;
  static const vbl::CodePage codePage(1252);
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  if (bytes.size() < vbl::kModuleHeaderSize) return 0;
  const std::filesystem::path path = scratch.Path() / "fuzz.dat";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
  }
  std::optional<vbl::LibraryBook> book;
  try {
    book.emplace(path, vbl::ParseModuleHeader(bytes));
  } catch (const vbl::VblError&) {
    return 0;
  }
  const vbl::RtfReader reader(codePage);
  const int count = int(book->ArticleOffsets().size());
  for (int topic = 0; topic <= count; ++topic) {
    if (const auto article = book->ReadArticle(topic)) {
      if (int64_t(article->size()) != book->ArticleLength(topic)) std::abort();
      (void)reader.Read(*article);
    }
  }
  for (const std::string& topic : book->Topics()) {
    if (topic.size() > vbl::kMaxTopicBytes) std::abort();
    (void)vbl::LookUpTopic(book->Topics(), topic, codePage);
  }
  return 0;
}
