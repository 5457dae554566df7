#include "core/maps/versemap.h"

#include <algorithm>
#include <mutex>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/base/error.h"
#include "core/base/files.h"
#include "core/base/mappedfile.h"

namespace vbl {

struct VerseMap::SyncRecords {
  std::string bytes;  // until parsed
  std::string fileName;
  std::once_flag parsed;
  SyncReferences references;
};

namespace {

std::string Describe(size_t index, const VerseRef& r) {
  return "record " + std::to_string(index) + " (" + std::to_string(r.book) + " " +
         std::to_string(r.chapter) + ":" + std::to_string(r.verse) + ")";
}

// A record is read as the number book << 16 | chapter << 8 | verse. After
// 1 1:1 it may only be the next verse, the next chapter's verse 1 or the next
// book's 1:1. Where one of those sums carries over into the byte above, its
// result has a zero byte, which is refused on its own.
uint32_t KeyAt(const uint8_t* records, size_t i) {
  return uint32_t(records[3 * i]) << 16 | uint32_t(records[3 * i + 1]) << 8 | records[3 * i + 2];
}
bool HasZeroByte(uint32_t key) { return ((key - 0x010101) & ~key & 0x808080) != 0; }
bool Follows(uint32_t previous, uint32_t key) {
  return key == previous + 1 || key == (previous & 0xFFFF00) + 0x000101 ||
         key == (previous & 0xFF0000) + 0x010101;
}

// Whether records [from, count) hold no zero byte and each is either a
// chapter's verse 1 or the verse after the record before it in the same
// chapter; the records with verse byte 1 are added to `chapterStarts`.
// REQUIRES: from >= 1.
bool ScanRecords(const uint8_t* p, size_t from, size_t count, std::vector<int32_t>& chapterStarts) {
  unsigned bad = 0;
  for (size_t i = from; i < count; ++i) {
    const uint8_t* r = p + 3 * i;
    if (r[2] == 1) chapterStarts.push_back(int32_t(i));
    bad |= unsigned(r[0] == 0) | unsigned(r[1] == 0) | unsigned(r[2] == 0) |
           (unsigned(r[2] != 1) & unsigned(r[0] != r[-3] || r[1] != r[-2] || r[2] != r[-1] + 1));
  }
  return bad == 0;
}

#if defined(__SSE2__)
// The same, 16 records (48 bytes) at a time, byte by byte: a book or chapter
// byte equals the one three bytes before it and a verse byte is one more,
// unless the record's verse byte is 1; no byte is 0.
bool ScanRecordsFast(const uint8_t* p, size_t count, std::vector<int32_t>& chapterStarts) {
  // Lane j of the k-th 16 bytes of a block holds the book (0), chapter (1)
  // or verse (2) byte of its record as (j + k) % 3 says: 16 is 1 modulo 3.
  const auto role = [](int k, int r) {
    alignas(16) uint8_t lanes[16];
    for (int j = 0; j < 16; ++j) lanes[j] = (j + k) % 3 == r ? 0xFF : 0;
    return _mm_load_si128(reinterpret_cast<const __m128i*>(lanes));
  };
  __m128i book[3], chapter[3], verse[3];
  for (int k = 0; k < 3; ++k) {
    book[k] = role(k, 0);
    chapter[k] = role(k, 1);
    verse[k] = role(k, 2);
  }
  const __m128i one = _mm_set1_epi8(1);
  const __m128i zero = _mm_setzero_si128();
  const __m128i all = _mm_cmpeq_epi8(zero, zero);
  const auto load = [](const uint8_t* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
  __m128i bad = zero;
  size_t i = 1;
  // Each block reads two bytes past its end (the verse bytes of the records
  // its last book and chapter bytes belong to).
  for (; 3 * i + 48 + 2 <= 3 * count; i += 16) {
    for (int k = 0; k < 3; ++k) {
      const uint8_t* at = p + 3 * i + 16 * k;
      const __m128i x = load(at);
      const __m128i stepHolds = _mm_cmpeq_epi8(_mm_sub_epi8(x, load(at - 3)), _mm_and_si128(verse[k], one));
      const __m128i verseOne = _mm_and_si128(_mm_cmpeq_epi8(x, one), verse[k]);
      // The verse byte of each lane's record is 0, 1 or 2 bytes further on.
      const __m128i chapterStart =
          _mm_or_si128(_mm_or_si128(_mm_and_si128(_mm_cmpeq_epi8(load(at + 2), one), book[k]),
                                    _mm_and_si128(_mm_cmpeq_epi8(load(at + 1), one), chapter[k])),
                       verseOne);
      bad = _mm_or_si128(bad, _mm_andnot_si128(_mm_or_si128(stepHolds, chapterStart), all));
      bad = _mm_or_si128(bad, _mm_cmpeq_epi8(x, zero));
    }
  }
  // The chapter starts in a second pass: with the list's growth in the loop
  // above, its values would not stay in registers.
  const size_t blocksEnd = i;
  const auto verseOnes = [&](const uint8_t* at, int k) {
    return uint64_t(unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(load(at), one), verse[k]))));
  };
  for (i = 1; i < blocksEnd; i += 16) {
    const uint8_t* at = p + 3 * i;
    // Bit b: byte b of the block is a verse byte 1.
    uint64_t bits = verseOnes(at, 0) | verseOnes(at + 16, 1) << 16 | verseOnes(at + 32, 2) << 32;
    for (; bits != 0; bits &= bits - 1) chapterStarts.push_back(int32_t(i + size_t(__builtin_ctzll(bits)) / 3));
  }
  const bool blocksHold = _mm_movemask_epi8(bad) == 0;
  return ScanRecords(p, blocksEnd, count, chapterStarts) && blocksHold;
}
#endif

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
  // common case, a verse after the one before it, is checked 16 records at
  // a time; the chapter and book steps are checked where the chapters are
  // indexed. Only a map that fails is walked again to name the first bad
  // record.
  const auto* const p = reinterpret_cast<const uint8_t*>(bytes.data());
  std::vector<int32_t> chapterStarts{0};
#if defined(__SSE2__)
  bool bad = !ScanRecordsFast(p, count, chapterStarts);
#else
  bool bad = !ScanRecords(p, 1, count, chapterStarts);
#endif
  bad |= KeyAt(p, 0) != 0x010101;

  VerseMap map;
  map.m_verseCount = int(count);
  map.m_chapters.reserve(chapterStarts.size());
  for (size_t c = 0; c < chapterStarts.size() && !bad; ++c) {
    const size_t i = size_t(chapterStarts[c]);
    if (i > 0) bad |= !Follows(KeyAt(p, i - 1), KeyAt(p, i));
    if (p[3 * i + 1] == 1) map.m_bookStarts.push_back(int32_t(map.m_chapters.size()));
    map.m_chapters.push_back({int32_t(i), 0, p[3 * i], p[3 * i + 1]});
  }
  for (size_t i = 0; bad && i < count; ++i) {
    const uint32_t key = KeyAt(p, i);
    const VerseRef r{p[3 * i], p[3 * i + 1], p[3 * i + 2]};
    if (HasZeroByte(key)) throw VblError::Corruption(fileName, Describe(i, r) + " has a zero byte");
    if (i == 0 ? key != 0x010101 : !Follows(KeyAt(p, i - 1), key)) {
      throw VblError::Corruption(fileName, Describe(i, r) + " breaks the order: records must be "
                                                            "sorted and dense from 1 1:1");
    }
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
  std::filesystem::path syncPath = path;
  syncPath.replace_extension(".sync");
  std::error_code error;
  if (std::filesystem::is_regular_file(syncPath, error)) {
    const MappedFile sync(syncPath);
    if (sync.Size() > kMaxMapFileSize) throw TooLargeError(syncPath, sync.Size(), kMaxMapFileSize, "verse map");
    auto records = std::make_shared<SyncRecords>();
    records->bytes = std::string(sync.Bytes());
    records->fileName = syncPath.string();
    sync.CheckUnchanged();
    SyncReferences::CheckRecords(records->bytes, map.VerseCount(), records->fileName);
    map.m_syncRecords = std::move(records);
  }
  return map;
}

const SyncReferences& VerseMap::Sync() const {
  static const SyncReferences kNone;
  if (!m_syncRecords) return kNone;
  SyncRecords& records = *m_syncRecords;
  // The records were checked at load, so parsing them cannot fail.
  std::call_once(records.parsed, [&] {
    records.references = SyncReferences::FromBytes(records.bytes, *this, records.fileName);
    records.bytes = {};
  });
  return records.references;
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

VerseRef VerseMap::SyncRefAt(int verseNumber) const {
  if (const auto ref = Sync().DifferingRefOf(verseNumber)) return *ref;
  return VerseRefAt(verseNumber);
}

std::optional<int> VerseMap::VerseAtSyncRef(const VerseRef& ref) const {
  std::optional<int> found = Sync().FirstDifferingVerseAt(ref);
  // The verse of that record, unless the map gives it another reference.
  if (ref.verse >= 1 && ref.verse <= VerseCountOf(ref.book, ref.chapter)) {
    const int own = VerseNumberOf(ref.book, ref.chapter, ref.verse);
    if (!Sync().DifferingRefOf(own) && (!found || own < *found)) found = own;
  }
  return found;
}

int ConvertVerse(const VerseMap& source, const VerseMap& target, int verseNumber) {
  if (&source == &target) return std::clamp(verseNumber, 0, source.LastVerseNumber());
  const VerseRef r = source.SyncRefAt(verseNumber);
  if (target.HasOwnNumbering()) {
    if (const auto verse = target.VerseAtSyncRef(r)) return *verse;
  }
  const int b = std::min<int>(r.book, target.BookCount());
  const int c = std::min<int>(r.chapter, target.ChapterCount(b));
  const int v = std::min<int>(r.verse, target.VerseCountOf(b, c));
  return target.VerseNumberOf(b, c, v);
}

}  // namespace vbl
