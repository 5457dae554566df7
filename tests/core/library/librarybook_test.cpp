/*
 * Opens dictionary books made by the fixture writer and checks topics, article offsets and article
 * texts. Book writes the bytes to a file and parses the header from the same bytes; LibraryBook
 * then gets the path and the header separately. That separation lets the damage test pass a good
 * file with wrong section starts, or good section starts with a wrong offset table.
 */
#include "core/library/librarybook.h"

#include <gtest/gtest.h>

#include "core/base/error.h"
#include "core/base/files.h"
#include "support/libraryfixture.h"
#include "support/tempdir.h"

namespace vbl {
namespace {

// A book, its descriptor as the catalogue would read it, and its path.
struct Book {
  // The directory is kept beside the path, so the file's place is held for as long as a test uses
  // the Book.
  test::TempDir dir;
  std::filesystem::path path;
  ModuleHeader head;

  explicit Book(const std::string& bytes) {
    path = dir.Write("book.dat", bytes);
    head = ParseModuleHeader(bytes);
  }
};

const test::DictionaryFixture kEaston{
    "Eas",
    "Easton's Bible Dictionary",
    {{"Aaron", "{\\rtf1 The brother of Moses.}"}, {"Abel", "x"}, {"Abraham", "{\\rtf1 Father.}"}}};

TEST(LibraryBook, LoadsTopicsOffsetsAndArticles) {
  Book book(test::DictionaryBytes(kEaston));
  LibraryBook library(book.path, book.head);
  EXPECT_EQ(library.Title(), "Easton's Bible Dictionary");
  EXPECT_EQ(library.Topics(), (std::vector<std::string>{"Aaron", "Abel", "Abraham"}));
  const int64_t s3 = book.head.sectionStarts[2];
  // Offsets count from the start of the file. The first article has 29 bytes and the second one
  // byte, so they lie at s3, s3 + 29 and s3 + 30.
  EXPECT_EQ(library.ArticleOffsets(), (std::vector<int64_t>{s3, s3 + 29, s3 + 30}));
  EXPECT_EQ(library.ReadArticle(0), "{\\rtf1 The brother of Moses.}");
  EXPECT_EQ(library.ReadArticle(2), "{\\rtf1 Father.}");
}

TEST(LibraryBook, ArticleShorterThanTwoBytesShowsNothing) {
  Book book(test::DictionaryBytes(kEaston));
  LibraryBook library(book.path, book.head);
  EXPECT_EQ(library.ArticleLength(1), 1);
  EXPECT_EQ(library.ReadArticle(1), std::nullopt);
}

TEST(LibraryBook, TopicBeyondTheLastArticleShowsTheLast) {
  Book book(test::DictionaryBytes(kEaston));
  LibraryBook library(book.path, book.head);
  // Three articles exist, so index 7 is answered with article 2. A negative index has no such
  // fallback and throws.
  EXPECT_EQ(library.ReadArticle(7), "{\\rtf1 Father.}");
  EXPECT_THROW(library.ReadArticle(-1), VblError);
}

TEST(LibraryBook, TopicsAreReadAtMostHundredBytesEach) {
  // A name of 120 bytes without its zero within the first 100 is cut there;
  // reading goes on after the byte that would have been its zero.
  const std::string longName(120, 'L');
  Book book(test::DictionaryBytes({"D", "T", {{longName, "aa"}, {"", "bb"}, {"Next", "cc"}}}));
  LibraryBook library(book.path, book.head);
  // The cut name yields two topics, 100 bytes and then 120 - 101 = 19. The list now has four
  // topics for three articles, a case in which a topic index can pass the last article.
  EXPECT_EQ(library.Topics(), (std::vector<std::string>{std::string(100, 'L'), std::string(19, 'L'),
                                                        "", "Next"}));
}

TEST(LibraryBook, BookWithoutArticlesShowsNothing) {
  Book book(test::DictionaryBytes({"D", "T", {}}));
  LibraryBook library(book.path, book.head);
  EXPECT_TRUE(library.Topics().empty());
  // There is no last article to fall back on, so even index 0 gives nothing.
  EXPECT_EQ(library.ReadArticle(0), std::nullopt);
}

TEST(LibraryBook, DamagedBooksAreCorruptionNamingTheFile) {
  const std::string good = test::DictionaryBytes(kEaston);
  const ModuleHeader head = ParseModuleHeader(good);
  const int32_t s2 = head.sectionStarts[1];
  const int32_t s3 = head.sectionStarts[2];
  struct Damage {
    const char* what;
    std::string bytes;
    std::array<int32_t, 3> sections;
  };
  std::string badOffset = good;
  // Entries are 4 bytes each, so s2 + 4 is the offset of the second article.
  WriteLE32(badOffset, size_t(s2 + 4), 5000);
  std::string negativeOffset = good;
  WriteLE32(negativeOffset, size_t(s2), -1);
  const Damage damages[] = {
      {"sections out of order", good, {s3, s2, s3}},
      {"section inside the header", good, {10, s2, s3}},
      {"section beyond the end", good, {head.sectionStarts[0], s2, int32_t(good.size()) + 1}},
      {"table not whole entries", good, {head.sectionStarts[0], s2 + 1, s3}},
      {"article beyond the end", badOffset, {head.sectionStarts[0], s2, s3}},
      {"article before its area", negativeOffset, {head.sectionStarts[0], s2, s3}},
  };
  for (const Damage& damage : damages) {
    test::TempDir dir;
    const auto path = dir.Write("bad.dat", damage.bytes);
    // The damaged starts go into a copy of the header only; the bytes on disk keep their own.
    ModuleHeader bad = head;
    std::copy(damage.sections.begin(), damage.sections.end(), bad.sectionStarts.begin());
    try {
      LibraryBook library(path, bad);
      ADD_FAILURE() << damage.what << " accepted";
    } catch (const VblError& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::kCorruption) << damage.what;
      EXPECT_EQ(e.File(), path.string()) << damage.what;
    }
  }
}

}  // namespace
}  // namespace vbl
