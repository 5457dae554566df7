// SearchRange is the stretch of consecutive books a search is limited to: the
// state behind the Search range dialog, whose two lists show the books F..B
// of the Finder's version (list position i is book F + i), and the bounds on
// verse indices the engine derives from it.
#pragma once

#include "core/maps/versemap.h"

namespace vbl {

class BibleVersion;

// Verse indices low..high, both included; empty when low > high.
struct VerseRange {
  int low = 0;
  int high = -1;
  bool Contains(int verseIndex) const { return verseIndex >= low && verseIndex <= high; }
};

// The verse indices of `version` from the first verse of 0-based book
// `firstBook` to the last verse of book `lastBook` of `map` (the version's
// map), cut to the verses the version has.
VerseRange SearchBounds(const VerseMap& map, const BibleVersion& version, int firstBook, int lastBook);

class SearchRange final {
 public:
  enum class Button { kOld, kNew, kApocrypha, kEntire };

  // FillBookLists: F and B from the version's first and last verse, and the
  // range set to the whole version.
  void SetVersion(const VerseMap& map, const BibleVersion& version);

  int FirstBookOfVersion() const { return m_first; }  // F, 0-based
  int LastBookOfVersion() const { return m_last; }    // B, 0-based
  int ItemCount() const { return m_last - m_first + 1; }

  int FromPosition() const { return m_from; }
  int ToPosition() const { return m_to; }
  // f and l: the 0-based books of the range.
  int FirstBook() const { return m_first + m_from; }
  int LastBook() const { return m_first + m_to; }

  // A choice in the "From" list; "To" follows when it would come before it.
  // A position outside the list selects the first item.
  void SelectFrom(int position);
  // A choice in the "To" list; "From" follows when it would come after it.
  void SelectTo(int position);
  // A double click or Space in a list: the range becomes that single book.
  void SelectSingle(int position);
  // "&Old" (books 0..38), "&New" (39..65), "&Apocrypha" (66..) and "&Entire":
  // a position the list does not have selects the first item.
  void Press(Button button);

  VerseRange Bounds(const VerseMap& map, const BibleVersion& version) const {
    return SearchBounds(map, version, FirstBook(), LastBook());
  }

 private:
  int Position(int wanted) const { return wanted >= 0 && wanted < ItemCount() ? wanted : 0; }

  int m_first = 0;
  int m_last = 0;
  int m_from = 0;
  int m_to = 0;
};

}  // namespace vbl
