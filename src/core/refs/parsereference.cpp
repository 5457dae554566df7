#include "core/refs/parsereference.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace vbl {
namespace {

// The characters that separate words of a reference, whatever the code page:
// controls 0, 9, 10 and 13, blank and ASCII punctuation, and the typographic
// marks and symbols of code page 1252's upper half (its 74 delimiter codes),
// with the spacing accents that code page 1250 holds where 1252 has the
// symbols ¡ ¢ ² ½. A code page's byte is a delimiter when its character is
// one of these, so the letters of 1251 (Ч at 1252's ×, Ё at its ¨, ...)
// stay letters. Sorted, for the binary search.
constexpr char32_t kDelimiterCharacters[] = {
    0x00,   0x09,   0x0A,   0x0D,   0x20,   0x21,   0x22,   0x23,   0x24,   0x25,   0x26,
    0x27,   0x28,   0x29,   0x2A,   0x2B,   0x2C,   0x2D,   0x2E,   0x2F,   0x3A,   0x3B,
    0x3C,   0x3D,   0x3E,   0x3F,   0x40,   0x5B,   0x5C,   0x5D,   0x5E,   0x5F,   0x60,
    0x7B,   0x7C,   0x7D,   0x7E,   0x7F,   0xA0,   0xA1,   0xA2,   0xA4,   0xA7,   0xA8,
    0xA9,   0xAB,   0xAC,   0xAE,   0xB0,   0xB1,   0xB2,   0xB4,   0xB5,   0xB6,   0xB7,
    0xB8,   0xBB,   0xBD,   0xD7,   0xF7,   0x2C7,  0x2D8,  0x2DB,  0x2DD,  0x2014, 0x2018,
    0x2019, 0x201C, 0x201D, 0x201E, 0x2020, 0x2021, 0x2022, 0x2026, 0x2030, 0x2039, 0x203A,
    0x2122,
};
static_assert(std::is_sorted(std::begin(kDelimiterCharacters), std::end(kDelimiterCharacters)));

bool IsDelimiterCharacter(char32_t c) {
  return std::binary_search(std::begin(kDelimiterCharacters), std::end(kDelimiterCharacters), c);
}

using DelimiterTable = std::array<bool, 256>;

DelimiterTable DelimitersOf(const CodePage& codePage) {
  DelimiterTable table{};
  for (int c = 0; c < 256; ++c) table[size_t(c)] = IsDelimiterCharacter(codePage.ToUnicode(uint8_t(c)));
  return table;
}

constexpr int kLargestNumber = 255;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSeparator(char c) { return c == '.' || c == ':'; }

bool IsDecimal(std::string_view word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), IsDigit);
}

// The value of a decimal word: 0 counts as 1, anything above 255 as 255.
int NumberOf(std::string_view word) {
  int value = 0;
  for (char c : word) {
    value = std::min(value * 10 + (c - '0'), kLargestNumber + 1);
  }
  return std::clamp(value, 1, kLargestNumber);
}

// The text as 1-based characters; positions outside 1..L read as "none", and
// every scan stops there.
class Text {
 public:
  Text(std::string_view s, const DelimiterTable& delimiters) : m_s(s), m_delimiters(delimiters) {}
  int Length() const { return int(m_s.size()); }
  bool Has(int i) const { return i >= 1 && i <= Length(); }
  char At(int i) const { return m_s[size_t(i - 1)]; }
  bool IsWordChar(int i) const { return Has(i) && !m_delimiters[uint8_t(At(i))]; }
  bool IsDigitAt(int i) const { return Has(i) && IsDigit(At(i)); }

  // Last position of the word starting at `start` (start - 1 when none starts there).
  int WordEnd(int start) const {
    int e = start - 1;
    while (IsWordChar(e + 1)) ++e;
    return e;
  }
  int WordStart(int end) const {
    int s = end + 1;
    while (IsWordChar(s - 1)) --s;
    return s;
  }
  std::string Slice(int from, int to) const {
    if (to < from) return {};
    return std::string(m_s.substr(size_t(from - 1), size_t(to - from + 1)));
  }
  std::string WordStartingAt(int start) const { return Slice(start, WordEnd(start)); }
  std::string WordEndingAt(int end) const { return Slice(WordStart(end), end); }

 private:
  std::string_view m_s;
  const DelimiterTable& m_delimiters;
};

// "Kings" preceded by "1 " names "1 Kings".
std::string WithBookNumber(const Text& s, int wordStart, std::string book) {
  if (s.Has(wordStart - 1) && s.At(wordStart - 1) == ' ' && s.IsDigitAt(wordStart - 2)) {
    return std::string(1, s.At(wordStart - 2)) + " " + book;
  }
  return book;
}

// Position of `book` in the first list holding it (recognition lists in
// order, then the active short names), or -1.
int FindBook(std::string_view book, const Languages& language, const CodePage& codePage) {
  auto search = [&](const std::vector<std::string>& names) {
    for (size_t i = 0; i < names.size(); ++i) {
      if (codePage.NamesEqual(names[i], book)) return int(i);
    }
    return -1;
  };
  for (const std::vector<std::string>& list : language.RecognitionLists()) {
    if (const int i = search(list); i >= 0) return i;
  }
  return search(language.ShortBookNames());
}

}  // namespace

bool IsReferenceDelimiter(unsigned char c, const CodePage& codePage) {
  return IsDelimiterCharacter(codePage.ToUnicode(c));
}

int RecognisedBook(std::string_view name, const Languages& language, const CodePage& codePage) {
  if (name.empty()) return 0;
  int found = FindBook(name, language, codePage);
  if (found < 0 && name.size() > 2 && IsDigit(name[0]) && name[1] == ' ') {
    found = FindBook(name.substr(2), language, codePage);
  }
  return found + 1;
}

int ParseReference(std::string_view text, int caret, int defaultVerse, const VerseMap& map0,
                   const Languages& language, const CodePage& codePage) {
  const DelimiterTable delimiters = DelimitersOf(codePage);
  const Text s(text, delimiters);
  const int p = std::clamp(caret, 1, std::max(1, s.Length()));
  std::string book, chapter, verse;

  // The word at the caret, or the one right after it.
  int start = p;
  while (s.IsWordChar(start)) --start;
  start += 1;
  const int end = s.WordEnd(start);
  const std::string word = s.Slice(start, end);
  const bool endsAtSeparator = s.Has(end + 1) && IsSeparator(s.At(end + 1));

  if (word.empty()) {
    // Nothing here; the book is looked for to the left.
  } else if (IsDecimal(word) && !endsAtSeparator) {
    verse = word;
    int j = start - 1;
    while (s.Has(j) && !IsSeparator(s.At(j)) && s.At(j) != ';') --j;
    if (s.Has(j) && s.At(j) != ';') chapter = s.WordEndingAt(j - 1);
  } else if (IsDecimal(word)) {
    chapter = word;
    verse = s.WordStartingAt(end + 2);
  } else {
    book = WithBookNumber(s, start, word);
    int k = end + 1;
    while (s.Has(k) && !s.IsDigitAt(k)) ++k;
    if (s.Has(k)) {
      const int chapterEnd = s.WordEnd(k);
      chapter = s.Slice(k, chapterEnd);
      verse = s.WordStartingAt(chapterEnd + 2);
    }
  }

  if (book.empty()) {
    // Left of the caret, the nearest word that does not end in a digit.
    int j = p;
    while (s.Has(j)) {
      if (!s.IsWordChar(j) || s.IsDigitAt(j)) {
        --j;
      } else if (s.IsWordChar(j + 1)) {
        j = s.WordStart(j) - 1;  // inside a word that ends in digits: pass it
      } else {
        break;
      }
    }
    if (s.Has(j)) {
      const int bookStart = s.WordStart(j);
      book = WithBookNumber(s, bookStart, s.Slice(bookStart, j));
    }
  }

  int b = 0, c = 0, w = 0;
  const int found = RecognisedBook(book, language, codePage) - 1;

  if (found < 0) {
    const VerseRef d = map0.SplitVerse(defaultVerse);
    b = d.book + 1;
    c = d.chapter;
    w = d.verse;
    if (chapter.empty()) chapter = std::to_string(c + 1);
    if (verse.empty()) verse = "1";
  } else {
    b = found + 1;
    if (chapter.empty()) {
      chapter = verse;
      verse = "1";
    }
  }
  c = IsDecimal(chapter) ? NumberOf(chapter) : c + 1;
  w = IsDecimal(verse) ? NumberOf(verse) : w + 1;

  b = std::clamp(b, 1, map0.BookCount());
  c = std::clamp(c, 1, map0.ChapterCount(b));
  w = std::clamp(w, 1, map0.VerseCountOf(b, c));
  return map0.VerseNumberOf(b, c, w);
}

}  // namespace vbl
