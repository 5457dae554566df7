#include "core/modules/bibleversion.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "core/base/error.h"
#include "core/base/files.h"
#include "core/maps/versemap.h"
#include "core/study/studylayer.h"

namespace vbl {

BibleVersion::BibleVersion(const ModuleHeader& head, int listIndex_)
    : listIndex(listIndex_),
      m_abbreviation(head.abbreviation),
      m_title(head.title),
      m_fileName(head.fileName),
      m_sectionStarts(head.sectionStarts),
      m_mapNumber(head.mapNumber),
      m_firstVerseNumber(head.firstVerseNumber),
      m_encoding(head.encoding),
      m_studyLayerStart(head.studyLayerStart) {}

int64_t BibleVersion::SectionEnd(int section) const {
  return section == 5 ? m_fileSize : m_sectionStarts[size_t(section)];
}

int64_t BibleVersion::VerseStart(size_t k) const {
  if (k >= size_t(m_verseCount)) return m_textsEnd;
  const int64_t textStart = m_sectionStarts[4];
  const int64_t at = textStart + ReadLE32(m_bytes, size_t(m_sectionStarts[3]) + 4 * k);
  return std::clamp(at, textStart, m_fileSize);
}

void BibleVersion::CheckSections(const std::string& path) const {
  int64_t previous = int64_t(kModuleHeaderSize);
  for (size_t i = 0; i < m_sectionStarts.size(); ++i) {
    const int64_t s = m_sectionStarts[i];
    if (s < previous || s > m_fileSize) {
      throw VblError::Corruption(path, "section " + std::to_string(i + 1) + " start " +
                                           std::to_string(s) +
                                           " is out of order or past the end of the file");
    }
    previous = s;
  }
  const auto length = [&](int section) { return SectionEnd(section) - m_sectionStarts[size_t(section - 1)]; };
  // What the sections claim is checked against what the format can hold:
  // a verse number is 16-bit, each word of the list has one posting offset,
  // and a posting says that a word is in a verse's text, so there are no
  // more of them than text bytes.
  if (length(4) / 4 > int64_t(kMaxVerses)) {
    throw VblError::Corruption(path, "verse offset table of " + std::to_string(length(4) / 4) +
                                         " entries; a version holds at most 65536 verses");
  }
  if (length(3) / 4 > int64_t(kMaxWords) || length(3) / 4 > length(1)) {
    throw VblError::Corruption(path, "posting offset table of " + std::to_string(length(3) / 4) +
                                         " words is longer than the word list can be");
  }
  if (length(2) / 2 > length(5)) {
    throw VblError::Corruption(path, "postings section of " + std::to_string(length(2)) +
                                         " bytes holds more postings than the texts have bytes");
  }
  if (length(4) % 4 != 0) {
    throw VblError::Corruption(path, "verse offset table length is not a multiple of 4");
  }
}

void BibleVersion::OpenVersion(const std::filesystem::path& dataDir) {
  FreeVersionTables();
  const std::filesystem::path file = dataDir / m_fileName;
  const std::string path = file.string();
  // The sections are checked against the size before the file is mapped, and
  // again against the size mapped.
  std::error_code sizeError;
  const uintmax_t size = std::filesystem::file_size(file, sizeError);
  if (!sizeError) {
    m_fileSize = int64_t(size);
    CheckSections(path);
  }
  auto mapped = std::make_unique<MappedFile>(file);
  m_fileSize = int64_t(mapped->Size());
  m_bytes = mapped->Bytes();
  try {
    CheckSections(path);
    m_verseCount = int(CheckVerseOffsets(path));
    m_textsEnd = m_fileSize;
    OpenStudyLayer();
    mapped->CheckUnchanged();
  } catch (...) {
    m_bytes = {};
    m_verseCount = 0;
    m_studyLayer = {};
    throw;
  }
  // The check read the whole verse offset table; a window needs a few pages.
  mapped->ReleaseResidentPages();
  m_file = std::move(mapped);
  firstShown = 0;
  shownCount = 0;
}

size_t BibleVersion::CheckVerseOffsets(const std::string& path) const {
  // Section 4: every verse offset ascends and stays inside the file, so any
  // verse's text lies between two of them. Every command that reads a text
  // pays for this pass, so it is written to vectorise: each offset is
  // compared with the one before it (not with a running value), the bound
  // is a 32-bit number like the offsets, and only a file that fails is read
  // again to name the first bad offset.
  const char* const table = m_bytes.data() + m_sectionStarts[3];
  const size_t verses = size_t(SectionEnd(4) - m_sectionStarts[3]) / 4;
  const int32_t room = int32_t(std::min<int64_t>(m_fileSize - m_sectionStarts[4], INT32_MAX));
  const auto offset = [table](size_t k) {
    uint32_t value;
    std::memcpy(&value, table + 4 * k, sizeof value);
    if constexpr (std::endian::native == std::endian::big) value = __builtin_bswap32(value);
    return int32_t(value);
  };
  if (verses == 0) return 0;
  unsigned bad = unsigned(offset(0) < 0) | unsigned(offset(0) > room);
  for (size_t k = 1; k < verses; ++k) bad |= unsigned(offset(k) < offset(k - 1)) | unsigned(offset(k) > room);
  if (bad == 0) return verses;
  for (size_t k = 0; k < verses; ++k) {
    if (offset(k) < (k == 0 ? 0 : offset(k - 1)) || offset(k) > room) {
      throw VblError::Corruption(path, "offset of verse index " + std::to_string(k) +
                                           " is out of order or past the end of the file");
    }
  }
  return verses;
}

void BibleVersion::OpenStudyLayer() {
  m_studyLayer = {};
  m_studyLayerError.clear();
  if (m_studyLayerStart == 0) return;
  // The layer follows the last verse text and its 0 byte; a start anywhere
  // else is damage, and the texts then run to the end of the file as in a
  // module without a layer.
  const int64_t start = m_studyLayerStart;
  const int64_t lastText = m_verseCount > 0 ? VerseStart(size_t(m_verseCount - 1)) : m_sectionStarts[4];
  if (start <= lastText || start > m_fileSize || m_bytes[size_t(start - 1)] != '\0') {
    m_studyLayerError = "the study layer start " + std::to_string(start) + " is not after the last verse text";
    return;
  }
  m_textsEnd = start;
  m_studyLayerError = m_studyLayer.Open(m_bytes.substr(size_t(start)), m_verseCount);
}

VerseStudy BibleVersion::ReadVerseStudy(int verseNumber) const {
  if (m_studyLayerStart == 0 || !HasVerse(verseNumber)) return {};
  const std::string path = m_file ? m_file->Path() : m_fileName;
  if (!m_studyLayerError.empty()) throw VblError::Corruption(path, m_studyLayerError);
  VerseStudy study;
  std::string why;
  if (!m_studyLayer.Read(verseNumber - m_firstVerseNumber, study, why)) throw VblError::Corruption(path, why);
  m_file->CheckUnchanged();
  return study;
}

const StudyLayer& BibleVersion::OpenedStudyLayer() const {
  if (!m_studyLayerError.empty()) ThrowStudyRecordError(m_studyLayerError);
  return m_studyLayer;
}

void BibleVersion::ThrowStudyRecordError(const std::string& why) const {
  throw VblError::Corruption(m_file ? m_file->Path() : m_fileName, why);
}

void BibleVersion::CheckPostings(int bound) const {
  // The largest value decides; only a file that fails is read again to name
  // the first bad posting. Kept in 16 bits, so the loop vectorises eight
  // postings to a step (on a big-endian processor the bytes of the largest
  // are swapped, and the check falls to the loop below).
  const char* const postings = m_bytes.data() + m_sectionStarts[1];
  const size_t count = m_postings.size();
  uint16_t largest = 0;
  for (size_t i = 0; i < count; ++i) {
    uint16_t value;
    std::memcpy(&value, postings + 2 * i, sizeof value);
    largest = std::max(largest, value);
  }
  if (count == 0 || (std::endian::native == std::endian::little && largest < unsigned(bound))) return;
  for (size_t i = 0; i < count; ++i) {
    if (m_postings[i] >= bound) {
      throw VblError::Corruption(m_file->Path(), "posting value " + std::to_string(m_postings[i]) +
                                                     " is not below the verse count " +
                                                     std::to_string(bound));
    }
  }
}

void BibleVersion::LoadSearchTables(int largestVerseCount) {
  if (m_hasSearchTables) return;
  const std::string& path = m_file->Path();
  try {
    // Section 1: the word list, at most one word per posting offset.
    const size_t wordRoom = size_t(SectionEnd(3) - m_sectionStarts[2]) / 4;
    const std::string_view words =
        m_bytes.substr(size_t(m_sectionStarts[0]), size_t(SectionEnd(1) - m_sectionStarts[0]));
    m_words.reserve(wordRoom);
    for (size_t p = 0; p < words.size();) {
      const std::string_view chunk = words.substr(p, kMaxWordLength);
      const std::string_view word = chunk.substr(0, chunk.find('\0'));
      if (m_words.size() == wordRoom) {
        throw VblError::Corruption(path, "posting offset table has " + std::to_string(wordRoom) +
                                             " entries for more words");
      }
      m_words.push_back(word);
      p += word.size() + 1;
    }

    const int64_t postingsLength = SectionEnd(2) - m_sectionStarts[1];
    if (postingsLength % 2 != 0) throw VblError::Corruption(path, "postings section has an odd length");
    if (wordRoom * 4 != size_t(SectionEnd(3) - m_sectionStarts[2]) || wordRoom != m_words.size()) {
      throw VblError::Corruption(path, "posting offset table has " + std::to_string(wordRoom) +
                                           " entries for " + std::to_string(m_words.size()) + " words");
    }
    // Section 3: offsets ascend, even, inside section 2; then every range
    // read later lies inside section 2. Each offset is compared with the one
    // before it, so the pass vectorises; only a file that fails is read
    // again to name the first bad offset.
    const char* const offsets = m_bytes.data() + m_sectionStarts[2];
    const auto offsetAt = [offsets](size_t w) {
      uint32_t value;
      std::memcpy(&value, offsets + 4 * w, sizeof value);
      if constexpr (std::endian::native == std::endian::big) value = __builtin_bswap32(value);
      return int64_t(value);
    };
    unsigned bad = 0;
    for (size_t w = 0; w < wordRoom; ++w) {
      const int64_t o = offsetAt(w);
      bad |= unsigned(o < (w == 0 ? 0 : offsetAt(w - 1))) | unsigned(o > postingsLength) | unsigned(o & 1);
    }
    for (size_t w = 0; bad != 0 && w < wordRoom; ++w) {
      const int64_t o = offsetAt(w);
      if (o < (w == 0 ? 0 : offsetAt(w - 1)) || o > postingsLength || o % 2 != 0) {
        throw VblError::Corruption(path, "posting offset of word " + std::to_string(w) +
                                             " is outside the postings section");
      }
    }
    // Section 2: every value names a verse of the version and of the maps.
    m_postings = PostingArray(m_bytes.data() + m_sectionStarts[1], size_t(postingsLength / 2));
    CheckPostings(std::min(largestVerseCount, VerseCount()));
    m_file->CheckUnchanged();
    // The checks read every posting, offset and word once; a search reads
    // the few lists it needs (from the page cache) again.
    m_file->ReleaseResidentPages();
  } catch (...) {
    m_words = {};
    m_postings = {};
    throw;
  }
  m_hasSearchTables = true;
}

void BibleVersion::LoadVersionTables(const std::filesystem::path& dataDir, int largestVerseCount,
                                     const std::function<void()>& step) {
  const auto progress = [&] {
    if (step) step();
  };
  try {
    OpenVersion(dataDir);
    progress();
    progress();
    progress();
    LoadSearchTables(largestVerseCount);
    progress();
    progress();
  } catch (...) {
    FreeVersionTables();
    throw;
  }
}

void BibleVersion::FreeVersionTables() {
  m_hasSearchTables = false;
  m_words = {};
  m_postings = {};
  m_bytes = {};
  m_verseCount = 0;
  m_studyLayer = {};
  m_studyLayerError.clear();
  m_file.reset();
}

void BibleVersion::CheckFitsMap(int mapVerseCount, const std::filesystem::path& dataDir) const {
  const int64_t count = std::max<int64_t>(0, (int64_t(m_sectionStarts[4]) - m_sectionStarts[3]) / 4);
  const int64_t first = m_firstVerseNumber;
  if (first < 0 || first + count > mapVerseCount) {
    throw VblError::Corruption((dataDir / m_fileName).string(),
                               std::to_string(count) + " verses from verse number " +
                                   std::to_string(first) + " on do not fit its map of " +
                                   std::to_string(mapVerseCount) + " verses");
  }
}

void BibleVersion::CheckUnchanged() const {
  if (m_file) m_file->CheckUnchanged();
}

std::string BibleVersion::ReadVerseText(int verseNumber) const {
  std::string text(VerseTextInPlace(verseNumber));
  if (HasVerse(verseNumber)) m_file->CheckUnchanged();
  return text;
}

std::string_view BibleVersion::VerseTextInPlace(int verseNumber) const {
  if (!HasVerse(verseNumber)) return kMissingVerseText;
  const size_t k = size_t(verseNumber - m_firstVerseNumber);
  const int64_t start = VerseStart(k);
  const int64_t end = std::max(start, VerseStart(k + 1));
  const std::string_view stored = m_bytes.substr(size_t(start), size_t(end - start));
  return stored.substr(0, stored.find('\0'));
}

void BibleVersion::ReadVerseTexts(int verseNumber, int count, std::vector<std::string_view>& texts) const {
  texts.clear();
  if (count <= 0) return;
  if (!HasVerse(verseNumber) || !HasVerse(verseNumber + count - 1)) {
    throw VblError::InvalidArgument("verses " + std::to_string(verseNumber) + " to " +
                                    std::to_string(int64_t(verseNumber) + count - 1) +
                                    " are not all in " + m_fileName);
  }
  const size_t first = size_t(verseNumber - m_firstVerseNumber);
  int64_t start = VerseStart(first);
  for (size_t k = first; k < first + size_t(count); ++k) {
    const int64_t end = std::max(start, VerseStart(k + 1));
    const std::string_view text = m_bytes.substr(size_t(start), size_t(end - start));
    texts.push_back(text.substr(0, text.find('\0')));
    start = end;
  }
}

size_t BibleVersion::StoredTextBytes(int first, int last) const {
  const int64_t from = std::max<int64_t>(first, m_firstVerseNumber) - m_firstVerseNumber;
  const int64_t to = std::min<int64_t>(last, LastVerseNumber()) - m_firstVerseNumber;
  if (from > to) return 0;
  return size_t(std::max<int64_t>(0, VerseStart(size_t(to) + 1) - VerseStart(size_t(from))));
}

PostingRange BibleVersion::PostingRangeOf(int w) const {
  const int64_t section2Length = m_sectionStarts[2] - m_sectionStarts[1];
  const size_t at = size_t(m_sectionStarts[2]) + 4 * size_t(w);
  const bool hasNext = int64_t(at) + 4 < m_sectionStarts[3];
  // Validated at load; clamped anyway, since a mapping that lost its file
  // reads zeros.
  const int64_t start = std::clamp<int64_t>(ReadLE32(m_bytes, at), 0, section2Length);
  const int64_t end = hasNext ? std::clamp<int64_t>(ReadLE32(m_bytes, at + 4), 0, section2Length) : section2Length;
  return {uint32_t(start) / 2, uint32_t(std::max(start, end)) / 2};
}

}  // namespace vbl
