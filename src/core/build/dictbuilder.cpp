/*
 * Turns a source table of topics and articles into the bytes of a dictionary module. BuildDict
 * takes the lines in order, encodes and checks each topic, has ArticleRtf wrap the encoded article
 * lines as RTF, and hands the collected pairs to WriteDict, which lays them out behind the header.
 * The encoder's encoding goes into the header and also tells AppendRtfText how to read the bytes
 * it escapes, so the two must agree.
 */
#include "core/build/dictbuilder.h"

#include <cstdio>
#include <set>

#include "core/base/files.h"
#include "core/base/utf8.h"

namespace vbl {
namespace {

// Indent of a line that begins with blanks: a quarter inch per two blanks.
constexpr int kIndentTwipsPerBlank = 180;

}  // namespace

void AppendRtfText(std::string& out, std::string_view bytes, TextEncoding encoding) {
  if (encoding == TextEncoding::kUtf8) {
    // Characters beyond ASCII as \uN (N a signed 16-bit unit, two of them
    // beyond U+FFFF) with "?" for readers that cannot show them.
    for (size_t pos = 0; pos < bytes.size();) {
      const char32_t c = DecodeUtf8(bytes, pos);
      if (c < 0x80) {
        // DecodeUtf8 has moved pos past the character, so the ASCII byte lies at pos - 1. The call
        // takes the code-page branch below, which keeps the RTF escapes in one place.
        AppendRtfText(out, std::string_view(bytes).substr(pos - 1, 1));
        continue;
      }
      // Units from 0x8000 up come out negative: U+FF01 is 65281 and is written as -255.
      const auto unit = [&out](unsigned u) { out += "\\u" + std::to_string(int(int16_t(uint16_t(u)))) + "?"; };
      if (c < 0x10000) {
        unit(unsigned(c));
      } else {
        // Surrogate pair, ten bits in each half: U+1F600 less 0x10000 is 0xF600, which gives
        // 0xD83D and 0xDE00.
        unit(0xD800 + ((c - 0x10000) >> 10));
        unit(0xDC00 + ((c - 0x10000) & 0x3FF));
      }
    }
    return;
  }
  for (char c : bytes) {
    const uint8_t b = uint8_t(c);
    if (c == '\\' || c == '{' || c == '}') {
      out.push_back('\\');
      out.push_back(c);
    } else if (b >= 0x80) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\'%02x", b);
      out += hex;
    } else {
      out.push_back(c);
    }
  }
}

std::string ArticleRtf(const std::string& topic, const std::vector<std::string>& lines,
                       TextEncoding encoding) {
  std::string rtf = "{\\rtf1\\ansi\\deff0\r\n\\pard\\b ";
  AppendRtfText(rtf, topic, encoding);
  rtf += "\\b0\\par\r\n";
  for (const std::string& line : lines) {
    // For an empty line or one of blanks only the search returns npos; the minimum makes that the
    // line's length, so the substr below yields an empty text instead of throwing.
    const size_t blanks = std::min(line.find_first_not_of(' '), line.size());
    rtf += "\\pard";
    if (blanks > 0) rtf += "\\li" + std::to_string(int(blanks) * kIndentTwipsPerBlank);
    // This blank ends the control word; without it a text beginning with a letter or digit would
    // run into it.
    rtf += ' ';
    AppendRtfText(rtf, std::string_view(line).substr(blanks), encoding);
    rtf += "\\par\r\n";
  }
  rtf += "}";
  return rtf;
}

BuiltDictionary BuildDict(const SourceLines& source, const ModuleNames& names, TextEncoder& encoder) {
  ModuleHeader head = NewModuleHead(kDictKind, names, encoder.Page());
  head.encoding = encoder.Encoding();
  std::vector<DictArticle> articles;
  std::set<std::string> seen;
  BuiltDictionary built;
  for (const SourceLine& line : source.Lines()) {
    const auto fields = source.Fields(line, 2);
    std::string topic = encoder.Encode(source, line, fields[0]);
    if (topic.empty()) throw source.Fail(line, "the topic is empty");
    // Measured after encoding: 50 two-byte letters in a UTF-8 module are 100 bytes and refused.
    if (topic.size() > kMaxTopicLength) {
      throw source.Fail(line, "the topic is " + std::to_string(topic.size()) +
                                  " bytes long; a topic has at most " +
                                  std::to_string(kMaxTopicLength));
    }
    if (!seen.insert(topic).second) ++built.repeatedTopics;
    std::vector<std::string> lines;
    for (const std::string& text : source.EscapedLines(line, fields[1])) {
      lines.push_back(encoder.Encode(source, line, text));
    }
    std::string rtf = ArticleRtf(topic, lines, head.encoding);
    articles.push_back({std::move(topic), std::move(rtf)});
  }
  if (articles.empty()) throw VblError::Corruption(source.FileName(), "no topics given");
  built.module = WriteDict(articles, std::move(head), source.FileName());
  // Set after WriteDict, whose result replaces the whole module. The count covers everything the
  // encoder has encoded so far.
  built.module.replacedCount = encoder.ReplacedCount();
  return built;
}

BuiltModule WriteDict(const std::vector<DictArticle>& articles, ModuleHeader head,
                      const std::string& fileName) {
  std::string topics, table, texts;
  for (const DictArticle& article : articles) {
    topics += article.topic;
    topics.push_back('\0');
    // Taken before the article is appended, so articles of 120 and 80 bytes start at 0 and 120.
    AppendLE32(table, CheckedOffset(texts.size(), fileName));
    texts += article.rtf;
  }
  const size_t end = kModuleHeaderSize + topics.size() + table.size() + texts.size();
  head.sectionStarts = {CheckedOffset(kModuleHeaderSize, fileName),
                        CheckedOffset(kModuleHeaderSize + topics.size(), fileName),
                        CheckedOffset(kModuleHeaderSize + topics.size() + table.size(), fileName),
                        CheckedOffset(end, fileName), CheckedOffset(end, fileName)};
  BuiltModule built;
  built.bytes = SerializeModuleHeader(head);
  built.bytes.reserve(end);
  built.bytes += topics;
  built.bytes += table;
  built.bytes += texts;
  built.verseCount = int(articles.size());
  return built;
}

}  // namespace vbl
