/*
 * Writes one CSV record at a time and parses a whole CSV text in a single pass over its
 * characters. The parser's state is whether it stands inside a quoted field or just after one,
 * which decides if a comma or line end is text or a separator.
 */
#include "core/exchange/csvtable.h"

#include "core/base/error.h"

namespace vbl {

std::string CsvLine(const CsvRecord& fields) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line.push_back(',');
    const std::string& field = fields[i];
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
      line += field;
      continue;
    }
    line.push_back('"');
    for (const char c : field) {
      if (c == '"') line.push_back('"');
      line.push_back(c);
    }
    line.push_back('"');
  }
  line += "\r\n";
  return line;
}

std::vector<CsvRecord> ParseCsv(std::string_view text, const std::string& fileName) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<CsvRecord> records;
  // A record starts with one empty field, so back() is valid and callers can read field 0 of any
  // record returned.
  CsvRecord record(1);
  bool quoted = false;       // inside a quoted field
  bool afterQuote = false;   // a quoted field just closed
  int line = 1;
  auto endRecord = [&] {
    // One empty field means a blank line; a line holding just a comma has two fields and is kept.
    if (!(record.size() == 1 && record[0].empty())) records.push_back(std::move(record));
    record.assign(1, {});
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"') {
        if (i + 1 < text.size() && text[i + 1] == '"') {
          record.back().push_back('"');
          ++i;
        } else {
          quoted = false;
          afterQuote = true;
        }
      } else {
        // Line ends inside quotes belong to the field, but still count towards the line named in
        // errors.
        if (c == '\n') ++line;
        record.back().push_back(c);
      }
      continue;
    }
    if (c == ',') {
      record.emplace_back();
      afterQuote = false;
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      endRecord();
      afterQuote = false;
      ++line;
    } else if (afterQuote) {
      throw VblError::Corruption(fileName, "line " + std::to_string(line) + ": text after a closing quote");
    } else if (c == '"' && record.back().empty()) {
      // A quote opens a field only at its start; in 5"x it is ordinary text.
      quoted = true;
    } else {
      record.back().push_back(c);
    }
  }
  if (quoted) throw VblError::Corruption(fileName, "line " + std::to_string(line) + ": a quote is never closed");
  // Ends a last record without a line end; after a final line end the record is blank and dropped.
  endRecord();
  return records;
}

}  // namespace vbl
