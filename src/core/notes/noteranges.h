// NoteRanges are the verses a commentary's notes cover beyond the verse each
// stands at. A SWORD commentary links a range of verses to one entry (MHCC's
// note at John 3:1 covers 3:1-21), while a comment module holds a note only
// at the range's first verse; the ranges live in a file of their own beside
// the module, which older readers never look at:
//
//   <module without .dat>.cov   text, one range a line: "FIRST LAST", the
//                               verse numbers (map 0) of the note's verse and
//                               of the last verse it covers; FIRST < LAST,
//                               lines in ascending order, ranges apart.
//
// A missing file covers nothing; a line that breaks these rules, or lies
// outside the commentary's verses, makes the whole file count as missing.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace vbl {

class NoteRanges final {
 public:
  using Range = std::pair<int, int>;  // first, last

  NoteRanges() = default;
  // `ranges` as the file holds them. REQUIRES: they keep the rules above.
  explicit NoteRanges(std::vector<Range> ranges) : m_ranges(std::move(ranges)) {}

  // The ranges file of `moduleFile` (mhcc.dat -> mhcc.cov).
  static std::filesystem::path FileOf(const std::filesystem::path& moduleFile);
  // The ranges of `moduleFile`, whose notes are for `verseCount` verses.
  // Never throws: a file that cannot be read or breaks the rules covers
  // nothing.
  static NoteRanges Read(const std::filesystem::path& moduleFile, int verseCount);
  // The file's text for `ranges`. REQUIRES: they keep the rules above.
  static std::string Format(const std::vector<Range>& ranges);

  // The verse whose note covers `verse` (FIRST of the range that holds it
  // past its first verse), or -1 when none does.
  int CoveringNote(int verse) const;
  const std::vector<Range>& Ranges() const { return m_ranges; }

 private:
  std::vector<Range> m_ranges;
};

}  // namespace vbl
