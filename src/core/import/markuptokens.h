// MarkupTokens splits the raw entry of a SWORD module into tags and text, for
// the markups that write elements in angle brackets (OSIS, ThML, TEI and
// GBF). It is tolerant: a "<" that starts no tag is text, a comment is
// skipped, and entities in text are left for the caller (DecodeEntities).
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace vbl {

struct MarkupToken {
  enum class Kind { kText, kStart, kEnd, kEmpty };
  Kind kind = Kind::kText;
  std::string_view text;  // kText: the text as it stands
  std::string_view name;  // tags: the element name
  std::map<std::string_view, std::string_view> attributes;  // tags: values as written
  // An empty element or a milestone (an sID or eID attribute): it has no
  // content of its own.
  bool IsMilestone() const {
    return kind == Kind::kEmpty || attributes.count("sID") || attributes.count("eID");
  }
  std::string_view Attribute(std::string_view key) const {
    const auto it = attributes.find(key);
    return it == attributes.end() ? std::string_view() : it->second;
  }
};

class MarkupTokens final {
 public:
  explicit MarkupTokens(std::string_view raw) : m_raw(raw) {}
  // The next token into `token`; false at the end. The views point into the
  // raw text given to the constructor.
  bool Next(MarkupToken& token);

 private:
  std::string_view m_raw;
  size_t m_pos = 0;
};

// `text` with the XML entities (&amp; &lt; &gt; &quot; &apos; &#N; &#xH;)
// decoded, UTF-8; an unknown entity stays as written.
std::string DecodeEntities(std::string_view text);

}  // namespace vbl
