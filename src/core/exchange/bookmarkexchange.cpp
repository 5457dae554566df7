/*
 * Writes the ten bookmarks as CSV or Markdown, reads such text back, and places what was read
 * among the bookmarks already there. Reading and placing are apart: ReadExportedBookmarks goes
 * through the whole text and only collects number and verse pairs, so a malformed entry throws
 * before MergeBookmarks changes anything. Entries whose reference names no verse are counted and
 * carried into the merge report.
 */
#include "core/exchange/bookmarkexchange.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "core/base/error.h"
#include "core/base/textcodec.h"
#include "core/base/textlines.h"
#include "core/exchange/csvtable.h"

namespace vbl {
namespace {

const CsvRecord kHeader = {"bookmark", "reference"};
constexpr std::string_view kTitle = "# Bookmarks";

// 1 .. 10, or 0 when `text` is no such number.
int BookmarkNumber(std::string_view text) {
  // The whole text must be one number in range: "3" gives 3, while "3x", "11" and an empty text
  // give 0, which no bookmark has as its number.
  int number = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (ec != std::errc() || end != text.data() + text.size() || number < 1 || number > kExchangedBookmarkCount) return 0;
  return number;
}

}  // namespace

std::string ExportBookmarks(const BookmarkVerses& bookmarks, ExchangeFormat format, const VerseMap& map0,
                            const ReferenceNaming& naming) {
  if (format == ExchangeFormat::kOsis) throw VblError::InvalidArgument("bookmarks export as CSV or Markdown");
  std::string out = format == ExchangeFormat::kCsv ? CsvLine(kHeader) : std::string(kTitle) + "\n\n";
  for (int k = 0; k < kExchangedBookmarkCount; ++k) {
    // A number outside map 0 is brought to the nearest end, so Name is asked for a verse within
    // the map.
    const int verse = std::clamp(int(bookmarks[size_t(k)]), 0, map0.LastVerseNumber());
    const std::string number = std::to_string(k + 1);
    const std::string reference = naming.Name(map0, verse);
    out += format == ExchangeFormat::kCsv ? CsvLine({number, reference}) : "- " + number + " " + reference + "\n";
  }
  return out;
}

ReadBookmarks ReadExportedBookmarks(std::string_view text, ExchangeFormat format, const VerseMap& map0,
                                    const ReferenceNaming& naming, const std::string& fileName) {
  if (!IsValidUtf8(text)) throw VblError::Corruption(fileName, "not UTF-8 text");
  ReadBookmarks read;
  const auto take = [&](std::string_view number, std::string_view reference, const std::string& where) {
    const int k = BookmarkNumber(number);
    if (k == 0) throw VblError::Corruption(fileName, where + ": a bookmark is numbered 1 to 10");
    if (const auto verse = naming.Verse(map0, reference)) {
      read.bookmarks.emplace_back(k, *verse);
    } else {
      ++read.unmappable;
    }
  };
  if (format == ExchangeFormat::kCsv) {
    const std::vector<CsvRecord> records = ParseCsv(text, fileName);
    // The size test comes first because std::equal reads as many fields as kHeader has. Further
    // columns are ignored.
    if (records.empty() || records[0].size() < 2 || !std::equal(kHeader.begin(), kHeader.end(), records[0].begin())) {
      throw VblError::Corruption(fileName, "the first row must be the header \"bookmark,reference\"");
    }
    for (size_t i = 1; i < records.size(); ++i) {
      const CsvRecord& row = records[i];
      take(row.empty() ? "" : row[0], row.size() < 2 ? "" : row[1], "row " + std::to_string(i + 1));
    }
    return read;
  }
  TextLines lines(text);
  while (const std::optional<std::string_view> next = lines.Next()) {
    std::string_view line = *next;
    if (!line.starts_with("- ")) continue;  // the title, blank lines, words of the user's own
    line.remove_prefix(2);
    // Only the first space parts the two, since references hold spaces themselves: "3 John 3:16"
    // gives "3" and "John 3:16".
    const size_t space = line.find(' ');
    take(line.substr(0, space), space == std::string_view::npos ? "" : line.substr(space + 1),
         "line " + std::to_string(lines.Number()));
  }
  return read;
}

MergeReport MergeBookmarks(BookmarkVerses& bookmarks, const ReadBookmarks& incoming) {
  MergeReport report;
  report.unmappable = incoming.unmappable;
  // Bookmarks still at Genesis 1:1, where they start, are free; so Genesis
  // 1:1 itself is always there while one is free.
  std::array<bool, kExchangedBookmarkCount> taken{};
  for (int k = 0; k < kExchangedBookmarkCount; ++k) taken[size_t(k)] = bookmarks[size_t(k)] != 0;
  for (const auto& [number, verse] : incoming.bookmarks) {
    // This also finds verses placed earlier in the loop, so a verse listed twice is added once.
    if (std::find(bookmarks.begin(), bookmarks.end(), verse) != bookmarks.end()) {
      ++report.skipped;
      continue;
    }
    // The number indexes the array unchecked, so it must be 1 to 10, which the reader has made
    // sure of.
    int k = number - 1;
    // With 1 and 3 taken, an entry for 3 goes to index 1, bookmark 2. With none free, find gives
    // the end and k becomes 10, which the next test catches.
    if (taken[size_t(k)]) k = int(std::find(taken.begin(), taken.end(), false) - taken.begin());
    if (k == kExchangedBookmarkCount) {
      ++report.unmappable;
      continue;
    }
    bookmarks[size_t(k)] = verse;
    taken[size_t(k)] = true;
    ++report.added;
  }
  return report;
}

}  // namespace vbl
