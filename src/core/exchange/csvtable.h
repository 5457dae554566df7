// CSV as spreadsheets write it (RFC 4180): fields parted by commas, records
// by CR LF; a field holding a comma, a quote, CR or LF is quoted, its quotes
// doubled. Reading also takes LF alone and a last record without an end.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vbl {

using CsvRecord = std::vector<std::string>;

// `fields` as one record, its CR LF included.
std::string CsvLine(const CsvRecord& fields);

// Every record of `text`; a UTF-8 byte order mark before the first is passed
// by, blank lines are left out. Throws VblError (kCorruption) naming
// `fileName` and the line for a quote that is never closed or text after a
// closing quote.
std::vector<CsvRecord> ParseCsv(std::string_view text, const std::string& fileName);

}  // namespace vbl
