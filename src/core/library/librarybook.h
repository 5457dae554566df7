// LibraryBook is the file side of a dictionary module (kind "dict"): its
// topic list and the offsets of its articles, loaded when the book opens; the
// articles themselves are read from the open file on demand.
//
// Body layout, after the 364-byte module header (offsets absolute, integers
// 32-bit little-endian; s1, s2, s3 are the header's first three section
// starts):
//   s1 .. s2   topic names back to back, each ended by one 0 byte, at most
//              99 bytes (8-bit text, or UTF-8 under the UTF-8 mark), in
//              display order
//   s2 .. s3   one value per article, in topic order: its start relative to s3
//   s3 .. end  the articles (rich text) back to back; article i runs to the
//              start of article i + 1, the last one to the end of the file
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/modules/moduleheader.h"

namespace vbl {

constexpr size_t kMaxTopicBytes = 100;  // a topic is read as at most this many bytes
// Far more topics than any dictionary has; with it the topic list and the
// article table are bounded before they are read.
constexpr size_t kMaxTopics = 262144;

class LibraryBook final {
 public:
  // Opens the module file `path`, described by `head` (the library list's
  // descriptor: section starts and title), and loads topics and article
  // offsets. The file stays open while the object lives. Throws VblError
  // naming the file: kNotFound or kIo when it cannot be opened or read,
  // kCorruption when the sections are not in order inside the file, the
  // article table is not whole 32-bit values, or an article starts outside
  // the article area, or the topic list or article table are longer than
  // kMaxTopics entries can be.
  LibraryBook(const std::filesystem::path& path, const ModuleHeader& head);
  LibraryBook(const LibraryBook&) = delete;
  LibraryBook& operator=(const LibraryBook&) = delete;

  const std::string& Title() const { return m_title; }
  // How topics and articles are stored: as the header's mark says.
  TextEncoding Encoding() const { return m_encoding; }
  const std::vector<std::string>& Topics() const { return m_topics; }
  // The absolute start offset of every article, in table order.
  const std::vector<int64_t>& ArticleOffsets() const { return m_offsets; }

  // The stored length of the article shown for topic `topic`: up to the next
  // article's start, for the last article (and any topic beyond it) up to the
  // end of the file; 0 when the book has no articles, and never negative.
  int64_t ArticleLength(int topic) const;

  // The bytes of the article shown for topic `topic`, or nothing when it is
  // shorter than 2 bytes (the pane then keeps what it shows). A topic beyond
  // the last article shows the last one. Throws VblError (kInvalidArgument for
  // a negative topic, kIo or kCorruption when the file cannot be read).
  std::optional<std::string> ReadArticle(int topic);

 private:
  size_t ArticleIndex(int topic) const;

  std::string m_fileName;
  std::string m_title;
  TextEncoding m_encoding;
  std::ifstream m_file;
  int64_t m_fileSize = 0;
  std::vector<std::string> m_topics;
  std::vector<int64_t> m_offsets;
};

}  // namespace vbl
