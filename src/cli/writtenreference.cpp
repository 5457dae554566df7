/*
 * Turns a typed reference into a verse number in two stages. Reading splits off a trailing number
 * word, checks its form and looks up the rest as a book, without consulting a map. Resolving then
 * tests book, chapter and verse against one map, so a parsed reference can be tried on several
 * maps through MapHas first. Errors from both stages quote the typed text, which the parsed
 * reference carries along.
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

bool IsDecimal(const std::string& word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The value of a decimal word, kLargestNumber + 1 for anything larger.
int NumberOf(const std::string& word) {
  // Clamping at each digit keeps a long word from overflowing: "999" goes 9, 99, 256, and further
  // digits leave it at 256, more than a single-byte count can reach.
  int value = 0;
  for (char c : word) value = std::min(value * 10 + (c - '0'), kLargestNumber + 1);
  return value;
}

VblError Refused(const std::string& utf8, const std::string& reason) {
  return VblError::InvalidArgument("\"" + utf8 + "\": " + reason);
}

std::string BookName(const ProgramData& data, int book) {
  return data.codePage.ToUtf8(data.languages.FullBookName(book));
}

}  // namespace

int BookOfName(const ProgramData& data, const std::string& bytes) {
  const std::string name = WithoutBlanks(bytes);
  if (name.empty()) return 0;
  const Languages& languages = data.languages;
  std::vector<const std::vector<std::string>*> lists;
  for (const auto& list : languages.RecognitionLists()) lists.push_back(&list);
  lists.push_back(&languages.ShortBookNames());
  lists.push_back(&languages.FullBookNames());
  for (const std::vector<std::string>* list : lists) {
    for (size_t i = 0; i < list->size(); ++i) {
      if (data.codePage.NamesEqual(WithoutBlanks((*list)[i]), name)) return int(i) + 1;
    }
  }
  return 0;
}

WrittenReference ReadWrittenReference(const ProgramData& data, const std::string& utf8) {
  const std::string bytes = data.codePage.FromUtf8(utf8);
  const size_t end = bytes.find_last_not_of(' ');
  if (end == std::string::npos) throw Refused(utf8, "no book name");
  // The numbers are the last word when it starts with a digit.
  const size_t blank = bytes.rfind(' ', end);
  // Without a blank, the unsigned subtraction wraps round to end + 1, the whole word. In "John
  // 3:16", end is 8 and blank is 4, which gives the four characters "3:16".
  const std::string last = bytes.substr(blank == std::string::npos ? 0 : blank + 1, end - blank);
  // A lone word is taken as a name even if it starts with a digit, as "1Jn" does. In "1 Jn" the
  // last word is "Jn", so the 1 stays in the name.
  const bool numbered = blank != std::string::npos && last[0] >= '0' && last[0] <= '9';
  const std::string name = numbered ? bytes.substr(0, blank) : bytes.substr(0, end + 1);

  WrittenReference reference;
  reference.text = utf8;
  if (numbered) {
    const size_t separator = last.find_first_of(":.");
    const std::string chapter = last.substr(0, separator);
    const std::string verse = separator == std::string::npos ? "1" : last.substr(separator + 1);
    if (!IsDecimal(chapter) || !IsDecimal(verse)) {
      throw Refused(utf8, "not a reference; write BOOK CHAPTER:VERSE, as in \"John 3:16\"");
    }
    reference.chapter = NumberOf(chapter);
    reference.verse = NumberOf(verse);
    if (reference.chapter == 0 || reference.verse == 0) {
      throw Refused(utf8, "chapters and verses count from 1");
    }
  }
  reference.book = BookOfName(data, name);
  if (reference.book == 0) {
    // "John3:16" has no blank and arrives here whole as a name; a digit together with a separator
    // brings the advice on form instead of an unknown book.
    if (std::any_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
        name.find_first_of(":.") != std::string::npos) {
      throw Refused(utf8, "not a reference; write BOOK CHAPTER:VERSE, as in \"John 3:16\"");
    }
    throw Refused(utf8, "no book is called \"" + data.codePage.ToUtf8(name) + "\"");
  }
  return reference;
}

bool MapHas(const VerseMap& map, const WrittenReference& r) {
  // The order matters: chapters are asked for only once the book is within the map, and verses
  // only once the chapter is.
  return r.book <= map.BookCount() && r.chapter <= map.ChapterCount(r.book) &&
         r.verse <= map.VerseCountOf(r.book, r.chapter);
}

int VerseNumberIn(const ProgramData& data, const WrittenReference& r, const VerseMap& map,
                  const std::string& mapOwner) {
  // A book within the map's count that has no chapters is reported as absent, like one past its
  // end.
  const int chapters = r.book <= map.BookCount() ? map.ChapterCount(r.book) : 0;
  if (chapters == 0) throw Refused(r.text, mapOwner + " has no book " + BookName(data, r.book));
  if (r.chapter > chapters) {
    throw Refused(r.text, BookName(data, r.book) + " has " + std::to_string(chapters) +
                              (chapters == 1 ? " chapter" : " chapters") + " in " + mapOwner);
  }
  const int verses = map.VerseCountOf(r.book, r.chapter);
  if (r.verse > verses) {
    throw Refused(r.text, BookName(data, r.book) + " " + std::to_string(r.chapter) + " has " +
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
