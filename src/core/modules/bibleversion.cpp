#include "core/modules/bibleversion.h"

#include <algorithm>

#include "core/base/error.h"
#include "core/base/files.h"
#include "core/maps/versemap.h"

namespace vbl {
namespace {

constexpr size_t kInitialWordRoom = 40000;

}  // namespace

BibleVersion::BibleVersion(const ModuleHeader& head, int listIndex_)
    : listIndex(listIndex_),
      m_abbreviation(head.abbreviation),
      m_title(head.title),
      m_fileName(head.fileName),
      m_sectionStarts(head.sectionStarts),
      m_mapNumber(head.mapNumber),
      m_firstVerseNumber(head.firstVerseNumber) {}

std::string BibleVersion::ReadSection(int section) const {
  const int64_t start = m_sectionStarts[size_t(section - 1)];
  const int64_t end = section == 5 ? m_fileSize : m_sectionStarts[size_t(section)];
  std::string buffer(size_t(end - start), '\0');
  m_file.clear();
  m_file.seekg(start);
  m_file.read(buffer.data(), std::streamsize(buffer.size()));
  if (!m_file) throw VblError::Io(m_path, "cannot read section " + std::to_string(section));
  return buffer;
}

void BibleVersion::LoadVersionTables(const std::filesystem::path& dataDir, int largestVerseCount,
                               const std::function<void()>& step) {
  const auto progress = [&] {
    if (step) step();
  };
  m_path = (dataDir / m_fileName).string();
  m_file.open(dataDir / m_fileName, std::ios::binary);
  if (!m_file) throw VblError::NotFound(m_path, "cannot open the version file");
  m_file.seekg(0, std::ios::end);
  m_fileSize = m_file.tellg();

  try {
    int64_t previous = int64_t(kModuleHeaderSize);
    for (size_t i = 0; i < m_sectionStarts.size(); ++i) {
      const int64_t s = m_sectionStarts[i];
      if (s < previous || s > m_fileSize) {
        throw VblError::Corruption(m_path, "section " + std::to_string(i + 1) + " start " +
                                               std::to_string(s) +
                                               " is out of order or past the end of the file");
      }
      previous = s;
    }

    // What the sections claim is checked against what the format can hold
    // before anything is read: a verse number is 16-bit, each word of the
    // list has one posting offset, and a posting says that a word is in a
    // verse's text, so there are no more of them than text bytes.
    const auto length = [&](int section) {
      const int64_t end = section == 5 ? m_fileSize : m_sectionStarts[size_t(section)];
      return end - m_sectionStarts[size_t(section - 1)];
    };
    if (length(4) / 4 > int64_t(kMaxVerses)) {
      throw VblError::Corruption(m_path, "verse offset table of " + std::to_string(length(4) / 4) +
                                             " entries; a version holds at most 65536 verses");
    }
    if (length(3) / 4 > int64_t(kMaxWords) || length(3) / 4 > length(1)) {
      throw VblError::Corruption(m_path, "posting offset table of " + std::to_string(length(3) / 4) +
                                             " words is longer than the word list can be");
    }
    if (length(2) / 2 > length(5)) {
      throw VblError::Corruption(m_path, "postings section of " + std::to_string(length(2)) +
                                             " bytes holds more postings than the texts have bytes");
    }

    // Section 4: verse offsets, made absolute.
    const std::string offsets = ReadSection(4);
    progress();
    if (offsets.size() % 4 != 0) {
      throw VblError::Corruption(m_path, "verse offset table length is not a multiple of 4");
    }
    m_verseOffsets.clear();
    m_verseOffsets.reserve(offsets.size() / 4);
    int64_t last = m_sectionStarts[4];
    for (size_t p = 0; p < offsets.size(); p += 4) {
      const int64_t absolute = int64_t(ReadLE32(offsets, p)) + m_sectionStarts[4];
      if (absolute < last || absolute > m_fileSize) {
        throw VblError::Corruption(m_path, "offset of verse index " + std::to_string(p / 4) +
                                               " is out of order or past the end of the file");
      }
      m_verseOffsets.push_back(absolute);
      last = absolute;
    }
    progress();

    // Section 1: the word list.
    const std::string words = ReadSection(1);
    progress();
    m_words.clear();
    m_words.reserve(kInitialWordRoom);
    for (size_t p = 0; p < words.size();) {
      const std::string_view chunk = std::string_view(words).substr(p, kMaxWordLength);
      const std::string_view word = chunk.substr(0, chunk.find('\0'));
      m_words.emplace_back(word);
      p += word.size() + 1;
    }
    m_words.shrink_to_fit();
    progress();

    // Section 2: postings. Section 3 stays on disk but is checked once here so
    // that every posting range read later lies inside section 2.
    const std::string postings = ReadSection(2);
    progress();
    if (postings.size() % 2 != 0) {
      throw VblError::Corruption(m_path, "postings section has an odd length");
    }
    const std::string postingOffsets = ReadSection(3);
    if (postingOffsets.size() != 4 * m_words.size()) {
      throw VblError::Corruption(m_path, "posting offset table has " +
                                             std::to_string(postingOffsets.size() / 4) +
                                             " entries for " + std::to_string(m_words.size()) +
                                             " words");
    }
    int64_t previousOffset = 0;
    for (size_t p = 0; p < postingOffsets.size(); p += 4) {
      const int64_t o = ReadLE32(postingOffsets, p);
      if (o < previousOffset || o > int64_t(postings.size()) || o % 2 != 0) {
        throw VblError::Corruption(m_path, "posting offset of word " + std::to_string(p / 4) +
                                               " is outside the postings section");
      }
      previousOffset = o;
    }
    const int bound = std::min(largestVerseCount, VerseCount());
    m_postings.clear();
    m_postings.reserve(postings.size() / 2);
    for (size_t p = 0; p < postings.size(); p += 2) {
      const uint16_t value = ReadLE16(postings, p);
      if (value >= bound) {
        throw VblError::Corruption(m_path, "posting value " + std::to_string(value) +
                                               " is not below the verse count " +
                                               std::to_string(bound));
      }
      m_postings.push_back(value);
    }
  } catch (...) {
    FreeVersionTables();
    throw;
  }
  firstShown = 0;
  shownCount = 0;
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

void BibleVersion::FreeVersionTables() {
  if (m_file.is_open()) m_file.close();
  m_verseOffsets = {};
  m_words = {};
  m_postings = {};
}

std::string BibleVersion::ReadVerseText(int verseNumber) const {
  if (!HasVerse(verseNumber)) return std::string(kMissingVerseText);
  const size_t k = size_t(verseNumber - m_firstVerseNumber);
  const int64_t start = m_verseOffsets[k];
  const int64_t end = k + 1 < m_verseOffsets.size() ? m_verseOffsets[k + 1] : m_fileSize;
  std::string text(size_t(end - start), '\0');
  m_file.clear();
  m_file.seekg(start);
  m_file.read(text.data(), std::streamsize(text.size()));
  if (!m_file) throw VblError::Io(m_path, "cannot read verse index " + std::to_string(k));
  text.resize(std::min(text.size(), text.find('\0')));
  return text;
}

void BibleVersion::ReadVerseTexts(int verseNumber, int count, std::string& buffer,
                            std::vector<std::string_view>& texts) const {
  texts.clear();
  if (count <= 0) return;
  if (!HasVerse(verseNumber) || !HasVerse(verseNumber + count - 1)) {
    throw VblError::InvalidArgument("verses " + std::to_string(verseNumber) + " to " +
                                    std::to_string(verseNumber + count - 1) +
                                    " are not all in " + m_fileName);
  }
  const int first = verseNumber - m_firstVerseNumber;
  const int end = first + count;
  const auto offsetOf = [this](int k) {
    return size_t(k) < m_verseOffsets.size() ? m_verseOffsets[size_t(k)] : m_fileSize;
  };
  const int64_t start = offsetOf(first);
  buffer.assign(size_t(offsetOf(end) - start), '\0');
  m_file.clear();
  m_file.seekg(start);
  m_file.read(buffer.data(), std::streamsize(buffer.size()));
  if (!m_file) throw VblError::Io(m_path, "cannot read verse index " + std::to_string(first));
  for (int k = first; k < end; ++k) {
    const std::string_view text(buffer.data() + (offsetOf(k) - start), size_t(offsetOf(k + 1) - offsetOf(k)));
    texts.push_back(text.substr(0, text.find('\0')));
  }
}

PostingRange BibleVersion::PostingRangeOf(int w) const {
  const int64_t section2Length = m_sectionStarts[2] - m_sectionStarts[1];
  const int64_t at = m_sectionStarts[2] + 4 * int64_t(w);
  char bytes[8] = {};
  m_file.clear();
  m_file.seekg(at);
  const bool hasNext = at + 4 < m_sectionStarts[3];
  m_file.read(bytes, hasNext ? 8 : 4);
  if (!m_file) throw VblError::Io(m_path, "cannot read the posting offset of word " + std::to_string(w));
  const std::string_view view(bytes, sizeof bytes);
  const int64_t start = ReadLE32(view, 0);
  const int64_t end = hasNext ? ReadLE32(view, 4) : section2Length;
  return {uint32_t(start) / 2, uint32_t(std::max(start, end)) / 2};
}

}  // namespace vbl
