#include "core/library/topiclinks.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/base/utf8.h"
#include "core/unicode/unicodecharacters.h"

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

// A character that may stand in a topic's name in UTF-8 text: as IsNameByte,
// with capitals of every script (their case folding changes them) and the
// combining marks they carry.
bool IsNameCharacter(char32_t c) {
  if (c == ' ' || c == ',' || c == '-' || c == '\'' || (c >= '0' && c <= '9')) return true;
  return unicode::FoldCase(c) != c || (c >= 0x80 && unicode::ClassOf(c) == CharacterClass::kMark);
}

// `utf8` case folded, character by character.
std::u32string Folded(std::string_view utf8) {
  std::u32string out;
  for (size_t at = 0; at < utf8.size();) out += unicode::FoldCase(DecodeUtf8(utf8, at));
  return out;
}

// The links after every "See " of `text`: `nameEnd(text, start)` is where a
// name that begins at `start` can end at the latest, `topicNamed(name)` the
// topic a name names exactly, or -1.
template <typename NameEnd, typename TopicOf>
std::vector<TopicLink> FindLinks(std::string_view text, NameEnd nameEnd, TopicOf topicNamed) {
  std::vector<TopicLink> links;
  size_t at = 0;
  while ((at = text.find(kSee, at)) != std::string_view::npos) {
    size_t start = at + kSee.size();
    at = start;
    if (text.substr(start, kAlso.size()) == kAlso) start += kAlso.size();
    std::string_view name = TrimRight(text.substr(start, nameEnd(text, start) - start));
    while (!name.empty()) {
      if (const int topic = topicNamed(name); topic >= 0) {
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

}  // namespace

std::vector<TopicLink> FindTopicLinks(std::string_view text, const std::vector<std::string>& topics,
                                      const CodePage& codePage, TextEncoding encoding) {
  if (encoding == TextEncoding::kUtf8) {
    std::optional<std::vector<std::u32string>> folded;  // made at the first "See"
    return FindLinks(
        text,
        [](std::string_view t, size_t end) {
          while (end < t.size()) {
            size_t next = end;
            if (!IsNameCharacter(DecodeUtf8(t, next))) break;
            end = next;
          }
          return end;
        },
        [&](std::string_view name) {
          if (!folded) {
            folded.emplace();
            for (const std::string& topic : topics) folded->push_back(Folded(topic));
          }
          const auto found = std::find(folded->begin(), folded->end(), Folded(name));
          return found == folded->end() ? -1 : int(found - folded->begin());
        });
  }
  return FindLinks(
      text,
      [&codePage](std::string_view t, size_t end) {
        while (end < t.size() && IsNameByte(uint8_t(t[end]), codePage)) ++end;
        return end;
      },
      [&](std::string_view name) { return TopicNamed(name, topics, codePage); });
}

}  // namespace vbl
