/*
 * Turns a table of notes into a commentary module and reads from the same table which verses each
 * note covers. BuildComment checks and encodes the notes and hands them, keyed by verse number, to
 * WriteComment, which lays out one offset per verse of the map. RangesOfHeadings works apart from
 * both: it goes through the source again, after BuildComment has accepted it, and uses
 * IsVersesHeading to find where a note's headings end.
 */
#include "core/build/commentbuilder.h"

#include <algorithm>
#include <map>

#include "core/base/files.h"

namespace vbl {

BuiltModule BuildComment(const SourceLines& source, const VerseMap& map, const ModuleNames& names,
                         TextEncoder& encoder) {
  ModuleHeader head = NewModuleHead(kCommentKind, names, encoder.Page());
  head.encoding = encoder.Encoding();
  struct Note {
    int lineNumber;
    std::string text;
  };
  std::map<int, Note> notes;
  for (const SourceLine& line : source.Lines()) {
    const auto fields = source.Fields(line, 4);
    // Book numbers are taken as the map's own; nothing renumbers them here.
    const int book = source.Number(line, fields[0], "book", 1, 255);
    const int chapter = source.Number(line, fields[1], "chapter", 1, 255);
    const int verse = source.Number(line, fields[2], "verse", 1, 255);
    const std::string given = std::to_string(book) + " " + std::to_string(chapter) + ":" +
                              std::to_string(verse);
    if (book > map.BookCount() || chapter > map.ChapterCount(book) ||
        verse > map.VerseCountOf(book, chapter)) {
      throw source.Fail(line, "verse " + given + " is not in the map");
    }
    std::string text;
    for (const std::string& part : source.EscapedLines(line, fields[3])) {
      text += encoder.Encode(source, line, part);
      text += "\r\n";
    }
    // Relies on at least one part having been added, for an empty note too. "a" and "b" give
    // "a\r\nb\r\n", cut to "a\r\nb".
    text.resize(text.size() - 2);  // no break after the last line
    const auto [it, added] = notes.emplace(map.VerseNumberOf(book, chapter, verse),
                                           Note{line.number, std::move(text)});
    if (!added) {
      throw source.Fail(line, "verse " + given + " is already given on line " +
                                  std::to_string(it->second.lineNumber));
    }
  }

  std::map<int, std::string> texts;
  for (auto& [number, note] : notes) texts.emplace_hint(texts.end(), number, std::move(note.text));
  BuiltModule built = WriteComment(texts, map.VerseCount(), std::move(head), source.FileName());
  built.replacedCount = encoder.ReplacedCount();
  return built;
}

bool IsVersesHeading(std::string_view line, int* last) {
  std::string_view rest;
  if (line.starts_with("Verses ")) {
    rest = line.substr(7);
  } else if (line.starts_with("Verse ")) {
    rest = line.substr(6);
  } else {
    return false;
  }
  int value = 0;
  bool digits = false, dash = false;
  for (char c : rest) {
    if (c >= '0' && c <= '9') {
      // Capped so that a long run of digits cannot overflow; 1000 is still past the 255 that a
      // verse number may reach in the source.
      value = std::min(value * 10 + (c - '0'), 1000);
      digits = true;
    } else if (c == '-' && digits && !dash) {
      dash = true;
      digits = false;
      value = 0;
    } else {
      return false;
    }
  }
  if (!digits) return false;
  if (last) *last = value;
  return true;
}

std::vector<std::pair<int, int>> RangesOfHeadings(const SourceLines& source, const VerseMap& map) {
  std::map<int, int> lastOf;  // note's verse number -> last verse (in its chapter) its headings give
  for (const SourceLine& line : source.Lines()) {
    const auto fields = source.Fields(line, 4);
    const int book = source.Number(line, fields[0], "book", 1, 255);
    const int chapter = source.Number(line, fields[1], "chapter", 1, 255);
    const int verse = source.Number(line, fields[2], "verse", 1, 255);
    int last = 0;
    for (const std::string& part : source.EscapedLines(line, fields[3])) {
      int heading = 0;
      if (IsVersesHeading(part, &heading)) last = heading;
    }
    // A heading that runs past the chapter is cut at its last verse, so a range stays within its
    // note's chapter.
    last = std::min(last, map.VerseCountOf(book, chapter));
    const int first = map.VerseNumberOf(book, chapter, verse);
    // A note without a heading has `last` 0 and gets no range. For verse 3 with number 102,
    // "Verses 3-8" gives 102 + 5 = 107.
    if (last > verse) lastOf[first] = first + (last - verse);
  }
  std::vector<std::pair<int, int>> ranges;
  // Used as a set, its values unread. Notes without a heading belong in it as well, since they too
  // end the range of the note before.
  std::map<int, int> noteVerses;
  for (const SourceLine& line : source.Lines()) {
    const auto fields = source.Fields(line, 4);
    noteVerses[map.VerseNumberOf(source.Number(line, fields[0], "book", 1, 255),
                                 source.Number(line, fields[1], "chapter", 1, 255),
                                 source.Number(line, fields[2], "verse", 1, 255))] = 0;
  }
  for (const auto& [first, last] : lastOf) {
    const auto next = noteVerses.upper_bound(first);
    // If a range runs from 102 to 107 and the next note is at 105, it ends at 104. With the next
    // note at 103 only 102 is left, and no range is reported.
    const int end = next == noteVerses.end() ? last : std::min(last, next->first - 1);
    if (end > first) ranges.emplace_back(first, end);
  }
  return ranges;
}

BuiltModule WriteComment(const std::map<int, std::string>& notes, int verseCount, ModuleHeader head,
                         const std::string& fileName) {
  std::string table, texts;
  auto next = notes.begin();
  // Both walks go upward, so one iterator is enough; it moves on only when its verse comes up, so
  // the keys must lie from 0 to verseCount - 1. For three verses with "Hi" at 1 the offsets are 0,
  // 1 and 4.
  for (int v = 0; v < verseCount; ++v) {
    AppendLE32(table, CheckedOffset(texts.size(), fileName));
    if (next != notes.end() && next->first == v) {
      texts += next->second;
      ++next;
    }
    texts.push_back('\0');
  }
  // Checking the whole size first also covers the smaller offsets cast to 32 bits below.
  const int32_t end = CheckedOffset(kModuleHeaderSize + table.size() + texts.size(), fileName);
  head.sectionStarts = {int32_t(kModuleHeaderSize), int32_t(kModuleHeaderSize + table.size()), end,
                        end, end};
  BuiltModule built;
  built.bytes = SerializeModuleHeader(head);
  built.bytes.reserve(size_t(end));
  built.bytes += table;
  built.bytes += texts;
  built.verseCount = int(notes.size());
  return built;
}

}  // namespace vbl
