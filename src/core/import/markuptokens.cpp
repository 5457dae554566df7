/*
 * Walks a raw entry from left to right and hands out one token per call, as views into the raw
 * text, so that text must outlive the tokens. Next tells text, comments and tags apart by the
 * character at its position and leaves the tag syntax to ParseTag; what ParseTag refuses comes out
 * as text. DecodeEntities is a separate step that the caller applies to the views.
 */
#include "core/import/markuptokens.h"

#include <cctype>
#include <charconv>

#include "core/base/utf8.h"

namespace vbl {
namespace {

bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':' || c == '.' || c == '-';
}
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Parses the tag at `at` (a "<"); returns its end (one past ">") or npos
// when the text there is no tag.
size_t ParseTag(std::string_view raw, size_t at, MarkupToken& token) {
  // The kind is set only on success. Name and attributes may already be overwritten when npos is
  // returned, so they count only for a token whose kind is a tag.
  size_t p = at + 1;
  bool end = false;
  if (p < raw.size() && raw[p] == '/') {
    end = true;
    ++p;
  }
  if (p >= raw.size() || !IsNameStart(raw[p])) return std::string_view::npos;
  const size_t nameStart = p;
  while (p < raw.size() && IsNameChar(raw[p])) ++p;
  token.name = raw.substr(nameStart, p - nameStart);
  token.attributes.clear();
  while (true) {
    while (p < raw.size() && IsBlank(raw[p])) ++p;
    if (p >= raw.size()) return std::string_view::npos;
    if (raw[p] == '>') {
      token.kind = end ? MarkupToken::Kind::kEnd : MarkupToken::Kind::kStart;
      return p + 1;
    }
    if (raw[p] == '/' && p + 1 < raw.size() && raw[p + 1] == '>') {
      // An end tag takes neither a closing slash nor attributes, so "</b/>" and "</b x='1'>" are
      // both refused.
      if (end) return std::string_view::npos;
      token.kind = MarkupToken::Kind::kEmpty;
      return p + 2;
    }
    if (end) return std::string_view::npos;
    const size_t keyStart = p;
    while (p < raw.size() && !IsBlank(raw[p]) && raw[p] != '=' && raw[p] != '>' && raw[p] != '/') ++p;
    if (p == keyStart) return std::string_view::npos;
    const std::string_view key = raw.substr(keyStart, p - keyStart);
    while (p < raw.size() && IsBlank(raw[p])) ++p;
    // An attribute without "=" and a quoted value makes the whole tag text.
    if (p >= raw.size() || raw[p] != '=') return std::string_view::npos;
    ++p;
    while (p < raw.size() && IsBlank(raw[p])) ++p;
    if (p >= raw.size() || (raw[p] != '"' && raw[p] != '\'')) return std::string_view::npos;
    const char quote = raw[p++];
    // The search is for the opening quote's own kind, so a ">" or the other quote inside the value
    // does not end it.
    const size_t close = raw.find(quote, p);
    if (close == std::string_view::npos) return std::string_view::npos;
    // For a repeated attribute the last value stands.
    token.attributes[key] = raw.substr(p, close - p);
    p = close + 1;
  }
}

}  // namespace

bool MarkupTokens::Next(MarkupToken& token) {
  while (m_pos < m_raw.size()) {
    if (m_raw[m_pos] != '<') {
      size_t end = m_raw.find('<', m_pos);
      if (end == std::string_view::npos) end = m_raw.size();
      token.kind = MarkupToken::Kind::kText;
      token.text = m_raw.substr(m_pos, end - m_pos);
      m_pos = end;
      return true;
    }
    if (m_raw.substr(m_pos, 4) == "<!--") {
      const size_t close = m_raw.find("-->", m_pos + 4);
      // An unclosed comment swallows the rest of the entry.
      m_pos = close == std::string_view::npos ? m_raw.size() : close + 3;
      continue;
    }
    const size_t end = ParseTag(m_raw, m_pos, token);
    if (end == std::string_view::npos) {
      // Only the "<" itself is given out, and reading goes on right after it: "3 < 4" comes as
      // three text tokens, "3 ", "<" and " 4".
      token.kind = MarkupToken::Kind::kText;
      token.text = m_raw.substr(m_pos, 1);
      ++m_pos;
      return true;
    }
    m_pos = end;
    return true;
  }
  return false;
}

std::string DecodeEntities(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      out.push_back(text[i]);
      continue;
    }
    const size_t semicolon = text.find(';', i + 1);
    // A name of up to nine characters is tried, enough for the highest code point, "#x10FFFF" or
    // "#1114111". The limit keeps a plain "&" from pairing with a distant semicolon.
    if (semicolon == std::string_view::npos || semicolon - i > 10) {
      out.push_back('&');
      continue;
    }
    const std::string_view name = text.substr(i + 1, semicolon - i - 1);
    char32_t c = 0;
    if (name == "amp") c = '&';
    else if (name == "lt") c = '<';
    else if (name == "gt") c = '>';
    else if (name == "quot") c = '"';
    else if (name == "apos") c = '\'';
    else if (name == "nbsp") c = 0xA0;
    else if (name.size() > 1 && name[0] == '#') {
      const bool hex = name[1] == 'x' || name[1] == 'X';
      const std::string_view digits = name.substr(hex ? 2 : 1);
      uint32_t value = 0;
      const auto [end, ec] =
          std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
      // The digits must be used up to the last one, so "&#12a;" and "&#x;" are not decoded. Zero
      // is refused because c == 0 means unknown below.
      if (ec == std::errc() && end == digits.data() + digits.size() && value > 0 && value <= 0x10FFFF) {
        c = char32_t(value);
      }
    }
    if (c == 0) {
      out.push_back('&');
      continue;
    }
    AppendUtf8(out, c);
    // Going on after the semicolon decodes only once: "&amp;lt;" gives "&lt;", not "<".
    i = semicolon;
  }
  return out;
}

}  // namespace vbl
