#include "core/exchange/kjvordinal.h"

namespace vbl {
namespace {

// Places of the testament of `book` before the verse (book, chapter, verse).
int IndexInTestament(const VerseMap& kjv, int book, int chapter, int verse) {
  int index = 2;  // the module's and the testament's headings
  const int first = book >= kFirstNewTestamentBook ? kFirstNewTestamentBook : 1;
  for (int b = first; b < book; ++b) {
    index += 1;  // the book's introduction
    for (int c = 1; c <= kjv.ChapterCount(b); ++c) index += 1 + kjv.VerseCountOf(b, c);
  }
  index += 1;
  for (int c = 1; c < chapter; ++c) index += 1 + kjv.VerseCountOf(book, c);
  return index + verse;  // the chapter's introduction is verse 0
}

// Places of the whole Old Testament, its headings included.
int OldTestamentPlaces(const VerseMap& kjv) {
  const int lastOld = kFirstNewTestamentBook - 1;
  const int chapters = kjv.ChapterCount(lastOld);
  return IndexInTestament(kjv, lastOld, chapters, kjv.VerseCountOf(lastOld, chapters)) + 1;
}

}  // namespace

int SwordTestamentIndex(const VerseMap& kjv, int verse) {
  const VerseRef ref = kjv.VerseRefAt(verse);
  return IndexInTestament(kjv, ref.book, ref.chapter, ref.verse);
}

std::optional<int> VerseAtSwordIndex(const VerseMap& kjv, bool newTestament, int index) {
  int place = 2;
  const int first = newTestament ? kFirstNewTestamentBook : 1;
  const int last = newTestament ? kjv.BookCount() : kFirstNewTestamentBook - 1;
  for (int b = first; b <= last && place <= index; ++b) {
    ++place;
    for (int c = 1; c <= kjv.ChapterCount(b); ++c) {
      const int verses = kjv.VerseCountOf(b, c);
      if (index <= place + verses) {
        if (index <= place) return std::nullopt;  // the chapter's introduction
        return kjv.VerseNumberOf(b, c, index - place);
      }
      place += 1 + verses;
    }
  }
  return std::nullopt;
}

int JSwordOrdinal(const VerseMap& kjv, int verse) {
  const int index = SwordTestamentIndex(kjv, verse);
  if (kjv.VerseRefAt(verse).book < kFirstNewTestamentBook) return index;
  // One introduction before the New Testament instead of two headings.
  return OldTestamentPlaces(kjv) + index - 1;
}

std::optional<int> VerseAtJSwordOrdinal(const VerseMap& kjv, int ordinal) {
  const int oldPlaces = OldTestamentPlaces(kjv);
  if (ordinal < oldPlaces) return VerseAtSwordIndex(kjv, false, ordinal);
  return VerseAtSwordIndex(kjv, true, ordinal - oldPlaces + 1);
}

}  // namespace vbl
