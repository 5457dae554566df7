// FindTopicLinks finds the cross-references of a dictionary article, "See
// TOPIC" (and "See also TOPIC"), whose TOPIC names a topic of the same book,
// so that a window can show them as links to that topic.
#pragma once

#include <string_view>
#include <vector>

#include "core/base/codepage.h"
#include "core/base/textcodec.h"

namespace vbl {

struct TopicLink {
  int start = 0;   // first byte of the topic's name in the text (0-based)
  int length = 0;  // bytes of the name
  int topic = 0;   // index in the book's topic list

  bool operator==(const TopicLink&) const = default;
};

// The topic links of `text` (the code page's bytes) in text order. TOPIC is
// the longest run of upper-case letters, digits, blanks, commas, hyphens and
// apostrophes after "See " that, cut at its last comma as often as needed,
// names a topic of `topics` exactly (letter case ignored). `topics` must be
// sorted as the book lists them; a name that is no topic stays text.
// With `encoding` UTF-8, `text` and `topics` are UTF-8: the letters are
// capitals of any script, compared by Unicode case folding, and the offsets
// count bytes of the UTF-8.
std::vector<TopicLink> FindTopicLinks(std::string_view text, const std::vector<std::string>& topics,
                                      const CodePage& codePage, TextEncoding encoding = TextEncoding::kCodePage);

}  // namespace vbl
