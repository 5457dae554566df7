// SourceLines is one UTF-8 text source of a module builder (a TSV table or a
// language source), split into lines with their 1-based numbers. It owns the
// text; the views it hands out live as long as the object. Every refusal of a
// builder goes through Fail, so each message names the file and the line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/base/error.h"

namespace vbl {

struct SourceLine {
  int number = 0;          // 1-based line number in the file
  std::string_view text;   // without the line break (LF or CR LF)
};

class SourceLines final {
 public:
  // Takes `text` as read from `fileName`. A UTF-8 byte-order mark at the start
  // is dropped; an empty last line (the file ends with a line break) is not a
  // line. Throws VblError (kCorruption) when the text is not valid UTF-8.
  SourceLines(std::string text, std::string fileName);
  // Reads `path` whole. Throws VblError when it cannot be read.
  static SourceLines FromFile(const std::string& path);

  // Not copied or moved: the lines are views into the text, which a move of a
  // short string would leave behind.
  SourceLines(const SourceLines&) = delete;
  SourceLines& operator=(const SourceLines&) = delete;

  const std::string& FileName() const { return m_fileName; }
  const std::vector<SourceLine>& Lines() const { return m_lines; }

  // The tab-separated fields of `line`; refuses a line that does not have
  // exactly `count` of them.
  std::vector<std::string_view> Fields(const SourceLine& line, size_t count) const;
  // The fields of `line`; refuses a line with fewer than `count`.
  std::vector<std::string_view> FieldsAtLeast(const SourceLine& line, size_t count) const;

  // A decimal number field in [low, high]; refuses anything else, naming the
  // field by `what`.
  int Number(const SourceLine& line, std::string_view field, std::string_view what, int low,
             int high) const;

  // The lines of a text field that writes its line breaks as the two
  // characters "\n" and a backslash as "\\"; refuses any other escape.
  std::vector<std::string> EscapedLines(const SourceLine& line, std::string_view field) const;

  // The error of a builder refusing `line`: "file: line N: reason".
  VblError Fail(int lineNumber, const std::string& reason) const;
  VblError Fail(const SourceLine& line, const std::string& reason) const {
    return Fail(line.number, reason);
  }

 private:
  std::string m_text;
  std::string m_fileName;
  std::vector<SourceLine> m_lines;
};

}  // namespace vbl
