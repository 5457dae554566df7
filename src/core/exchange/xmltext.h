// Just enough XML for the files notes and bookmarks are exchanged in (OSIS
// notes, BibleTime's bookmarks): tags with their attributes in document
// order, the text of an element, and the five entities and numeric
// character references. No DTD, no namespaces (a prefix is part of the
// name); comments, processing instructions and CDATA are passed by.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vbl {

struct XmlTag {
  std::string name;
  std::map<std::string, std::string> attributes;  // values unescaped
  bool closing = false;      // </name>
  bool selfClosing = false;  // <name/>
  size_t begin = 0;          // offset of '<'
  size_t end = 0;            // offset after '>'

  // The attribute's value, or "" when the tag has none of that name.
  std::string Attribute(const std::string& attribute) const;
};

struct XmlElement {
  std::map<std::string, std::string> attributes;
  std::string_view content;  // the raw markup between its tags; a view of the text
  std::string Attribute(const std::string& attribute) const;
};

// Every tag of `text` in order. A '<' that opens no well-formed tag ends the
// list there.
std::vector<XmlTag> XmlTags(std::string_view text);
// The elements named `name` (not nested in one another), with their content.
// REQUIRES: the returned views are used while `text` lives.
std::vector<XmlElement> XmlElementsNamed(std::string_view text, std::string_view name);

std::string XmlEscaped(std::string_view text);
std::string XmlUnescaped(std::string_view text);
// The text of markup: tags left out, <lb/> and </p> as a line end, entities
// read.
std::string XmlPlainText(std::string_view markup);

}  // namespace vbl
