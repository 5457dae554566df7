/*
 * Turns chapter lines into fixed-size verse records in two passes. BuildMap first collects the
 * lines under their renumbered book and chapter, so the source may list them in any order; it then
 * walks the sorted keys, refuses gaps and builds nested lists of verse counts. WriteMap checks
 * those counts itself, because it can also be called without BuildMap, writes one record per verse
 * and has VerseMap parse the result before returning it.
 */
#include "core/build/mapbuilder.h"

#include <map>
#include <utility>

#include "core/maps/versemap.h"

namespace vbl {
namespace {

struct ChapterLine {
  int verseCount;
  // Kept so that a duplicate or a gap, found only after other lines were read, can still name its
  // source line.
  int lineNumber;
};

}  // namespace

std::string BuildMap(const SourceLines& source, const BookOrder& order) {
  // (book, chapter) in the new numbering, so the map comes out sorted.
  std::map<std::pair<int, int>, ChapterLine> chapters;
  for (const SourceLine& line : source.Lines()) {
    // An empty line splits into one empty field, so it is refused here rather than skipped.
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
    // Duplicates are looked up under the new book number. When the key exists, emplace changes
    // nothing and `it` points to the earlier entry, whose line the message names.
    const auto [it, added] = chapters.emplace(std::pair(*book, chapter), ChapterLine{verses, line.number});
    if (!added) {
      throw source.Fail(line, "book " + std::to_string(sourceBook) + " chapter " +
                                  std::to_string(chapter) + " is already listed on line " +
                                  std::to_string(it->second.lineNumber));
    }
  }
  if (chapters.empty()) throw VblError::Corruption(source.FileName(), "no chapters listed");

  ChapterVerseCounts books;
  // Starting from book 0 holds the first entry to the same rules as later ones: it must be book 1,
  // chapter 1.
  int previousBook = 0;
  int nextChapter = 1;
  size_t verseTotal = 0;
  for (const auto& [key, chapter] : chapters) {
    const auto [book, number] = key;
    std::string missing;
    // Keys come in ascending order, so comparing with the previous one finds each gap. After book
    // 1 chapter 3, chapter 5 reports chapter 4 missing, book 2 chapter 2 reports chapter 1 of book
    // 2, and book 3 reports book 2. These are new book numbers, not the source's.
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
    verseTotal += size_t(chapter.verseCount);
    // WriteMap has the same limit, but only here is the source line known for the message.
    if (verseTotal > kMaxVerses) {
      throw source.Fail(chapter.lineNumber, "the map would hold more than " +
                                                std::to_string(kMaxVerses) + " verses");
    }
    // The first entry differs from book 0, so a list exists before back() is used.
    if (book != previousBook) books.emplace_back();
    books.back().push_back(chapter.verseCount);
    previousBook = book;
    nextChapter = number + 1;
  }
  return WriteMap(books, source.FileName());
}

std::string WriteMap(const ChapterVerseCounts& books, const std::string& fileName) {
  std::string bytes;
  if (books.empty() || books.size() > 255) {
    throw VblError::Corruption(fileName, std::to_string(books.size()) + " books (1 to 255 fit a map)");
  }
  for (size_t book = 0; book < books.size(); ++book) {
    if (books[book].empty() || books[book].size() > 255) {
      throw VblError::Corruption(fileName, "book " + std::to_string(book + 1) + " has " +
                                               std::to_string(books[book].size()) +
                                               " chapters (1 to 255 fit a map)");
    }
    for (size_t chapter = 0; chapter < books[book].size(); ++chapter) {
      if (books[book][chapter] < 1 || books[book][chapter] > 255) {
        throw VblError::Corruption(fileName, "book " + std::to_string(book + 1) + " chapter " +
                                                 std::to_string(chapter + 1) + " has " +
                                                 std::to_string(books[book][chapter]) +
                                                 " verses (1 to 255 fit a map)");
      }
      // The records written so far give the running verse count; testing before the chapter is
      // added stops a too large map early.
      if (bytes.size() / kVerseRecordSize + size_t(books[book][chapter]) > kMaxVerses) {
        throw VblError::Corruption(fileName, "the map would hold more than " +
                                                 std::to_string(kMaxVerses) + " verses");
      }
      for (int v = 1; v <= books[book][chapter]; ++v) {
        // The checks above keep all three numbers within one byte; book 200 becomes the byte 0xC8,
        // which is negative where char is signed.
        bytes.push_back(char(book + 1));
        bytes.push_back(char(chapter + 1));
        bytes.push_back(char(v));
      }
    }
  }
  // The map reader's own checks, so nothing written can fail to load.
  VerseMap::FromBytes(bytes, fileName);
  return bytes;
}

}  // namespace vbl
