#include "core/maps/versemap.h"

#include <algorithm>

#include "core/base/error.h"
#include "core/base/files.h"
#include "core/base/mappedfile.h"

namespace vbl {
namespace {

std::string Describe(size_t index, const VerseRef& r) {
  return "record " + std::to_string(index) + " (" + std::to_string(r.book) + " " +
         std::to_string(r.chapter) + ":" + std::to_string(r.verse) + ")";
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
  // Every start of the program checks every record of every map, so the
  // check is kept to a few operations a record and no branch that depends on
  // the data: a record is read as the number book << 16 | chapter << 8 |
  // verse, and after 1 1:1 it may only be the next verse, the next chapter's
  // verse 1 or the next book's 1:1. Where one of those sums carries over into
  // the byte above, its result has a zero byte, which is refused on its own.
  // Only a map that fails is walked again to name the first bad record.
  const auto* const p = reinterpret_cast<const uint8_t*>(bytes.data());
  const auto keyAt = [p](size_t i) {
    return uint32_t(p[3 * i]) << 16 | uint32_t(p[3 * i + 1]) << 8 | p[3 * i + 2];
  };
  const auto hasZeroByte = [](uint32_t key) { return ((key - 0x010101) & ~key & 0x808080) != 0; };
  const auto follows = [](uint32_t previous, uint32_t key) {
    return (key == previous + 1) | (key == (previous & 0xFFFF00) + 0x000101) |
           (key == (previous & 0xFF0000) + 0x010101);
  };
  bool bad = keyAt(0) != 0x010101;
  for (size_t i = 1; i < count; ++i) {
    const uint32_t key = keyAt(i);
    bad |= hasZeroByte(key) | !follows(keyAt(i - 1), key);
  }
  for (size_t i = 0; bad && i < count; ++i) {
    const uint32_t key = keyAt(i);
    const VerseRef r{p[3 * i], p[3 * i + 1], p[3 * i + 2]};
    if (hasZeroByte(key)) throw VblError::Corruption(fileName, Describe(i, r) + " has a zero byte");
    if (i == 0 ? key != 0x010101 : !follows(keyAt(i - 1), key)) {
      throw VblError::Corruption(fileName, Describe(i, r) + " breaks the order: records must be "
                                                            "sorted and dense from 1 1:1");
    }
  }

  VerseMap map;
  map.m_verseCount = int(count);
  for (size_t i = 0; i < count; ++i) {
    if (p[3 * i + 2] != 1) continue;
    if (p[3 * i + 1] == 1) map.m_bookStarts.push_back(int32_t(map.m_chapters.size()));
    map.m_chapters.push_back({int32_t(i), 0, p[3 * i], p[3 * i + 1]});
  }
  map.m_bookStarts.push_back(int32_t(map.m_chapters.size()));
  // A chapter ends where the next one starts, the last at the end of the map.
  for (size_t c = 0; c < map.m_chapters.size(); ++c) {
    const int32_t end = c + 1 < map.m_chapters.size() ? map.m_chapters[c + 1].firstVerseNumber : int32_t(count);
    map.m_chapters[c].verseCount = uint16_t(end - map.m_chapters[c].firstVerseNumber);
  }
  return map;
}

VerseMap VerseMap::FromFile(const std::filesystem::path& path) {
  const MappedFile file(path);
  if (file.Size() > kMaxMapFileSize) throw TooLargeError(path, file.Size(), kMaxMapFileSize, "verse map");
  VerseMap map = FromBytes(file.Bytes(), path.string());
  // A map shortened while it was read reads as zeros and fails above, but
  // the reason to give is the change.
  file.CheckUnchanged();
  return map;
}

const VerseMap::Chapter& VerseMap::ChapterOf(int verseNumber) const {
  const auto after = std::upper_bound(
      m_chapters.begin(), m_chapters.end(), verseNumber,
      [](int n, const Chapter& chapter) { return n < chapter.firstVerseNumber; });
  return *(after - 1);
}

VerseRef VerseMap::VerseRefAt(int verseNumber) const {
  const int n = std::clamp(verseNumber, 0, LastVerseNumber());
  const Chapter& c = ChapterOf(n);
  return {c.book, c.chapter, uint8_t(n - c.firstVerseNumber + 1)};
}

VerseRef VerseMap::SplitVerse(int verseNumber) const {
  const VerseRef r = VerseRefAt(verseNumber);
  return {uint8_t(r.book - 1), uint8_t(r.chapter - 1), uint8_t(r.verse - 1)};
}

int VerseMap::ChapterCount(int book) const {
  if (book < 1 || book > BookCount()) return 0;
  return m_bookStarts[size_t(book)] - m_bookStarts[size_t(book - 1)];
}

int VerseMap::VerseCountOf(int book, int chapter) const {
  if (chapter < 1 || chapter > ChapterCount(book)) return 0;
  return m_chapters[size_t(m_bookStarts[size_t(book - 1)] + chapter - 1)].verseCount;
}

int VerseMap::VerseNumberOf(int book, int chapter, int verse) const {
  book = std::clamp(book, 1, BookCount());
  chapter = std::clamp(chapter, 1, ChapterCount(book));
  const Chapter& c = m_chapters[size_t(m_bookStarts[size_t(book - 1)] + chapter - 1)];
  return c.firstVerseNumber + std::clamp(verse, 1, int(c.verseCount)) - 1;
}

int VerseMap::LowerBound(const VerseRef& ref) const {
  // The map is dense: the first verse not before `ref` is found from its
  // book's and chapter's places.
  if (ref.book < 1) return 0;
  if (ref.book > BookCount()) return VerseCount();
  const int32_t firstChapter = m_bookStarts[size_t(ref.book - 1)];
  const int32_t endChapter = m_bookStarts[size_t(ref.book)];
  const auto startOf = [&](int32_t chapter) {
    return chapter < int32_t(m_chapters.size()) ? int(m_chapters[size_t(chapter)].firstVerseNumber) : VerseCount();
  };
  if (ref.chapter < 1) return startOf(firstChapter);
  if (ref.chapter > endChapter - firstChapter) return startOf(endChapter);
  const Chapter& c = m_chapters[size_t(firstChapter + ref.chapter - 1)];
  return c.firstVerseNumber + std::clamp(int(ref.verse) - 1, 0, int(c.verseCount));
}

int ConvertVerse(const VerseMap& source, const VerseMap& target, int verseNumber) {
  const VerseRef r = source.VerseRefAt(verseNumber);
  const int b = std::min<int>(r.book, target.BookCount());
  const int c = std::min<int>(r.chapter, target.ChapterCount(b));
  const int v = std::min<int>(r.verse, target.VerseCountOf(b, c));
  return target.VerseNumberOf(b, c, v);
}

}  // namespace vbl
