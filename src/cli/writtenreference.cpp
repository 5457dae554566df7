/*
 * Turns a reference typed on the command line into a verse number of one map, or throws an error
 * that quotes it. Reading comes first and needs no map: the text goes to code page bytes, is
 * split, and its shape, book and numbers are checked. Only then is the result held against a map,
 * so one reading can be looked up in several maps.
 */
#include "cli/writtenreference.h"

#include <algorithm>
#include <vector>

#include "core/base/error.h"

namespace vbl::cli {
namespace {

constexpr int kLargestNumber = 255;  // chapters and verses are single bytes in the maps

std::string WithoutBlanks(std::string text) {
  std::erase(text, ' ');
  return text;
}

// The value of a decimal word, kLargestNumber + 1 for anything larger.
int NumberOf(const std::string& word) {
  int value = 0;
  // The cap applies after each digit, so a long word cannot overflow: "1000" goes 1, 10, 100, 256
  // and stays there.
  for (char c : word) value = std::min(value * 10 + (c - '0'), kLargestNumber + 1);
  return value;
}

// Returns the error for the caller to throw; it quotes the text as typed, not its code page bytes.
VblError Refused(const std::string& utf8, const std::string& reason) {
  return VblError::InvalidArgument("\"" + utf8 + "\": " + reason);
}

std::string BookName(const ProgramData& data, int book) {
  return data.codePage.ToUtf8(data.languages.FullBookName(book));
}

}  // namespace

int BookOfName(const ProgramData& data, const std::string& bytes) {
  const std::string name = WithoutBlanks(bytes);
  // Stops here so that a name of blanks alone cannot match an empty list entry.
  if (name.empty()) return 0;
  const Languages& languages = data.languages;
  std::vector<const std::vector<std::string>*> lists;
  for (const auto& list : languages.RecognitionLists()) lists.push_back(&list);
  lists.push_back(&languages.ShortBookNames());
  lists.push_back(&languages.FullBookNames());
  for (const std::vector<std::string>* list : lists) {
    for (size_t i = 0; i < list->size(); ++i) {
      // The position in a list gives the book: entry 0 is book 1. The first match wins, so a name
      // found in two lists takes its book from the earlier one.
      if (data.codePage.NamesEqual(WithoutBlanks((*list)[i]), name)) return int(i) + 1;
    }
  }
  return 0;
}

WrittenReference ReadWrittenReference(const ProgramData& data, const std::string& utf8) {
  const std::string bytes = data.codePage.FromUtf8(utf8);
  if (bytes.find_first_not_of(" \t") == std::string::npos) throw Refused(utf8, "no book name");
  const auto typed = SplitTypedReference(bytes, data.languages, data.codePage);
  // A digit together with ":" or "." inside the name suggests that the numbers were not split off.
  // With no matching book, that is reported as a wrong shape and not as an unknown book.
  const bool numbersInName = typed && std::any_of(typed->bookName.begin(), typed->bookName.end(),
                                                  [](char c) { return c >= '0' && c <= '9'; }) &&
                             typed->bookName.find_first_of(":.") != std::string::npos;
  if (!typed || typed->bookName.empty() || typed->more || (typed->book == 0 && numbersInName)) {
    throw Refused(utf8, "not a reference; write BOOK CHAPTER:VERSE, as in \"John 3:16\"");
  }
  if (typed->book == 0) {
    throw Refused(utf8, "no book is called \"" + data.codePage.ToUtf8(typed->bookName) + "\"");
  }
  // NumberOf gives 0 for an empty word too, so a part left out is told apart first: "John" passes,
  // "John 0:1" is refused.
  if ((!typed->chapter.empty() && NumberOf(typed->chapter) == 0) ||
      (!typed->verse.empty() && NumberOf(typed->verse) == 0)) {
    throw Refused(utf8, "chapters and verses count from 1");
  }
  return {utf8, *typed};
}

int VerseNumberIn(const ProgramData& data, const WrittenReference& written, const VerseMap& map,
                  const std::string& mapOwner) {
  const TypedVerse r = TypedVerseIn(written.typed, map, written.typed.book);
  const std::string& text = written.text;
  // The book is tested against BookCount before its chapters are asked for. A book beyond the
  // map's end and one with no chapters in it are both reported as missing.
  const int chapters = r.book <= map.BookCount() ? map.ChapterCount(r.book) : 0;
  if (chapters == 0) throw Refused(text, mapOwner + " has no book " + BookName(data, r.book));
  if (r.chapter > chapters) {
    throw Refused(text, BookName(data, r.book) + " has " + std::to_string(chapters) +
                              (chapters == 1 ? " chapter" : " chapters") + " in " + mapOwner);
  }
  // Asked only once the chapter is known to lie within the book.
  const int verses = map.VerseCountOf(r.book, r.chapter);
  if (r.verse > verses) {
    throw Refused(text, BookName(data, r.book) + " " + std::to_string(r.chapter) + " has " +
                              std::to_string(verses) + (verses == 1 ? " verse" : " verses") +
                              " in " + mapOwner);
  }
  return map.VerseNumberOf(r.book, r.chapter, r.verse);
}

int VerseOfWrittenReference(const ProgramData& data, const std::string& utf8, const VerseMap& map,
                            const std::string& mapOwner) {
  return VerseNumberIn(data, ReadWrittenReference(data, utf8), map, mapOwner);
}

}  // namespace vbl::cli
