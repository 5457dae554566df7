// VerseNavigation is the chapter and book arithmetic of a reading window over
// one verse map: from the verse a window shows at its top to the first verse
// of the next or previous chapter or book, as Ctrl or Alt with Page Down and
// Page Up move it. A move with nowhere to go (before the first book, past the
// last chapter of the last book) gives nothing: the window stays.
//
// The previous chapter is the one before the verse's own, whatever verse of
// its chapter the window is at; from the first chapter of a book it is the
// last chapter of the book before. The map must outlive the navigation.
#pragma once

#include <optional>

namespace vbl {

class VerseMap;

class VerseNavigation final {
 public:
  explicit VerseNavigation(const VerseMap& map) : m_map(map) {}

  // Each takes and gives verse numbers of the map; `verse` outside the map
  // counts as its first or last verse.
  std::optional<int> NextChapter(int verse) const;
  std::optional<int> PreviousChapter(int verse) const;
  std::optional<int> NextBook(int verse) const;
  std::optional<int> PreviousBook(int verse) const;
  // The first verse of book `book` (1-based); the map's nearest verse for a
  // book it does not have.
  int BookStart(int book) const;

 private:
  const VerseMap& m_map;
};

}  // namespace vbl
