/*
 * Reads, writes and searches verse ranges kept in a .cov file beside a module, one "first last"
 * pair per line. Read accepts a file whole or returns no ranges at all, and the ascending,
 * disjoint order it enforces is what CoveringNote's binary search relies on.
 */
#include "core/notes/noteranges.h"

#include <algorithm>
#include <charconv>

#include "core/base/files.h"

namespace vbl {
namespace {

// The file is a few dozen bytes a range: a larger one is not ours.
constexpr uint64_t kMaxBytesPerVerse = 32;

bool ReadNumber(std::string_view& text, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars skips no leading blanks and reports overflow as an error, so both fail here.
  if (error != std::errc() || end == text.data()) return false;
  text.remove_prefix(size_t(end - text.data()));
  return true;
}

}  // namespace

std::filesystem::path NoteRanges::FileOf(const std::filesystem::path& moduleFile) {
  std::filesystem::path file = moduleFile;
  return file.replace_extension(".cov");
}

NoteRanges NoteRanges::Read(const std::filesystem::path& moduleFile, int verseCount) {
  std::string bytes;
  try {
    // The max keeps a zero or negative count from giving a zero or huge unsigned limit.
    bytes = ReadWholeFile(FileOf(moduleFile), uint64_t(std::max(verseCount, 1)) * kMaxBytesPerVerse, "ranges");
  } catch (const std::exception&) {
    return {};
  }
  std::vector<Range> ranges;
  std::string_view text = bytes;
  // Starting at -1 makes the first check reject negative verses while allowing 0.
  int lastEnd = -1;
  while (!text.empty()) {
    Range range;
    if (!ReadNumber(text, range.first) || text.empty() || text.front() != ' ') return {};
    text.remove_prefix(1);
    if (!ReadNumber(text, range.second) || text.empty() || text.front() != '\n') return {};
    text.remove_prefix(1);
    // Each range must start after the previous end, span at least two verses and end below
    // verseCount: after "3 5", "5 8" fails and "6 8" passes.
    if (range.first <= lastEnd || range.first >= range.second || range.second >= verseCount) return {};
    lastEnd = range.second;
    ranges.push_back(range);
  }
  return NoteRanges(std::move(ranges));
}

std::string NoteRanges::Format(const std::vector<Range>& ranges) {
  std::string text;
  for (const auto& [first, last] : ranges) text += std::to_string(first) + " " + std::to_string(last) + "\n";
  return text;
}

int NoteRanges::CoveringNote(int verse) const {
  const auto after = std::upper_bound(m_ranges.begin(), m_ranges.end(), verse,
                                      [](int v, const Range& range) { return v < range.first; });
  if (after == m_ranges.begin()) return -1;
  const Range& range = *std::prev(after);
  // A range's first verse does not count as covered: with range 3 to 5, verses 4 and 5 give 3,
  // while 3 and 6 give -1.
  return verse > range.first && verse <= range.second ? range.first : -1;
}

}  // namespace vbl
