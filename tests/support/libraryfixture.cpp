/*
 * Assembles dictionary and commentary modules in memory as a header followed by their sections.
 * Both collect the variable-length texts in one string and note in a table where each begins, then
 * compute the section starts from the sizes of what comes before.
 */
#include "support/libraryfixture.h"

#include "core/base/files.h"

namespace vbl::test {

std::string DictionaryBytes(const DictionaryFixture& fixture) {
  std::string topics, table, articles;
  for (const auto& [topic, article] : fixture.entries) {
    topics += topic;
    topics.push_back('\0');
    // The offset counts from the start of the articles, not of the file: articles of 5 and 7 bytes
    // get 0 and 5. Unlike topics, articles get no closing zero byte.
    AppendLE32(table, int32_t(articles.size()));
    articles += article;
  }
  ModuleHeader head;
  head.kindTag = std::string(kDictKind);
  head.abbreviation = fixture.abbreviation;
  head.title = fixture.title;
  const auto s1 = int32_t(kModuleHeaderSize);
  head.sectionStarts = {s1, s1 + int32_t(topics.size()),
                        s1 + int32_t(topics.size() + table.size()), 0, 0};
  return SerializeModuleHeader(head) + topics + table + articles;
}

std::string CommentaryBytes(const CommentaryFixture& fixture) {
  std::string table, texts;
  for (const std::string& note : fixture.notes) {
    AppendLE32(table, int32_t(texts.size()));
    texts += note;
    texts.push_back('\0');
  }
  ModuleHeader head;
  head.kindTag = std::string(kCommentKind);
  head.abbreviation = fixture.abbreviation;
  head.title = fixture.title;
  const auto s1 = int32_t(kModuleHeaderSize);
  head.sectionStarts = {s1, s1 + int32_t(table.size()), 0, 0, 0};
  return SerializeModuleHeader(head) + table + texts;
}

}  // namespace vbl::test
