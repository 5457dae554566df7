/*
 * Scans markup for tags without building a tree. XmlTags finds them through ReadTag and records
 * their offsets; XmlElementsNamed pairs opening and closing tags by those offsets, and
 * XmlPlainText copies what lies between them. Attribute values are unescaped while a tag is read,
 * but an element's content stays raw until a caller passes it on to XmlPlainText or XmlUnescaped.
 */
#include "core/exchange/xmltext.h"

#include <cctype>
#include <charconv>

#include "core/base/utf8.h"

namespace vbl {
namespace {

// Bytes from 0x80 up count as name characters, so UTF-8 names are kept whole. The cast matters:
// isalnum is undefined for negative char values.
bool IsNameChar(char c) {
  return std::isalnum(uint8_t(c)) || c == '_' || c == '-' || c == '.' || c == ':' || uint8_t(c) >= 0x80;
}

void SkipBlanks(std::string_view text, size_t& at) {
  while (at < text.size() && std::isspace(uint8_t(text[at]))) ++at;
}

// Returns an empty name and leaves `at` in place when no name starts there; ReadTag takes that as
// malformed.
std::string ReadName(std::string_view text, size_t& at) {
  const size_t start = at;
  while (at < text.size() && IsNameChar(text[at])) ++at;
  return std::string(text.substr(start, at - start));
}

// Reads the tag at `at` (text[at] == '<'); false when it is none.
bool ReadTag(std::string_view text, size_t at, XmlTag& tag) {
  tag = XmlTag{};
  tag.begin = at;
  ++at;
  if (at < text.size() && text[at] == '/') {
    tag.closing = true;
    ++at;
  }
  tag.name = ReadName(text, at);
  if (tag.name.empty()) return false;
  for (;;) {
    SkipBlanks(text, at);
    if (at >= text.size()) return false;
    if (text[at] == '>') break;
    if (text[at] == '/' && at + 1 < text.size() && text[at + 1] == '>') {
      tag.selfClosing = true;
      ++at;
      break;
    }
    const std::string attribute = ReadName(text, at);
    if (attribute.empty()) return false;
    SkipBlanks(text, at);
    if (at >= text.size() || text[at] != '=') return false;
    ++at;
    SkipBlanks(text, at);
    if (at >= text.size() || (text[at] != '"' && text[at] != '\'')) return false;
    const char quote = text[at++];
    // The value runs to the same quote that opened it, so a '>' or the other quote inside does not
    // end it: <a b='x>y'> gives b the value "x>y".
    const size_t close = text.find(quote, at);
    if (close == std::string_view::npos) return false;
    // An attribute given twice keeps its last value.
    tag.attributes[attribute] = XmlUnescaped(text.substr(at, close - at));
    at = close + 1;
  }
  // Both ways out of the loop leave `at` on the '>'. In "<lb/>" the slash is at 3, `at` moves to
  // 4, and end is 5.
  tag.end = at + 1;
  return true;
}

}  // namespace

std::string XmlTag::Attribute(const std::string& attribute) const {
  const auto it = attributes.find(attribute);
  return it == attributes.end() ? std::string() : it->second;
}

std::string XmlElement::Attribute(const std::string& attribute) const {
  const auto it = attributes.find(attribute);
  return it == attributes.end() ? std::string() : it->second;
}

std::vector<XmlTag> XmlTags(std::string_view text) {
  std::vector<XmlTag> tags;
  size_t at = 0;
  while ((at = text.find('<', at)) != std::string_view::npos) {
    const std::string_view rest = text.substr(at);
    const auto skipTo = [&](std::string_view end) {
      const size_t found = text.find(end, at);
      // Without its terminator the construct takes up the rest of the text, and the search for
      // tags ends.
      at = found == std::string_view::npos ? text.size() : found + end.size();
    };
    // Comments and CDATA must be tested before the general "<!", which would stop at the first '>'
    // inside them.
    if (rest.starts_with("<!--")) { skipTo("-->"); continue; }
    if (rest.starts_with("<![CDATA[")) { skipTo("]]>"); continue; }
    if (rest.starts_with("<?") || rest.starts_with("<!")) { skipTo(">"); continue; }
    XmlTag tag;
    // In "<i>a</i> 1 < 2 <b>" the two tags of i are kept and b is not reached.
    if (!ReadTag(text, at, tag)) break;
    at = tag.end;
    tags.push_back(std::move(tag));
  }
  return tags;
}

std::vector<XmlElement> XmlElementsNamed(std::string_view text, std::string_view name) {
  std::vector<XmlElement> elements;
  const std::vector<XmlTag> tags = XmlTags(text);
  for (size_t i = 0; i < tags.size(); ++i) {
    const XmlTag& open = tags[i];
    if (open.name != name || open.closing) continue;
    if (open.selfClosing) {
      elements.push_back({open.attributes, {}});
      continue;
    }
    // Counts tags of the same name to find the matching end. In "<note>a<note>b</note>c</note>"
    // depth goes 1, 2, 1, 0, and the content is "a<note>b</note>c".
    int depth = 1;
    size_t j = i + 1;
    for (; j < tags.size(); ++j) {
      if (tags[j].name != name || tags[j].selfClosing) continue;
      depth += tags[j].closing ? -1 : 1;
      if (depth == 0) break;
    }
    // An element that is not closed takes its content up to the end of the text.
    const size_t contentEnd = j < tags.size() ? tags[j].begin : text.size();
    elements.push_back({open.attributes, text.substr(open.end, contentEnd - open.end)});
    // Goes on after the closing tag, so elements nested in this one are not listed separately.
    i = j;
  }
  return elements;
}

// The apostrophe is left as it is, so an attribute value written with this belongs in double
// quotes.
std::string XmlEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

std::string XmlUnescaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const size_t semi = text[i] == '&' ? text.find(';', i) : std::string_view::npos;
    // A semicolon further than 10 bytes away belongs to other text, and the '&' is kept as a
    // character. The longest plain reference, "&#x10FFFF;", has it 9 bytes away.
    if (semi == std::string_view::npos || semi - i > 10) {
      out.push_back(text[i]);
      continue;
    }
    const std::string_view entity = text.substr(i + 1, semi - i - 1);
    if (entity == "amp") out.push_back('&');
    else if (entity == "lt") out.push_back('<');
    else if (entity == "gt") out.push_back('>');
    else if (entity == "quot") out.push_back('"');
    else if (entity == "apos") out.push_back('\'');
    else if (entity.starts_with('#') && entity.size() > 1) {
      // "&#x41;" leaves the digits "41" in base 16 and "&#65;" leaves "65" in base 10; both give
      // 'A'.
      const bool hex = entity[1] == 'x' || entity[1] == 'X';
      const std::string_view digits = entity.substr(hex ? 2 : 1);
      uint32_t code = 0;
      const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
      // Trailing non-digits, zero, surrogates and values beyond Unicode are no characters; the
      // reference then stays in the text as written.
      if (ec != std::errc() || end != digits.data() + digits.size() || code == 0 || code > 0x10FFFF ||
          (code >= 0xD800 && code <= 0xDFFF)) {
        out.push_back(text[i]);
        continue;
      }
      AppendUtf8(out, char32_t(code));
    } else {
      out.push_back(text[i]);
      continue;
    }
    // Moves past the entity, so its result is not read again: "&amp;lt;" becomes "&lt;", not "<".
    i = semi;
  }
  return out;
}

std::string XmlPlainText(std::string_view markup) {
  std::string out;
  size_t at = 0;
  for (const XmlTag& tag : XmlTags(markup)) {
    // Entities are read after the tags were found, so "&lt;b&gt;" ends up as the text "<b>" and is
    // not dropped as a tag.
    out += XmlUnescaped(markup.substr(at, tag.begin - at));
    // A closing </l> ends a line too: "<p>a</p><p>b<lb/>c</p>" gives "a", "b" and "c", each
    // followed by a line end.
    if (tag.name == "lb" || (tag.closing && (tag.name == "p" || tag.name == "l"))) out.push_back('\n');
    at = tag.end;
  }
  out += XmlUnescaped(markup.substr(std::min(at, markup.size())));
  return out;
}

}  // namespace vbl
