/*
 * Builds one three-byte record per verse of the map, in verse-number order. Each verse first gets
 * its own reference, then the source lines overwrite the records of the verses they list, and the
 * finished bytes are parsed once before they are returned.
 */
#include "core/build/syncbuilder.h"

#include <vector>

namespace vbl {

std::string BuildSyncReferences(const SourceLines& source, const VerseMap& map) {
  std::string bytes(size_t(map.VerseCount()) * kVerseRecordSize, '\0');
  for (int i = 0; i < map.VerseCount(); ++i) {
    const VerseRef r = map.VerseRefAt(i);
    bytes[3 * size_t(i)] = char(r.book);
    bytes[3 * size_t(i) + 1] = char(r.chapter);
    bytes[3 * size_t(i) + 2] = char(r.verse);
  }
  // Line number that listed each verse; 0 means not listed, which works because line numbers start
  // at 1.
  std::vector<int> listedOn(size_t(map.VerseCount()), 0);
  for (const SourceLine& line : source.Lines()) {
    const auto fields = source.Fields(line, 6);
    int numbers[6];
    static constexpr const char* kWhat[6] = {"book", "chapter", "verse", "common book", "common chapter",
                                             "common verse"};
    for (int f = 0; f < 6; ++f) numbers[f] = source.Number(line, fields[size_t(f)], kWhat[f], 1, 255);
    if (numbers[2] > map.VerseCountOf(numbers[0], numbers[1])) {
      throw source.Fail(line, "the map has no verse " + std::to_string(numbers[0]) + " " +
                                  std::to_string(numbers[1]) + ":" + std::to_string(numbers[2]));
    }
    const int verse = map.VerseNumberOf(numbers[0], numbers[1], numbers[2]);
    if (listedOn[size_t(verse)] != 0) {
      throw source.Fail(line, "the verse is already listed on line " + std::to_string(listedOn[size_t(verse)]));
    }
    listedOn[size_t(verse)] = line.number;
    // The line "19 3 2 19 3 1" stores 19, 3, 1 in the record of verse 19 3:2. Values of 1 to 255
    // fit a byte.
    for (int f = 0; f < 3; ++f) bytes[3 * size_t(verse) + size_t(f)] = char(numbers[3 + f]);
  }
  // The reader's own checks, so nothing written can fail to load.
  SyncReferences::FromBytes(bytes, map, source.FileName());
  return bytes;
}

}  // namespace vbl
