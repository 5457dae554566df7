/*
 * Splits a source text into numbered line views and gives builders the means to take those lines
 * apart. The constructor drops the byte-order mark, cuts the text into lines and then validates
 * each one, so the field methods work on well-formed UTF-8. Fields and FieldsAtLeast return views
 * into the same text, which Number and EscapedLines turn into values. Refusals are built by Fail,
 * which returns the error for the caller to throw.
 */
#include "core/build/sourcelines.h"

#include <charconv>

#include "core/base/files.h"
#include "core/base/utf8.h"

namespace vbl {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// True when `text` is well-formed UTF-8 (no stray continuation bytes, no
// truncated sequence, no surrogates or overlong forms).
bool IsValidUtf8(std::string_view text, size_t& badAt) {
  for (size_t pos = 0; pos < text.size();) {
    const size_t start = pos;
    const unsigned char lead = static_cast<unsigned char>(text[pos]);
    const char32_t c = DecodeUtf8(text, pos);
    const size_t length = pos - start;
    // A genuine U+FFFD in the text takes three bytes and passes; only one that used up a single
    // non-ASCII byte marks a decoding failure. The length tests catch overlong forms: C0 AF would
    // decode to 0x2F, which needs one byte, not two.
    const bool bad = (c == U'\uFFFD' && length == 1 && lead >= 0x80) ||
                     (length == 2 && c < 0x80) || (length == 3 && c < 0x800) ||
                     (length == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
                     (c >= 0xD800 && c <= 0xDFFF);
    if (bad) {
      badAt = start;
      return false;
    }
  }
  return true;
}

// Gives one field more than there are tabs, empty ones included: "a", tab, tab, "b" is three
// fields, and an empty text is one empty field.
std::vector<std::string_view> SplitAtTabs(std::string_view rest) {
  std::vector<std::string_view> fields;
  while (true) {
    const size_t tab = rest.find('\t');
    fields.push_back(rest.substr(0, tab));
    if (tab == std::string_view::npos) break;
    rest.remove_prefix(tab + 1);
  }
  return fields;
}

}  // namespace

SourceLines::SourceLines(std::string text, std::string fileName)
    : m_text(std::move(text)), m_fileName(std::move(fileName)) {
  // Must happen before any view is taken, since erasing shifts the characters the views would
  // point to.
  if (std::string_view(m_text).substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    m_text.erase(0, kByteOrderMark.size());
  }
  std::string_view all(m_text);
  int number = 1;
  while (!all.empty()) {
    const size_t end = all.find('\n');
    std::string_view line = all.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    m_lines.push_back({number, line});
    if (end == std::string_view::npos) break;
    all.remove_prefix(end + 1);
    ++number;
  }
  // Validated line by line so that the message can give the line and the byte within it.
  for (const SourceLine& line : m_lines) {
    size_t badAt = 0;
    if (!IsValidUtf8(line.text, badAt)) {
      throw Fail(line, "not UTF-8 text (byte " + std::to_string(badAt + 1) + " of the line)");
    }
  }
}

SourceLines SourceLines::FromFile(const std::string& path) {
  // The object is built directly in the caller's storage, so this works although the class can be
  // neither copied nor moved.
  return SourceLines(ReadWholeFile(path), path);
}

std::vector<std::string_view> SourceLines::Fields(const SourceLine& line, size_t count) const {
  std::vector<std::string_view> fields = SplitAtTabs(line.text);
  if (fields.size() != count) {
    throw Fail(line, "expected " + std::to_string(count) + " tab-separated fields, found " +
                         std::to_string(fields.size()));
  }
  return fields;
}

std::vector<std::string_view> SourceLines::FieldsAtLeast(const SourceLine& line,
                                                        size_t count) const {
  std::vector<std::string_view> fields = SplitAtTabs(line.text);
  if (fields.size() < count) {
    throw Fail(line, "expected at least " + std::to_string(count) +
                         " tab-separated fields, found " + std::to_string(fields.size()));
  }
  return fields;
}

int SourceLines::Number(const SourceLine& line, std::string_view field, std::string_view what,
                        int low, int high) const {
  int value = 0;
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
  // The whole field must be digits: from_chars stops at the first other character and reports
  // overflow through `ec`. The test for '-' refuses "-0", which would otherwise pass as 0, and the
  // test for an empty field must come before front(). Leading zeros are accepted, so "007" is 7.
  if (field.empty() || ec != std::errc() || end != field.data() + field.size() ||
      field.front() == '-' || value < low || value > high) {
    throw Fail(line, std::string(what) + " \"" + std::string(field) + "\" is not a number from " +
                         std::to_string(low) + " to " + std::to_string(high));
  }
  return value;
}

std::vector<std::string> SourceLines::EscapedLines(const SourceLine& line,
                                                   std::string_view field) const {
  // Starts with one empty line, so an empty field yields one empty line rather than none.
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\\') {
      lines.back().push_back(field[i]);
      continue;
    }
    if (i + 1 == field.size()) throw Fail(line, "the text ends in a lone backslash");
    const char next = field[i + 1];
    if (next == 'n') {
      lines.emplace_back();
    } else if (next == '\\') {
      lines.back().push_back('\\');
    } else {
      throw Fail(line, "unknown escape \"\\" + std::string(1, next) +
                           "\" (a line break is \\n, a backslash \\\\)");
    }
    // Steps over the second character of the escape, so the backslash of a "\\" pair does not
    // begin another escape.
    ++i;
  }
  return lines;
}

VblError SourceLines::Fail(int lineNumber, const std::string& reason) const {
  return VblError::Corruption(m_fileName, "line " + std::to_string(lineNumber) + ": " + reason);
}

}  // namespace vbl
