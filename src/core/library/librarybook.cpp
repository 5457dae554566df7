/*
 * Loads a dictionary's topic names and article offsets in the constructor and reads articles later
 * through the same open stream. The constructor checks the section order, the table size and each
 * offset before the other methods rely on them. A topic number is turned into an article index,
 * and the distance to the next offset gives the length to read. Reading moves the shared stream
 * position, so reads on one object must not overlap.
 */
#include "core/library/librarybook.h"

#include <algorithm>
#include <cstring>

#include "core/base/error.h"
#include "core/base/files.h"

namespace vbl {

LibraryBook::LibraryBook(const std::filesystem::path& path, const ModuleHeader& head)
    : m_fileName(path.string()), m_title(head.title), m_encoding(head.encoding) {
  m_file.open(path, std::ios::binary);
  if (!m_file) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) throw VblError::NotFound(m_fileName, "file not found");
    throw VblError::Io(m_fileName, std::string("cannot open: ") + std::strerror(errno));
  }
  m_file.seekg(0, std::ios::end);
  m_fileSize = int64_t(m_file.tellg());
  if (m_fileSize < 0) throw VblError::Io(m_fileName, "cannot tell the file size");

  const int64_t s1 = head.sectionStarts[0];
  const int64_t s2 = head.sectionStarts[1];
  const int64_t s3 = head.sectionStarts[2];
  // This order keeps the differences below from being negative, which their conversion to unsigned
  // types needs.
  if (!(int64_t(kModuleHeaderSize) <= s1 && s1 <= s2 && s2 <= s3 && s3 <= m_fileSize)) {
    throw VblError::Corruption(m_fileName, "sections 1 to 3 (" + std::to_string(s1) + ", " +
                                               std::to_string(s2) + ", " + std::to_string(s3) +
                                               ") are not in order inside the file of " +
                                               std::to_string(m_fileSize) + " bytes");
  }
  if ((s3 - s2) % 4 != 0) {
    throw VblError::Corruption(m_fileName, "the article table is not a whole number of entries");
  }

  // Checked before the body is allocated: at most 262144 * 101 = 26476544 bytes of names and
  // 262144 table entries.
  if (uint64_t(s2 - s1) > kMaxTopics * (kMaxTopicBytes + 1) || uint64_t(s3 - s2) / 4 > kMaxTopics) {
    throw VblError::Corruption(m_fileName, "the topic list (" + std::to_string(s2 - s1) +
                                               " bytes) or article table (" +
                                               std::to_string((s3 - s2) / 4) +
                                               " entries) is longer than a dictionary of " +
                                               std::to_string(kMaxTopics) + " topics holds");
  }
  std::string body(size_t(s3 - s1), '\0');
  m_file.seekg(s1);
  m_file.read(body.data(), std::streamsize(body.size()));
  if (m_file.gcount() != std::streamsize(body.size())) throw VblError::Io(m_fileName, "read failed");

  const std::string_view table = std::string_view(body).substr(size_t(s2 - s1));
  for (size_t at = 0; at < table.size(); at += 4) {
    const int64_t offset = s3 + ReadLE32(table, at);
    // An offset equal to the file size passes and stands for an empty article.
    if (offset < s3 || offset > m_fileSize) {
      throw VblError::Corruption(m_fileName, "article " + std::to_string(at / 4) + " starts at " +
                                                 std::to_string(offset) + ", outside the articles");
    }
    m_offsets.push_back(offset);
  }

  const std::string_view list = std::string_view(body).substr(0, size_t(s2 - s1));
  size_t position = 0;
  while (position < list.size()) {
    std::string_view name = list.substr(position, kMaxTopicBytes);
    name = name.substr(0, name.find('\0'));
    m_topics.emplace_back(name);
    // The added 1 steps over the ending zero and moves on even after an empty name, which keeps
    // its place in the list. For "Aaron" and "Abel" the position goes 0, 6, 11.
    position += name.size() + 1;
  }
}

size_t LibraryBook::ArticleIndex(int topic) const {
  if (topic < 0) throw VblError::InvalidArgument("negative topic " + std::to_string(topic));
  // Needs at least one offset, as size() - 1 would wrap on an empty table. With 5 articles, topic
  // 7 gives index 4.
  return std::min(size_t(topic), m_offsets.size() - 1);
}

int64_t LibraryBook::ArticleLength(int topic) const {
  if (m_offsets.empty()) return 0;
  const size_t i = ArticleIndex(topic);
  const int64_t end = i + 1 < m_offsets.size() ? m_offsets[i + 1] : m_fileSize;
  // Offsets need not ascend, so a step backwards counts as length 0. Offsets 1000 and 1040 in a
  // file of 1100 bytes give lengths 40 and 60.
  return std::max<int64_t>(0, end - m_offsets[i]);
}

std::optional<std::string> LibraryBook::ReadArticle(int topic) {
  const int64_t length = ArticleLength(topic);
  // A book without articles has length 0 and leaves here, before ArticleIndex is called.
  if (length < 2) return std::nullopt;
  std::string bytes(size_t(length), '\0');
  // A short read leaves the stream failed, and seekg would then not move it.
  m_file.clear();
  m_file.seekg(m_offsets[ArticleIndex(topic)]);
  m_file.read(bytes.data(), std::streamsize(length));
  if (m_file.gcount() != std::streamsize(length)) {
    throw VblError::Io(m_fileName, "the article of topic " + std::to_string(topic) +
                                       " cannot be read");
  }
  return bytes;
}

}  // namespace vbl
