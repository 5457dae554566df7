#include "core/library/topiclookup.h"

#include "core/base/utf8.h"
#include "core/unicode/unicodecharacters.h"

namespace vbl {
namespace {

// The characters a UTF-8 text is compared by: decomposed, without marks,
// case folded.
std::u32string FoldedCharacters(std::string_view utf8) {
  std::u32string folded;
  std::u32string decomposed;
  for (size_t at = 0; at < utf8.size();) {
    decomposed.clear();
    unicode::AppendDecomposition(DecodeUtf8(utf8, at), decomposed);
    for (char32_t c : decomposed) {
      if (unicode::ClassOf(c) != CharacterClass::kMark) folded += unicode::FoldCase(c);
    }
  }
  return folded;
}

// The longest-beginning search over texts whose characters compare through
// `same(a, b)`.
template <typename Topic, typename Text, typename Same>
std::optional<int> LongestBeginning(const std::vector<Topic>& topics, const Text& text, Same same) {
  const auto beginsWith = [&same](const Topic& topic, size_t length, const Text& prefix) {
    if (topic.size() < length) return false;
    for (size_t i = 0; i < length; ++i) {
      if (!same(topic[i], prefix[i])) return false;
    }
    return true;
  };
  // The first topic beginning with k + 1 characters of the text also begins
  // with k of them, so each longer prefix is searched from the topic found for
  // the shorter one.
  std::optional<int> found;
  size_t matched = 0;
  size_t candidate = 0;
  for (size_t k = 1; k <= text.size(); ++k) {
    while (candidate < topics.size() && !beginsWith(topics[candidate], k, text)) ++candidate;
    if (candidate == topics.size()) break;
    found = int(candidate);
    matched = k;
  }
  if (found && matched >= text.size() / 2) return found;
  return std::nullopt;
}

}  // namespace

std::optional<int> LookUpTopic(const std::vector<std::string>& topics, std::string_view text,
                               const CodePage& codePage, TextEncoding encoding) {
  if (encoding == TextEncoding::kUtf8) {
    std::vector<std::u32string> folded;
    folded.reserve(topics.size());
    for (const std::string& topic : topics) folded.push_back(FoldedCharacters(topic));
    return LongestBeginning(folded, FoldedCharacters(text), [](char32_t a, char32_t b) { return a == b; });
  }
  return LongestBeginning(topics, text, [&codePage](char a, char b) {
    return codePage.Lower(uint8_t(a)) == codePage.Lower(uint8_t(b));
  });
}

}  // namespace vbl
