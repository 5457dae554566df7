#include "core/maps/versemap.h"

#include <algorithm>
#include <cstring>
#include <tuple>

#include "core/base/error.h"
#include "core/base/files.h"

namespace vbl {
namespace {

std::string Describe(size_t index, const VerseRef& r) {
  return "record " + std::to_string(index) + " (" + std::to_string(r.book) + " " +
         std::to_string(r.chapter) + ":" + std::to_string(r.verse) + ")";
}

// Whether `next` may follow `prev` in a sorted, dense map.
bool Follows(const VerseRef& prev, const VerseRef& next) {
  if (next.book == prev.book && next.chapter == prev.chapter) return next.verse == prev.verse + 1;
  if (next.book == prev.book) return next.chapter == prev.chapter + 1 && next.verse == 1;
  return next.book == prev.book + 1 && next.chapter == 1 && next.verse == 1;
}

}  // namespace

VerseMap VerseMap::FromBytes(std::string_view bytes, const std::string& fileName) {
  if (bytes.empty()) throw VblError::Corruption(fileName, "the map has no verses");
  if (bytes.size() % kVerseRecordSize != 0) {
    throw VblError::Corruption(fileName, "length " + std::to_string(bytes.size()) +
                                             " is not a multiple of 3; record " +
                                             std::to_string(bytes.size() / kVerseRecordSize) +
                                             " is incomplete");
  }
  const size_t count = bytes.size() / kVerseRecordSize;
  if (count > kMaxVerses) {
    throw VblError::Corruption(fileName, "more than 65536 verses");
  }
  // The records are the file's bytes as they are; the check and the chapter
  // index take one pass over them, which every start of the program pays.
  static_assert(sizeof(VerseRef) == kVerseRecordSize);
  VerseMap map;
  map.m_records.resize(count);
  std::memcpy(map.m_records.data(), bytes.data(), bytes.size());
  const VerseRef* records = map.m_records.data();
  for (size_t i = 0; i < count; ++i) {
    const VerseRef r = records[i];
    // After a first record of 1 1:1 only a dense successor passes, so a zero
    // byte fails the order check too; which rule it broke is told apart
    // only for the message.
    if (!(i == 0 ? r == VerseRef{1, 1, 1} : Follows(records[i - 1], r))) {
      if (r.book == 0 || r.chapter == 0 || r.verse == 0) {
        throw VblError::Corruption(fileName, Describe(i, r) + " has a zero byte");
      }
      throw VblError::Corruption(fileName, Describe(i, r) + " breaks the order: records must be "
                                                            "sorted and dense from 1 1:1");
    }
    if (r.verse == 1) {
      if (r.chapter == 1) map.m_books.emplace_back();
      map.m_books.back().push_back({int(i), 0});
    }
  }
  // A chapter ends where the next one starts, the last at the end of the map.
  int end = int(count);
  for (auto book = map.m_books.rbegin(); book != map.m_books.rend(); ++book) {
    for (auto chapter = book->rbegin(); chapter != book->rend(); ++chapter) {
      chapter->verseCount = end - chapter->firstVerseNumber;
      end = chapter->firstVerseNumber;
    }
  }
  return map;
}

VerseMap VerseMap::FromFile(const std::filesystem::path& path) {
  return FromBytes(ReadWholeFile(path, kMaxMapFileSize, "verse map"), path.string());
}

VerseRef VerseMap::VerseRefAt(int verseNumber) const {
  return m_records[size_t(std::clamp(verseNumber, 0, LastVerseNumber()))];
}

VerseRef VerseMap::SplitVerse(int verseNumber) const {
  const VerseRef r = VerseRefAt(verseNumber);
  return {uint8_t(r.book - 1), uint8_t(r.chapter - 1), uint8_t(r.verse - 1)};
}

int VerseMap::ChapterCount(int book) const {
  if (book < 1 || book > BookCount()) return 0;
  return int(m_books[size_t(book - 1)].size());
}

int VerseMap::VerseCountOf(int book, int chapter) const {
  if (chapter < 1 || chapter > ChapterCount(book)) return 0;
  return m_books[size_t(book - 1)][size_t(chapter - 1)].verseCount;
}

int VerseMap::VerseNumberOf(int book, int chapter, int verse) const {
  book = std::clamp(book, 1, BookCount());
  chapter = std::clamp(chapter, 1, ChapterCount(book));
  const Chapter& c = m_books[size_t(book - 1)][size_t(chapter - 1)];
  return c.firstVerseNumber + std::clamp(verse, 1, c.verseCount) - 1;
}

int VerseMap::LowerBound(const VerseRef& ref) const {
  // The records are sorted (FromBytes checks it), so a binary search finds it.
  const auto before = [](const VerseRef& a, const VerseRef& b) {
    return std::tie(a.book, a.chapter, a.verse) < std::tie(b.book, b.chapter, b.verse);
  };
  return int(std::lower_bound(m_records.begin(), m_records.end(), ref, before) - m_records.begin());
}

int ConvertVerse(const VerseMap& source, const VerseMap& target, int verseNumber) {
  const VerseRef r = source.VerseRefAt(verseNumber);
  const int b = std::min<int>(r.book, target.BookCount());
  const int c = std::min<int>(r.chapter, target.ChapterCount(b));
  const int v = std::min<int>(r.verse, target.VerseCountOf(b, c));
  return target.VerseNumberOf(b, c, v);
}

}  // namespace vbl
