#include "core/library/topiclookup.h"

namespace vbl {
namespace {

bool BeginsWith(std::string_view topic, std::string_view prefix, const CodePage& codePage) {
  if (topic.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (codePage.Lower(uint8_t(topic[i])) != codePage.Lower(uint8_t(prefix[i]))) return false;
  }
  return true;
}

}  // namespace

std::optional<int> LookUpTopic(const std::vector<std::string>& topics, std::string_view text,
                               const CodePage& codePage) {
  // The first topic beginning with k + 1 characters of the text also begins
  // with k of them, so each longer prefix is searched from the topic found for
  // the shorter one.
  std::optional<int> found;
  size_t matched = 0;
  size_t candidate = 0;
  for (size_t k = 1; k <= text.size(); ++k) {
    const std::string_view prefix = text.substr(0, k);
    while (candidate < topics.size() && !BeginsWith(topics[candidate], prefix, codePage)) {
      ++candidate;
    }
    if (candidate == topics.size()) break;
    found = int(candidate);
    matched = k;
  }
  if (found && matched >= text.size() / 2) return found;
  return std::nullopt;
}

}  // namespace vbl
