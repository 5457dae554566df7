// TextLines reads a text line by line, its lines ended by LF or CRLF, and
// counts them from 1. A line never holds its end; a text that ends in a line
// break has no empty line after it.
#pragma once

#include <optional>
#include <string_view>

namespace vbl {

class TextLines final {
 public:
  explicit TextLines(std::string_view text) : m_text(text) {}

  // The next line, or nothing once the whole text is read.
  std::optional<std::string_view> Next() {
    if (m_at >= m_text.size()) return std::nullopt;
    size_t end = m_text.find('\n', m_at);
    if (end == std::string_view::npos) end = m_text.size();
    std::string_view line = m_text.substr(m_at, end - m_at);
    m_at = end + 1;
    ++m_number;
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
  }
  // The number of the line Next gave last; 0 before the first.
  int Number() const { return m_number; }

 private:
  std::string_view m_text;
  size_t m_at = 0;
  int m_number = 0;
};

}  // namespace vbl
