#include "core/build/mapbuilder.h"

#include <map>
#include <utility>

#include "core/maps/versemap.h"

namespace vbl {
namespace {

struct ChapterLine {
  int verseCount;
  int lineNumber;
};

}  // namespace

std::string BuildMap(const SourceLines& source, const BookOrder& order) {
  // (book, chapter) in the new numbering, so the map comes out sorted.
  std::map<std::pair<int, int>, ChapterLine> chapters;
  for (const SourceLine& line : source.Lines()) {
    const auto fields = source.FieldsAtLeast(line, 3);
    if (fields.size() > 4) throw source.Fail(line, "expected 3 or 4 tab-separated fields");
    const bool named = fields.size() == 4;
    const int sourceBook = source.Number(line, fields[0], "book", 1, 255);
    const int chapter = source.Number(line, fields[named ? 2 : 1], "chapter", 1, 255);
    const int verses = source.Number(line, fields[named ? 3 : 2], "verse count", 1, 255);
    const std::optional<int> book = order.NewNumber(sourceBook);
    if (!book) {
      throw source.Fail(line, "book " + std::to_string(sourceBook) + " is not in the books table");
    }
    if (*book > 255) throw source.Fail(line, "book number " + std::to_string(*book) + " is above 255");
    const auto [it, added] = chapters.emplace(std::pair(*book, chapter), ChapterLine{verses, line.number});
    if (!added) {
      throw source.Fail(line, "book " + std::to_string(sourceBook) + " chapter " +
                                  std::to_string(chapter) + " is already listed on line " +
                                  std::to_string(it->second.lineNumber));
    }
  }
  if (chapters.empty()) throw VblError::Corruption(source.FileName(), "no chapters listed");

  std::string bytes;
  int previousBook = 0;
  int nextChapter = 1;
  for (const auto& [key, chapter] : chapters) {
    const auto [book, number] = key;
    std::string missing;
    if (book == previousBook && number != nextChapter) {
      missing = "chapter " + std::to_string(nextChapter) + " of book " + std::to_string(book);
    } else if (book == previousBook + 1 && number != 1) {
      missing = "chapter 1 of book " + std::to_string(book);
    } else if (book > previousBook + 1) {
      missing = "book " + std::to_string(previousBook + 1);
    }
    if (!missing.empty()) {
      throw source.Fail(chapter.lineNumber, "book " + std::to_string(book) + " chapter " +
                                                std::to_string(number) + " follows a gap: " +
                                                missing + " is missing");
    }
    if (bytes.size() / kVerseRecordSize + size_t(chapter.verseCount) > kMaxVerses) {
      throw source.Fail(chapter.lineNumber, "the map would hold more than " +
                                                std::to_string(kMaxVerses) + " verses");
    }
    for (int v = 1; v <= chapter.verseCount; ++v) {
      bytes.push_back(char(book));
      bytes.push_back(char(number));
      bytes.push_back(char(v));
    }
    previousBook = book;
    nextChapter = number + 1;
  }
  // The map reader's own checks, so nothing written can fail to load.
  VerseMap::FromBytes(bytes, source.FileName());
  return bytes;
}

}  // namespace vbl
