// StudyLayer reads the study layer a Bible version module may carry after
// its last verse text, in place in the module's mapping. The header's int32
// at offset 112 gives the layer's absolute start (0: none); readers that do
// not know the layer never look there, and the last verse text ends at its
// 0 byte before it.
//
// Layer (integers little-endian, at any alignment):
//   8 bytes "VBLSTUDY"
//   uint32 V, the version's verse count
//   V + 1 uint32 record offsets, ascending, relative to the first record;
//     the last is the records' length and ends at the end of the file
//   records: verse index k's record runs from offset k to offset k + 1, a
//     sequence of items, each a kind byte and its fields (s = uint16 length
//     and that many bytes, p = uint16 byte offset into the verse text):
//   optionally the word tags, to the end of the file:
//     8 bytes "VBLWTAGS", uint32 T, T + 1 uint32 offsets relative to the
//     first tag (the last is their length), T tags each s s s (Strong's
//     numbers, morphology, lemma): what 't' items name by index
//   optionally the number index, to the end of the file:
//     8 bytes "VBLSINDX", uint32 K, K uint32 keys ascending (StrongsNumberKey),
//     K + 1 uint32 starts into the postings (the last is their count), the
//     postings: uint16 verse indices, ascending per key: the verses whose
//     words carry the number
//       'h' s             heading above the verse
//       'w' p p s s       tagged word [start, end), Strong's numbers, morphology
//       'W' p p s s s     the same with its lemma
//       't' p b i         a word [p, p + b) whose numbers, morphology and
//                         lemma are word tag i (uint24): a word of the
//                         originals, in 7 bytes
//       'g' p b n         a word [p, p + b) (b a byte) with one Strong's number
//                         and nothing else: n a uint16, the number, plus
//                         0x8000 for a Hebrew one (most words of a tagged
//                         translation, in 6 bytes instead of 14)
//       'n' p s           footnote after byte p, its text
//       'x' p s           cross-reference after byte p, its targets
//       'j' p p           words of Christ [start, end)
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/study/versestudy.h"

namespace vbl {

constexpr size_t kStudyLayerOffsetInHeader = 112;
constexpr std::string_view kStudyLayerMagic = "VBLSTUDY";
constexpr std::string_view kWordTagsMagic = "VBLWTAGS";
constexpr std::string_view kNumberIndexMagic = "VBLSINDX";

// The layer for a version of `verseCount` verses from `studies` (by verse
// index; indices past the count are ignored).
std::string SerializeStudyLayer(const std::map<int, VerseStudy>& studies, int verseCount);

// A tagged word as the layer holds it: views into the mapping (the Strong's
// number of a 'g' item into a buffer of the visit), valid during the visit.
struct StudyWordView {
  uint16_t start = 0, end = 0;
  std::string_view strongs, morph, lemma;
};

class StudyLayer final {
 public:
  StudyLayer() = default;
  // The layer held by `layerBytes` (from its start to the end of the file)
  // for a version of `verseCount` verses. Returns an empty string when it
  // is sound enough to read records, else why not.
  std::string Open(std::string_view layerBytes, int verseCount);
  bool IsOpen() const { return !m_records.empty() || m_verseCount > 0; }
  // The record of verse index k. Returns false (with `why`) for a record
  // that is malformed; k outside the version gives an empty study.
  bool Read(int k, VerseStudy& study, std::string& why) const;
  // Calls `visit` for each tagged word of verse index k in order, without
  // copying: what a search over many verses needs. Returns false (with
  // `why`) for a malformed record, as Read does.
  bool VisitWords(int k, const std::function<void(const StudyWordView&)>& visit, std::string& why) const;
  // Whether the layer has its number index (layers of older builds lack it).
  bool HasNumberIndex() const { return !m_indexKeys.empty(); }
  // The verse indices, ascending, whose words carry a Strong's number of
  // key `key` (StrongsNumberKey), read from the index. REQUIRES: HasNumberIndex().
  std::vector<int> VersesWithNumber(uint32_t key) const;

 private:
  // Verse index k's record. REQUIRES: 0 <= k < the verse count.
  std::string_view Record(int k) const;
  // Each checks its section at the start of `rest`, keeps its views and
  // moves `rest` past it; returns why not.
  std::string OpenWordTags(std::string_view& rest);
  std::string OpenNumberIndex(std::string_view& rest, uint32_t verseCount);

  std::string_view m_offsets;  // V + 1 uint32
  std::string_view m_records;
  std::string_view m_tagOffsets;  // T + 1 uint32, or empty
  std::string_view m_tags;
  std::string_view m_indexKeys;    // K uint32
  std::string_view m_indexStarts;  // K + 1 uint32
  std::string_view m_postings;     // uint16 verse indices
  int m_verseCount = 0;
};

}  // namespace vbl
