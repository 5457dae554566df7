/*
 * Sends the ten numbered bookmarks out as CSV and Markdown, reads them back and merges them into
 * bookmarks already there. A bookmark is an element of a fixed array holding a verse number, and
 * 0, Genesis 1:1, stands for one that is free. ReadExportedBookmarks yields pairs of number and
 * verse, and MergeBookmarks decides where each goes and reports how many were added, were there
 * already or found no place.
 */
#include "core/exchange/bookmarkexchange.h"

#include <gtest/gtest.h>

#include "core/base/error.h"
#include "support/bundledreferences.h"

namespace vbl {
namespace {

using test::BundledReferences;

int VerseOf(const char* reference) {
  const BundledReferences& r = BundledReferences::Get();
  // Dereferenced without a check, so callers may only pass references that map 0 has.
  return *r.naming.Verse(r.maps.Map(0), reference);
}

TEST(BookmarkExchange, TheTenBookmarksGoOutAndBackInBothForms) {
  const BundledReferences& r = BundledReferences::Get();
  BookmarkVerses bookmarks{};
  bookmarks[0] = VerseOf("John 3:16");
  bookmarks[4] = VerseOf("Jude 1:3");
  bookmarks[9] = VerseOf("Revelation 22:21");
  const std::string csv = ExportBookmarks(bookmarks, ExchangeFormat::kCsv, r.maps.Map(0), r.naming);
  // Free bookmarks are written too, as Genesis 1:1, so an export has ten rows.
  EXPECT_TRUE(csv.starts_with("bookmark,reference\r\n1,John 3:16\r\n2,Genesis 1:1\r\n")) << csv;
  const std::string md = ExportBookmarks(bookmarks, ExchangeFormat::kMarkdown, r.maps.Map(0), r.naming);
  EXPECT_TRUE(md.starts_with("# Bookmarks\n\n- 1 John 3:16\n- 2 Genesis 1:1\n")) << md;
  EXPECT_NE(md.find("- 10 Revelation 22:21\n"), std::string::npos) << md;
  for (const auto& [text, format] : {std::pair{csv, ExchangeFormat::kCsv}, std::pair{md, ExchangeFormat::kMarkdown}}) {
    const ReadBookmarks read = ReadExportedBookmarks(text, format, r.maps.Map(0), r.naming, "bookmarks");
    ASSERT_EQ(read.bookmarks.size(), 10u);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(read.bookmarks[size_t(k)], std::pair(k + 1, int(bookmarks[size_t(k)])));
    BookmarkVerses empty{};
    // Three verses are added; the seven free bookmarks read as Genesis 1:1 bring nothing new and
    // count as there already.
    EXPECT_EQ(MergeBookmarks(empty, read), (MergeReport{3, 7, 0}));
    EXPECT_EQ(empty, bookmarks);
    BookmarkVerses again = bookmarks;
    EXPECT_EQ(MergeBookmarks(again, read), (MergeReport{0, 10, 0})) << "importing twice adds nothing";
    EXPECT_EQ(again, bookmarks);
  }
  EXPECT_THROW(ExportBookmarks(bookmarks, ExchangeFormat::kOsis, r.maps.Map(0), r.naming), VblError);
}

TEST(BookmarkExchange, AnImportNeverOverwritesABookmarkAndPlacesWhatItCan) {
  const BundledReferences& r = BundledReferences::Get();
  BookmarkVerses bookmarks{};
  for (int k = 0; k < 8; ++k) bookmarks[size_t(k)] = VerseOf("Psalms 1:1") + k;  // 1 .. 8 set, 9 and 10 free
  const BookmarkVerses before = bookmarks;
  const std::string md =
      "# Mine\n\n"
      "- 1 John 3:16\n"    // 1 is set: goes to 9, the first free one
      "- 10 Jude 1:3\n"    // 10 is free
      "- 3 Psalms 1:2\n"   // held by bookmark 2: there already
      "- 2 Romans 8:28\n"  // nothing free is left
      "- 4 Nowhere 1:1\n";
  const ReadBookmarks read = ReadExportedBookmarks(md, ExchangeFormat::kMarkdown, r.maps.Map(0), r.naming, "in.md");
  EXPECT_EQ(read.unmappable, 1);
  // Two added, to 9 and 10; one there already; two not placed, namely Romans 8:28 for want of a
  // free bookmark and Nowhere 1:1, which the reader had counted as unmappable.
  EXPECT_EQ(MergeBookmarks(bookmarks, read), (MergeReport{2, 1, 2}));
  for (int k = 0; k < 8; ++k) EXPECT_EQ(bookmarks[size_t(k)], before[size_t(k)]) << k;
  EXPECT_EQ(bookmarks[8], VerseOf("John 3:16"));
  EXPECT_EQ(bookmarks[9], VerseOf("Jude 1:3"));
}

TEST(BookmarkExchange, RefusesWhatItCannotRead) {
  const BundledReferences& r = BundledReferences::Get();
  // In turn: no bookmark column, a number above 10, a number that is a word, a number below 1, and
  // a byte that cannot occur in UTF-8.
  const struct {
    const char* text;
    ExchangeFormat format;
  } cases[] = {
      {"reference,text\r\nJohn 3:16,x\r\n", ExchangeFormat::kCsv},
      {"bookmark,reference\r\n11,John 3:16\r\n", ExchangeFormat::kCsv},
      {"bookmark,reference\r\nfirst,John 3:16\r\n", ExchangeFormat::kCsv},
      {"# Bookmarks\n- 0 John 3:16\n", ExchangeFormat::kMarkdown},
      {"# Bookmarks\n- 1 John 3:16\n\xff\n", ExchangeFormat::kMarkdown},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_THROW(ReadExportedBookmarks(c.text, c.format, r.maps.Map(0), r.naming, "in"), VblError);
  }
}

}  // namespace
}  // namespace vbl
