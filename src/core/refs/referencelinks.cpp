#include "core/refs/referencelinks.h"

#include <algorithm>
#include <string>

#include "core/refs/parsereference.h"

namespace vbl {
namespace {

constexpr int kLargestNumber = 255;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Code page 1252's en dash (0x96) joins a range as "-" does.
bool IsRangeDash(char c) { return c == '-' || c == '\x96'; }

class Scanner {
 public:
  Scanner(std::string_view text, const VerseMap& map0, const Languages& language,
          const CodePage& codePage)
      : m_s(text), m_map(map0), m_language(language), m_codePage(codePage) {}

  std::vector<ReferenceLink> Run() {
    size_t i = 0;
    while (i < m_s.size()) {
      if (IsWordChar(i) && (i == 0 || !IsWordChar(i - 1))) {
        const size_t end = WordEnd(i);
        if (i >= m_consumed) TryReferenceAt(i, end);
        i = std::max(end, m_consumed);
      } else {
        ++i;
      }
    }
    return std::move(m_links);
  }

 private:
  bool Has(size_t i) const { return i < m_s.size(); }
  bool IsWordChar(size_t i) const { return Has(i) && !IsReferenceDelimiter(uint8_t(m_s[i]), m_codePage); }
  bool IsDigitAt(size_t i) const { return Has(i) && IsDigit(m_s[i]); }
  size_t WordEnd(size_t i) const {
    while (IsWordChar(i)) ++i;
    return i;
  }
  size_t SkipBlanks(size_t i) const {
    while (Has(i) && m_s[i] == ' ') ++i;
    return i;
  }
  // Reads a decimal number at `i`; false when none starts there or it is
  // glued to letters ("3a").
  bool ReadNumber(size_t& i, int& value) const {
    if (!IsDigitAt(i)) return false;
    size_t j = i;
    int v = 0;
    while (IsDigitAt(j)) {
      v = std::min(v * 10 + (m_s[j] - '0'), kLargestNumber + 1);
      ++j;
    }
    if (IsWordChar(j)) return false;
    i = j;
    value = v;
    return true;
  }

  bool HasChapter(int book, int chapter) const {
    return chapter >= 1 && chapter <= m_map.ChapterCount(book);
  }
  bool HasVerse(int book, int chapter, int verse) const {
    return HasChapter(book, chapter) && verse >= 1 && verse <= m_map.VerseCountOf(book, chapter);
  }

  // The book named by the word [start, end), or by "digit blank word" just
  // before it; `linkStart` becomes where the name begins. 0 when none.
  int BookAt(size_t start, size_t end, size_t& linkStart) const {
    const std::string_view word = m_s.substr(start, end - start);
    const int plain = RecognisedBook(word, m_language, m_codePage);
    linkStart = start;
    if (start >= 2 && start - 2 >= m_consumed && m_s[start - 1] == ' ' && IsDigit(m_s[start - 2]) &&
        (start == 2 || !IsWordChar(start - 3))) {
      const std::string numbered = std::string(1, m_s[start - 2]) + " " + std::string(word);
      // As the reference parser reads it: the number belongs to the name.
      if (const int b = RecognisedBook(numbered, m_language, m_codePage); b > 0) {
        linkStart = start - 2;
        return b;
      }
    }
    return plain;
  }

  void TryReferenceAt(size_t start, size_t end) {
    // Only a name followed by a chapter number can start a reference; the
    // cheap test comes first, the book look-up after it.
    size_t i = end;
    if (Has(i) && m_s[i] == '.') ++i;
    i = SkipBlanks(i);
    if (i == end || !IsDigitAt(i)) return;
    size_t linkStart = start;
    const int book = BookAt(start, end, linkStart);
    if (book < 1 || book > m_map.BookCount()) return;

    int chapter = 0;
    bool withVerse = false;
    if (!ReadPlace(book, linkStart, i, chapter, withVerse)) return;
    // Further places of the same book: ", 27" (a verse, or a chapter after a
    // chapter) and "; 14:13" (a chapter, with or without a verse).
    while (true) {
      size_t j = SkipBlanks(i);
      if (!Has(j) || (m_s[j] != ',' && m_s[j] != ';')) break;
      const bool chapterFollows = m_s[j] == ';' || !withVerse;
      j = SkipBlanks(j + 1);
      if (!IsDigitAt(j)) break;
      int nextChapter = chapter;
      bool nextWithVerse = withVerse;
      if (chapterFollows) {
        if (!ReadPlace(book, j, j, nextChapter, nextWithVerse)) break;
      } else if (!ReadVerseList(book, chapter, j, j)) {
        break;
      }
      chapter = nextChapter;
      withVerse = nextWithVerse;
      i = j;
    }
  }

  // Reads "C", "C:V", "C:V-V", "C:V-C:V" or "C-C" at `i` as one link that
  // starts at `linkStart`; on success `i` is past it, `chapter` is the
  // chapter the link ends in and `withVerse` says whether it named a verse.
  bool ReadPlace(int book, size_t linkStart, size_t& i, int& chapter, bool& withVerse) {
    size_t j = i;
    int c = 0;
    if (!ReadNumber(j, c) || !HasChapter(book, c)) return false;
    int v = 0;
    chapter = c;
    withVerse = false;
    if (Has(j) && (m_s[j] == ':' || m_s[j] == '.') && IsDigitAt(j + 1)) {
      size_t k = j + 1;
      if (!ReadNumber(k, v) || !HasVerse(book, c, v)) return false;
      withVerse = true;
      j = k;
    }
    int first = m_map.VerseNumberOf(book, c, withVerse ? v : 1);
    int last = withVerse ? first : m_map.VerseNumberOf(book, c, m_map.VerseCountOf(book, c));
    if (Has(j) && IsRangeDash(m_s[j]) && IsDigitAt(j + 1)) {
      size_t k = j + 1;
      int n = 0;
      if (ReadNumber(k, n)) {
        int m = 0;
        size_t l = k;
        if (withVerse && Has(l) && m_s[l] == ':' && IsDigitAt(l + 1) && (++l, ReadNumber(l, m)) &&
            n > c && HasVerse(book, n, m)) {
          last = m_map.VerseNumberOf(book, n, m);
          chapter = n;
          j = l;
        } else if (withVerse && n >= v && HasVerse(book, c, n)) {
          last = m_map.VerseNumberOf(book, c, n);
          j = k;
        } else if (!withVerse && n > c && HasChapter(book, n)) {
          last = m_map.VerseNumberOf(book, n, m_map.VerseCountOf(book, n));
          j = k;
        }
      }
    }
    m_links.push_back({int(linkStart), int(j - linkStart), first, last});
    m_consumed = j;
    i = j;
    return true;
  }

  // Reads "V" or "V-V" of chapter `chapter` at `i` as one link.
  bool ReadVerseList(int book, int chapter, size_t start, size_t& i) {
    size_t j = start;
    int v = 0;
    if (!ReadNumber(j, v) || !HasVerse(book, chapter, v)) return false;
    const int first = m_map.VerseNumberOf(book, chapter, v);
    int last = first;
    if (Has(j) && IsRangeDash(m_s[j]) && IsDigitAt(j + 1)) {
      size_t k = j + 1;
      int n = 0;
      if (ReadNumber(k, n) && n >= v && HasVerse(book, chapter, n)) {
        last = m_map.VerseNumberOf(book, chapter, n);
        j = k;
      }
    }
    m_links.push_back({int(start), int(j - start), first, last});
    m_consumed = j;
    i = j;
    return true;
  }

  std::string_view m_s;
  const VerseMap& m_map;
  const Languages& m_language;
  const CodePage& m_codePage;
  std::vector<ReferenceLink> m_links;
  size_t m_consumed = 0;  // text before this belongs to a link already
};

}  // namespace

std::vector<ReferenceLink> FindReferenceLinks(std::string_view text, const VerseMap& map0,
                                              const Languages& language,
                                              const CodePage& codePage) {
  return Scanner(text, map0, language, codePage).Run();
}

}  // namespace vbl
