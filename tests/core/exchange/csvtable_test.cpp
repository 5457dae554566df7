/*
 * Checks that CsvLine and ParseCsv undo each other, and that the parser takes looser input but
 * refuses broken quoting.
 */
#include "core/exchange/csvtable.h"

#include <gtest/gtest.h>

#include "core/base/error.h"

namespace vbl {
namespace {

TEST(CsvTable, FieldsComeBackAsTheyWentWhateverTheyHold) {
  const std::vector<CsvRecord> records = {
      {"reference", "text"},
      {"John 3:16", "plain"},
      {"a,b", "with \"quotes\" and, commas"},
      {"", "two\r\nlines\nand LF"},
      {"\"", ""},
      {"Génesis 1:1", "ὁ λόγος"},
  };
  std::string text;
  for (const CsvRecord& r : records) text += CsvLine(r);
  EXPECT_EQ(ParseCsv(text, "t.csv"), records);
}

TEST(CsvTable, ReadsWhatSpreadsheetsWrite) {
  // The input has a byte order mark, bare line feeds, an empty line that yields no record, and no
  // final line break.
  EXPECT_EQ(ParseCsv("\xEF\xBB\xBFreference,text\nJohn 1:1,x\n\n\"Gen 1:1\",\"y\"", "t.csv"),
            (std::vector<CsvRecord>{{"reference", "text"}, {"John 1:1", "x"}, {"Gen 1:1", "y"}}));
}

TEST(CsvTable, RefusesBrokenQuotesNamingTheLine) {
  for (const char* text : {"a,b\r\n\"open", "a,b\r\n\"closed\"then text"}) {
    SCOPED_TRACE(text);
    try {
      ParseCsv(text, "t.csv");
      ADD_FAILURE();
    } catch (const VblError& e) {
      EXPECT_NE(std::string(e.what()).find("t.csv: line 2"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace vbl
