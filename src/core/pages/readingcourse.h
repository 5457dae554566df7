// ReadingCourse is the way reading aloud takes through a version: verse after
// verse from the verse it starts on, on through the chapter and the chapters
// after it, to the version's last verse, or to the end of the chapter it
// started in when it is to stop there. It holds verse numbers of one map and
// knows nothing of speech; the reader asks it for the verse to read next.
#pragma once

#include "core/maps/versemap.h"

namespace vbl {

class ReadingCourse final {
 public:
  enum class End { kLastVerse, kEndOfChapter };

  // Reads verses `first` .. `last` of `map` (the version's range), starting
  // at `start` (clamped into the range). `map` must outlive the course.
  ReadingCourse(const VerseMap& map, int first, int last, int start, End end);

  // The verse to read now; meaningless once Finished().
  int Verse() const { return m_verse; }
  bool Finished() const { return m_finished; }
  // Whether Verse() opens a chapter that the course entered by reading on
  // (not the chapter it started in), so that a reader can say where it is.
  bool EnteredChapter() const { return m_enteredChapter; }
  // Steps to the next verse; false (and Finished()) when the course ends.
  bool Advance();
  // From now on the course ends with the chapter it is in (or not).
  void SetEnd(End end);

 private:
  const VerseMap& m_map;
  int m_last;
  int m_verse;
  End m_end;
  // The chapter the course is to end with, as book and chapter.
  VerseRef m_chapter;
  bool m_finished = false;
  bool m_enteredChapter = false;
};

}  // namespace vbl
