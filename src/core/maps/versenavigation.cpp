/*
 * Splits a verse number into book and chapter, steps one of them, and has the map turn the result
 * back into the number of a verse 1. The map is the only state.
 */
#include "core/maps/versenavigation.h"

#include "core/maps/versemap.h"

namespace vbl {

std::optional<int> VerseNavigation::NextChapter(int verse) const {
  const VerseRef at = m_map.VerseRefAt(verse);
  const int chapters = m_map.ChapterCount(at.book);
  if (at.chapter < chapters) return m_map.VerseNumberOf(at.book, at.chapter + 1, 1);
  // From the last chapter of a book the next chapter is chapter 1 of the next book.
  if (at.book < m_map.BookCount()) return BookStart(at.book + 1);
  return std::nullopt;
}

std::optional<int> VerseNavigation::PreviousChapter(int verse) const {
  const VerseRef at = m_map.VerseRefAt(verse);
  if (at.chapter >= 2) return m_map.VerseNumberOf(at.book, at.chapter - 1, 1);
  // Chapters run from 1 without gaps, so a book's chapter count is also the number of its last
  // chapter.
  if (at.book >= 2) return m_map.VerseNumberOf(at.book - 1, m_map.ChapterCount(at.book - 1), 1);
  return std::nullopt;
}

std::optional<int> VerseNavigation::NextBook(int verse) const {
  const VerseRef at = m_map.VerseRefAt(verse);
  if (at.book < m_map.BookCount()) return BookStart(at.book + 1);
  return std::nullopt;
}

std::optional<int> VerseNavigation::PreviousBook(int verse) const {
  const VerseRef at = m_map.VerseRefAt(verse);
  if (at.book >= 2) return BookStart(at.book - 1);
  return std::nullopt;
}

int VerseNavigation::BookStart(int book) const { return m_map.VerseNumberOf(book, 1, 1); }

}  // namespace vbl
