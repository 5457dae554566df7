#include "core/refs/typedreference.h"

#include <algorithm>
#include <string>

#include "core/refs/parsereference.h"

namespace vbl {
namespace {

constexpr int kLargestNumber = 255;
// A book is guessed from the start of its name only from this many letters.
constexpr size_t kShortestPrefix = 2;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsDelimiter(char c, const CodePage& codePage) { return IsReferenceDelimiter(uint8_t(c), codePage); }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::string WithoutBlanks(std::string_view text) {
  std::string out(text);
  std::erase_if(out, [](char c) { return c == ' ' || c == '\t'; });
  return out;
}

bool StartsWith(std::string_view text, std::string_view prefix, const CodePage& codePage) {
  if (prefix.empty() || prefix.size() > text.size()) return false;
  return codePage.LowerString(text.substr(0, prefix.size())) == codePage.LowerString(prefix);
}

// The value of a decimal word, kLargestNumber + 1 for anything larger.
int NumberOf(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = std::min(value * 10 + (c - '0'), kLargestNumber + 1);
  return value;
}

// `rest` after a book name: nothing, or a chapter, or a chapter, one
// delimiter and a verse, with blanks around, then optionally a delimiter and
// anything. Anything else is no reference.
bool ReadNumbers(std::string_view rest, TypedReference& out, const CodePage& codePage) {
  rest = Trimmed(rest);
  if (rest.empty()) return true;
  size_t i = 0;
  while (i < rest.size() && IsDigit(rest[i])) ++i;
  if (i == 0) return false;
  out.chapter = std::string(rest.substr(0, i));
  if (i == rest.size()) return true;
  if (!IsDelimiter(rest[i], codePage)) return false;
  const std::string_view after = Trimmed(rest.substr(i + 1));
  size_t j = 0;
  while (j < after.size() && IsDigit(after[j])) ++j;
  if (j == 0 || (j < after.size() && !IsDelimiter(after[j], codePage))) return false;
  out.verse = std::string(after.substr(0, j));
  out.more = j < after.size();
  return true;
}

int IndexIn(const std::vector<std::string>& names, const std::string& wanted, const CodePage& codePage) {
  for (size_t i = 0; i < names.size(); ++i) {
    if (codePage.NamesEqual(WithoutBlanks(names[i]), wanted)) return int(i) + 1;
  }
  return 0;
}

}  // namespace

int BookOfTypedName(std::string_view name, const Languages& language, const CodePage& codePage) {
  const std::string wanted = WithoutBlanks(name);
  if (wanted.empty()) return 0;
  // The active language's names first: they are the ones the user sees.
  for (const auto* names : {&language.FullBookNames(), &language.ShortBookNames()}) {
    if (const int book = IndexIn(*names, wanted, codePage)) return book;
  }
  for (const std::vector<std::string>& list : language.RecognitionLists()) {
    if (const int book = IndexIn(list, wanted, codePage)) return book;
  }
  if (wanted.size() < kShortestPrefix) return 0;
  const std::vector<std::string>& fullNames = language.FullBookNames();
  for (size_t i = 0; i < fullNames.size(); ++i) {
    if (StartsWith(WithoutBlanks(fullNames[i]), wanted, codePage)) return int(i) + 1;
  }
  return 0;
}

std::optional<TypedReference> SplitTypedReference(std::string_view text, const Languages& language,
                                                  const CodePage& codePage) {
  text = Trimmed(text);
  if (text.empty()) return std::nullopt;
  // The name is the longest start that ends in a letter and is followed by
  // the end or by delimiters and a digit ("Song of Solomon 2:1", "1. Mose 3").
  size_t nameEnd = 0;
  for (size_t end = text.size(); end > 0; --end) {
    const char last = text[end - 1];
    if (IsDigit(last) || IsDelimiter(last, codePage)) continue;
    size_t next = end;
    while (next < text.size() && IsDelimiter(text[next], codePage)) ++next;
    if (next == text.size() || (next > end && IsDigit(text[next]))) {
      nameEnd = end;
      break;
    }
  }
  TypedReference out;
  if (nameEnd > 0) {
    out.bookName = std::string(text.substr(0, nameEnd));
    out.book = BookOfTypedName(out.bookName, language, codePage);
  }
  if (!ReadNumbers(text.substr(nameEnd), out, codePage)) return std::nullopt;
  if (out.bookName.empty() && out.chapter.empty()) return std::nullopt;
  return out;
}

TypedVerse TypedVerseIn(const TypedReference& reference, const VerseMap& map, int defaultBook) {
  TypedVerse out;
  out.book = reference.bookName.empty() ? defaultBook : reference.book;
  if (!reference.chapter.empty()) out.chapter = NumberOf(reference.chapter);
  if (!reference.verse.empty()) out.verse = NumberOf(reference.verse);
  const bool oneChapter = out.book >= 1 && out.book <= map.BookCount() && map.ChapterCount(out.book) == 1;
  if (oneChapter && !reference.chapter.empty() && reference.verse.empty()) {
    out.verse = out.chapter;
    out.chapter = 1;
  }
  return out;
}

std::optional<int> ReadTypedReference(std::string_view text, int defaultVerse, const VerseMap& map,
                                      const Languages& language, const CodePage& codePage) {
  const std::optional<TypedReference> reference = SplitTypedReference(text, language, codePage);
  if (!reference || (!reference->bookName.empty() && reference->book == 0)) return std::nullopt;
  // The default verse may be of any length of the map, so it is clamped.
  const int defaultBook = map.VerseRefAt(defaultVerse).book;
  const TypedVerse at = TypedVerseIn(*reference, map, defaultBook);
  const int book = std::clamp(at.book, 1, map.BookCount());
  const int chapter = std::clamp(at.chapter, 1, map.ChapterCount(book));
  return map.VerseNumberOf(book, chapter, std::clamp(at.verse, 1, map.VerseCountOf(book, chapter)));
}

std::vector<int> BookCompletions(std::string_view typed, const Languages& language,
                                 const CodePage& codePage) {
  std::vector<int> books;
  const std::string_view t = Trimmed(typed);
  if (t.empty()) return books;
  const std::vector<std::string>& names = language.FullBookNames();
  for (size_t i = 0; i < names.size(); ++i) {
    if (StartsWith(names[i], t, codePage)) books.push_back(int(i) + 1);
  }
  return books;
}

}  // namespace vbl
