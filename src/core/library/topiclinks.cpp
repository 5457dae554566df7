#include "core/library/topiclinks.h"

#include <algorithm>
#include <string>

namespace vbl {
namespace {

constexpr std::string_view kSee = "See ";
constexpr std::string_view kAlso = "also ";

// Whether byte `c` may stand in a topic's name: an upper-case letter of the
// code page (its own lower case differs), a digit, or a joining mark.
bool IsNameByte(uint8_t c, const CodePage& codePage) {
  if (c == ' ' || c == ',' || c == '-' || c == '\'' || (c >= '0' && c <= '9')) return true;
  return codePage.Lower(c) != c;
}

// The index of the topic named exactly `name`, or -1. The topic list keeps
// the book's own order, which the code page's name order need not match, so
// the look-up is a scan, done only for text after "See ".
int TopicNamed(std::string_view name, const std::vector<std::string>& topics,
               const CodePage& codePage) {
  const uint8_t first = codePage.Lower(uint8_t(name.front()));
  for (size_t i = 0; i < topics.size(); ++i) {
    const std::string& topic = topics[i];
    if (topic.size() == name.size() && codePage.Lower(uint8_t(topic.front())) == first &&
        codePage.NamesEqual(topic, name)) {
      return int(i);
    }
  }
  return -1;
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == ',' || s.back() == '-')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::vector<TopicLink> FindTopicLinks(std::string_view text, const std::vector<std::string>& topics,
                                      const CodePage& codePage) {
  std::vector<TopicLink> links;
  size_t at = 0;
  while ((at = text.find(kSee, at)) != std::string_view::npos) {
    size_t start = at + kSee.size();
    at = start;
    if (text.substr(start, kAlso.size()) == kAlso) start += kAlso.size();
    size_t end = start;
    while (end < text.size() && IsNameByte(uint8_t(text[end]), codePage)) ++end;
    std::string_view name = TrimRight(text.substr(start, end - start));
    while (!name.empty()) {
      if (const int topic = TopicNamed(name, topics, codePage); topic >= 0) {
        links.push_back({int(start), int(name.size()), topic});
        at = start + name.size();
        break;
      }
      const size_t comma = name.rfind(',');
      if (comma == std::string_view::npos) break;
      name = TrimRight(name.substr(0, comma));
    }
  }
  return links;
}

}  // namespace vbl
