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

bool StartsWith(std::string_view text, std::string_view prefix, const CodePage& codePage) {
  if (prefix.empty() || prefix.size() > text.size()) return false;
  return codePage.LowerString(text.substr(0, prefix.size())) == codePage.LowerString(prefix);
}

struct ChapterAndVerse {
  int chapter = 1;
  int verse = 1;
};

int NumberOf(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = std::min(value * 10 + (c - '0'), kLargestNumber + 1);
  return std::clamp(value, 1, kLargestNumber);
}

// `rest` after a book name: nothing, or a chapter, or a chapter, one
// delimiter and a verse, with blanks around; whatever follows the verse
// after a delimiter ("-18" of "3:16-18") is left unread. Anything else is no
// reference.
std::optional<ChapterAndVerse> NumbersOf(std::string_view rest, const CodePage& codePage) {
  rest = Trimmed(rest);
  ChapterAndVerse out;
  if (rest.empty()) return out;
  size_t i = 0;
  while (i < rest.size() && IsDigit(rest[i])) ++i;
  if (i == 0) return std::nullopt;
  out.chapter = NumberOf(rest.substr(0, i));
  if (i == rest.size()) return out;
  if (!IsDelimiter(rest[i], codePage)) return std::nullopt;
  const std::string_view after = Trimmed(rest.substr(i + 1));
  size_t j = 0;
  while (j < after.size() && IsDigit(after[j])) ++j;
  if (j == 0 || (j < after.size() && !IsDelimiter(after[j], codePage))) return std::nullopt;
  out.verse = NumberOf(after.substr(0, j));
  return out;
}

int VerseOf(const VerseMap& map0, int book, const ChapterAndVerse& at) {
  book = std::clamp(book, 1, map0.BookCount());
  const int chapter = std::clamp(at.chapter, 1, map0.ChapterCount(book));
  return map0.VerseNumberOf(book, chapter, std::clamp(at.verse, 1, map0.VerseCountOf(book, chapter)));
}

// The longest book name of the active language (full or short) that `text`
// starts with, ended by a delimiter, a digit or the end: its book and length.
std::pair<int, size_t> LanguageBookAtStart(std::string_view text, const Languages& language,
                                           const CodePage& codePage) {
  std::pair<int, size_t> best{0, 0};
  for (const auto* names : {&language.FullBookNames(), &language.ShortBookNames()}) {
    for (size_t i = 0; i < names->size(); ++i) {
      const std::string& name = (*names)[i];
      if (name.size() <= best.second || !StartsWith(text, name, codePage)) continue;
      if (name.size() < text.size() && !IsDelimiter(text[name.size()], codePage) &&
          !IsDigit(text[name.size()])) {
        continue;
      }
      best = {int(i) + 1, name.size()};
    }
  }
  return best;
}

// The first book whose full name in the active language starts with `word`.
int BookByPrefix(std::string_view word, const Languages& language, const CodePage& codePage) {
  if (word.size() < kShortestPrefix) return 0;
  const std::vector<std::string>& names = language.FullBookNames();
  for (size_t i = 0; i < names.size(); ++i) {
    if (StartsWith(names[i], word, codePage)) return int(i) + 1;
  }
  return 0;
}

}  // namespace

std::optional<int> ReadTypedReference(std::string_view text, int defaultVerse, const VerseMap& map0,
                                      const Languages& language, const CodePage& codePage) {
  text = Trimmed(text);
  if (text.empty()) return std::nullopt;

  // A book name as completion writes it ("Song of Solomon 2").
  if (const auto [book, length] = LanguageBookAtStart(text, language, codePage); book > 0) {
    const auto at = NumbersOf(text.substr(length), codePage);
    if (!at) return std::nullopt;
    return VerseOf(map0, book, *at);
  }

  // The first word that is not a number names the book.
  size_t start = 0;
  for (;;) {
    while (start < text.size() && IsDelimiter(text[start], codePage)) ++start;
    if (start >= text.size()) break;
    size_t end = start;
    while (end < text.size() && !IsDelimiter(text[end], codePage)) ++end;
    const std::string_view word = text.substr(start, end - start);
    if (!std::all_of(word.begin(), word.end(), IsDigit)) {
      std::string name(word);
      const bool numbered = start >= 2 && text[start - 1] == ' ' && IsDigit(text[start - 2]) &&
                            (start == 2 || IsDelimiter(text[start - 3], codePage));
      if (numbered) name = std::string(1, text[start - 2]) + " " + name;
      // A name of the lists, as ParseReference looks it up; else the start
      // of a full name ("Ps" for Psalms).
      int book = RecognisedBook(name, language, codePage);
      if (book == 0) book = BookByPrefix(name, language, codePage);
      if (book == 0) return std::nullopt;
      const auto at = NumbersOf(text.substr(end), codePage);
      if (!at) return std::nullopt;
      return VerseOf(map0, book, *at);
    }
    start = end;
  }

  // Numbers alone: chapter (and verse) of the default verse's book. The
  // default verse may be of any length of map 0, so it is clamped.
  const auto at = NumbersOf(text, codePage);
  if (!at) return std::nullopt;
  return VerseOf(map0, map0.VerseRefAt(defaultVerse).book, *at);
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
