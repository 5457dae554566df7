/*
 * Writes the study data of a version's verses into one block of bytes and reads it back in place.
 * Serialising builds the records, the shared word tags and the number index in a single pass over
 * the verses, then joins them in the order Open expects. Open checks the section tables and keeps
 * views into the caller's bytes, which must therefore outlive the layer. Items inside a record are
 * checked only when Read or VisitWords walks it, so a layer can open well and still report a
 * malformed verse. Lookups by number use the index alone and touch no record.
 */
#include "core/study/studylayer.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

#include "core/base/files.h"
#include "core/study/strongsnumber.h"

namespace vbl {
namespace {

// A field's length is stored in 16 bits, so this is the longest text it can describe.
constexpr size_t kMaxField = 0xffff;
constexpr uint16_t kHebrewBit = 0x8000;
// A 't' item names its tag in three bytes, which allows 2^24 different indices. The same limit
// bounds the counts read from a file before tables are sized from them.
constexpr size_t kMaxTags = size_t(1) << 24;

// The compact item's number of `word`: one plain number ("G26", "H0430")
// and no morphology or lemma, else 0.
uint16_t CompactNumber(const StudyWord& word) {
  if (!word.morph.empty() || !word.lemma.empty() || word.end - word.start > 0xff) return 0;
  const std::string_view s = word.strongs;
  // At most five digits follow the letter, so the sum below cannot overflow.
  if (s.size() < 2 || s.size() > 6 || (s[0] != 'G' && s[0] != 'H')) return 0;
  unsigned number = 0;
  for (const char c : s.substr(1)) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + unsigned(c - '0');
  }
  // Zero is refused because 0 is the answer for "not compact", and bit 15 must stay free for the
  // language. "H0430" gives 430 + 0x8000 = 0x81AE; its padding is lost, so it reads back as
  // "H430".
  if (number == 0 || number >= kHebrewBit) return 0;
  return uint16_t(number | (s[0] == 'H' ? kHebrewBit : 0));
}

// "G26" of a compact item's number, written into `buffer` (8 bytes).
std::string_view CompactNumberText(uint16_t n, char* buffer) {
  // The longest text is "G32767", six characters and the closing 0 byte, which fits the 8 bytes.
  const int length = std::snprintf(buffer, 8, "%c%u", (n & kHebrewBit) ? 'H' : 'G', unsigned(n & ~kHebrewBit));
  return std::string_view(buffer, size_t(length));
}

// Text past 65535 bytes is cut, so the stored length and the bytes after it agree.
void AppendField(std::string& out, std::string_view text) {
  const std::string_view kept = text.substr(0, kMaxField);
  AppendLE16(out, uint16_t(kept.size()));
  out += kept;
}

// Reads the items of one record, every field bounded by the record.
class RecordReader {
 public:
  // The reader consumes its view from the front. After a failed read part of an item may already
  // be consumed (Field takes its length first), so callers give up the record instead of trying
  // again.
  explicit RecordReader(std::string_view record) : m_rest(record) {}
  bool AtEnd() const { return m_rest.empty(); }
  bool Byte(char& c) {
    if (m_rest.empty()) return false;
    c = m_rest[0];
    m_rest.remove_prefix(1);
    return true;
  }
  bool Length(uint8_t& value) {
    char c = 0;
    if (!Byte(c)) return false;
    value = uint8_t(c);
    return true;
  }
  bool Position(uint16_t& value) {
    if (m_rest.size() < 2) return false;
    value = ReadLE16(m_rest, 0);
    m_rest.remove_prefix(2);
    return true;
  }
  bool Field(std::string_view& text) {
    uint16_t length = 0;
    if (!Position(length) || m_rest.size() < length) return false;
    text = m_rest.substr(0, length);
    m_rest.remove_prefix(length);
    return true;
  }

 private:
  std::string_view m_rest;
};

bool IsWordKind(char kind) { return kind == 'w' || kind == 'W' || kind == 'g' || kind == 't'; }

// Reads the fields of a word item of `kind` (IsWordKind): views into the
// record, the tag table, or `buffer` (8 bytes) for a 'g' item's number.
bool ReadWord(char kind, RecordReader& reader, std::string_view tagOffsets, std::string_view tags,
              StudyWordView& word, char* buffer) {
  word = StudyWordView();
  if (kind == 'w' || kind == 'W') {
    // The && chain reads the fields in their stored order and stops at the first failure, so its
    // order must match what SerializeStudyLayer writes. A 'w' item has no lemma field and leaves
    // it empty.
    return reader.Position(word.start) && reader.Position(word.end) && reader.Field(word.strongs) &&
           reader.Field(word.morph) && (kind == 'w' || reader.Field(word.lemma)) && word.start <= word.end;
  }
  uint8_t length = 0;
  if (!reader.Position(word.start) || !reader.Length(length)) return false;
  // The end is capped at the largest position: start 65500 and length 100 give 65535, where plain
  // 16-bit arithmetic would wrap to 64.
  word.end = uint16_t(std::min<unsigned>(word.start + length, 0xffff));
  if (kind == 'g') {
    uint16_t number = 0;
    // A number of 0 is malformed with or without the Hebrew bit, since CompactNumber does not
    // produce one.
    if (!reader.Position(number) || (number & ~kHebrewBit) == 0) return false;
    word.strongs = CompactNumberText(number, buffer);
    return true;
  }
  uint32_t index = 0;
  // The index is three bytes, lowest first: 01 02 00 reads as 513.
  for (int shift = 0; shift < 24; shift += 8) {
    uint8_t byte = 0;
    if (!reader.Length(byte)) return false;
    index |= uint32_t(byte) << shift;
  }
  // T tags have T + 1 offsets, hence the minus one. The test for an empty table must come first,
  // because 0 - 1 would wrap to a huge limit and let every index through.
  if (tagOffsets.empty() || index >= tagOffsets.size() / 4 - 1) return false;
  const uint32_t begin = uint32_t(ReadLE32(tagOffsets, 4 * size_t(index)));
  const uint32_t end = uint32_t(ReadLE32(tagOffsets, 4 * size_t(index) + 4));
  RecordReader tag(tags.substr(begin, end - begin));
  // The three fields must fill the tag exactly; bytes left over make the word malformed.
  return tag.Field(word.strongs) && tag.Field(word.morph) && tag.Field(word.lemma) && tag.AtEnd();
}

// Reads the items of `record` in order: each word goes to `onWord`, the other
// items into `study` (when given; checked and passed over when not). False
// for a malformed item.
template <class OnWord>
bool WalkRecord(std::string_view record, std::string_view tagOffsets, std::string_view tags, VerseStudy* study,
                const OnWord& onWord) {
  // Words are handed on as they are read, so `onWord` may have seen several before a later item
  // proves malformed and the walk returns false.
  RecordReader reader(record);
  char kind = 0;
  // One buffer serves the whole record: the number text of a 'g' item is overwritten by the next
  // one, so `onWord` must copy what it wants to keep.
  char buffer[8];
  while (reader.Byte(kind)) {
    // An unknown kind matches no branch and leaves this false. It cannot be skipped, because its
    // length is not known.
    bool ok = false;
    if (IsWordKind(kind)) {
      StudyWordView word;
      ok = ReadWord(kind, reader, tagOffsets, tags, word, buffer);
      if (ok) onWord(word);
    } else if (kind == 'h') {
      std::string_view heading;
      ok = reader.Field(heading);
      if (ok && study) study->headings.emplace_back(heading);
    } else if (kind == 'n' || kind == 'x') {
      StudyNote note;
      std::string_view text;
      ok = reader.Position(note.at) && reader.Field(text);
      note.text = text;
      if (ok && study) (kind == 'n' ? study->footnotes : study->crossReferences).push_back(std::move(note));
    } else if (kind == 'j') {
      StudySpan span;
      ok = reader.Position(span.start) && reader.Position(span.end) && span.start <= span.end;
      if (ok && study) study->wordsOfChrist.push_back(span);
    }
    if (!ok) return false;
  }
  return true;
}

}  // namespace

// The verse loop runs k upwards beside the sorted map, which keeps the record offsets and each
// number's verse list ascending without sorting.
std::string SerializeStudyLayer(const std::map<int, VerseStudy>& studies, int verseCount) {
  std::string records;
  std::string offsets;
  // Words with morphology or a lemma (the originals) repeat a few tens of
  // thousands of tags over hundreds of thousands of words: each tag once.
  std::map<std::tuple<std::string, std::string, std::string>, uint32_t> tagIndex;
  std::string tagOffsets, tags;
  std::map<uint32_t, std::vector<uint16_t>> versesOfNumber;
  auto next = studies.begin();
  for (int k = 0; k < verseCount; ++k) {
    // Every verse gets an offset, even one without a study; its offset then equals the next one
    // and its record is empty.
    AppendLE32(offsets, int32_t(records.size()));
    while (next != studies.end() && next->first < k) ++next;
    if (next == studies.end() || next->first != k) continue;
    const VerseStudy& study = next->second;
    for (const StudyWord& word : study.words) {
      // All words are indexed here, before their item form is chosen, and a word with several
      // blank-separated numbers is listed under each. Pieces that are no Strong's number are left
      // out of the index.
      for (size_t start = 0; start < word.strongs.size();) {
        size_t end = word.strongs.find(' ', start);
        if (end == std::string::npos) end = word.strongs.size();
        if (const std::optional<uint32_t> key = StrongsNumberKey(std::string_view(word.strongs).substr(start, end - start))) {
          std::vector<uint16_t>& verses = versesOfNumber[*key];
          // Verses arrive in ascending order, so comparing with the last entry is enough to list a
          // verse once when several of its words carry the number.
          if (verses.empty() || verses.back() != uint16_t(k)) verses.push_back(uint16_t(k));
        }
        start = end + 1;
      }
    }
    for (const std::string& heading : study.headings) {
      records.push_back('h');
      AppendField(records, heading);
    }
    for (const StudyWord& word : study.words) {
      // The smallest form is tried first. "G26" over bytes 4 to 8 becomes 'g', 04 00, 04, 1A 00:
      // six bytes.
      if (const uint16_t number = CompactNumber(word)) {
        records.push_back('g');
        AppendLE16(records, word.start);
        records.push_back(char(uint8_t(word.end - word.start)));
        AppendLE16(records, number);
        continue;
      }
      // A word longer than 255 bytes does not fit the one-byte length, and a full tag table has no
      // index to give; both fall through to the 'w' or 'W' form, which carries its fields itself.
      if (word.end - word.start <= 0xff && tagIndex.size() < kMaxTags) {
        // The table's size before insertion is the new tag's index. A known tag keeps its old
        // index, and new ones are appended to `tags` in index order, so the offsets line up.
        const auto [it, added] = tagIndex.emplace(std::tuple(word.strongs, word.morph, word.lemma), uint32_t(tagIndex.size()));
        if (added) {
          AppendLE32(tagOffsets, int32_t(tags.size()));
          AppendField(tags, word.strongs);
          AppendField(tags, word.morph);
          AppendField(tags, word.lemma);
        }
        records.push_back('t');
        AppendLE16(records, word.start);
        records.push_back(char(uint8_t(word.end - word.start)));
        for (int shift = 0; shift < 24; shift += 8) records.push_back(char(uint8_t(it->second >> shift)));
        continue;
      }
      records.push_back(word.lemma.empty() ? 'w' : 'W');
      AppendLE16(records, word.start);
      AppendLE16(records, word.end);
      AppendField(records, word.strongs);
      AppendField(records, word.morph);
      if (!word.lemma.empty()) AppendField(records, word.lemma);
    }
    for (const auto& [kind, notes] : {std::pair{'n', &study.footnotes}, std::pair{'x', &study.crossReferences}}) {
      for (const StudyNote& note : *notes) {
        records.push_back(kind);
        AppendLE16(records, note.at);
        AppendField(records, note.text);
      }
    }
    for (const StudySpan& span : study.wordsOfChrist) {
      records.push_back('j');
      AppendLE16(records, span.start);
      AppendLE16(records, span.end);
    }
  }
  // The closing offset gives the last record its end and tells Open where the optional sections
  // begin.
  AppendLE32(offsets, int32_t(records.size()));
  std::string layer(kStudyLayerMagic);
  AppendLE32(layer, verseCount);
  layer += offsets + records;
  // An empty section is left out entirely, since its reader refuses a count of 0. The tags must
  // come before the number index, because Open looks for them in that order.
  if (!tagIndex.empty()) {
    AppendLE32(tagOffsets, int32_t(tags.size()));
    layer += kWordTagsMagic;
    AppendLE32(layer, int32_t(tagIndex.size()));
    layer += tagOffsets + tags;
  }
  if (!versesOfNumber.empty()) {
    std::string keys, starts, postings;
    uint32_t count = 0;
    // The map yields its keys ascending, which OpenNumberIndex demands and the binary search in
    // VersesWithNumber depends on.
    for (const auto& [key, verses] : versesOfNumber) {
      AppendLE32(keys, int32_t(key));
      AppendLE32(starts, int32_t(count));
      for (const uint16_t verse : verses) AppendLE16(postings, verse);
      count += uint32_t(verses.size());
    }
    AppendLE32(starts, int32_t(count));
    layer += kNumberIndexMagic;
    AppendLE32(layer, int32_t(versesOfNumber.size()));
    layer += keys + starts + postings;
  }
  return layer;
}

std::string StudyLayer::OpenWordTags(std::string_view& rest) {
  const size_t tagsHead = kWordTagsMagic.size() + 4;
  // A section too short for its count reads as 0 tags and is refused below.
  const uint32_t tagCount = rest.size() >= tagsHead ? uint32_t(ReadLE32(rest, kWordTagsMagic.size())) : 0;
  const size_t tagTable = 4 * (size_t(tagCount) + 1);
  // The size test comes first, so the subtraction at the end cannot wrap below zero.
  if (rest.size() < tagsHead || tagCount == 0 || tagCount > kMaxTags || rest.size() - tagsHead < tagTable) {
    return "the study layer's word tag table is cut short";
  }
  const std::string_view offsets = rest.substr(tagsHead, tagTable);
  const std::string_view tags = rest.substr(tagsHead + tagTable);
  uint32_t before = 0;
  for (size_t t = 0; t <= tagCount; ++t) {
    const uint32_t at = uint32_t(ReadLE32(offsets, 4 * t));
    // Ascending offsets within the bytes at hand let ReadWord cut out a tag without checking its
    // bounds again.
    if (at < before || at > tags.size()) {
      return "the study layer's word tag offset " + std::to_string(t) + " is out of order or past its end";
    }
    before = at;
  }
  m_tagOffsets = offsets;
  // The last offset is the tags' full length; what follows it is handed back in `rest` for the
  // number index.
  m_tags = tags.substr(0, before);
  rest = tags.substr(before);
  return {};
}

std::string StudyLayer::OpenNumberIndex(std::string_view& rest, uint32_t verseCount) {
  const size_t indexHead = kNumberIndexMagic.size() + 4;
  const uint32_t keyCount = rest.size() >= indexHead ? uint32_t(ReadLE32(rest, kNumberIndexMagic.size())) : 0;
  // K keys and K + 1 starts of four bytes each: two keys take 8 + 12 = 20 bytes.
  const size_t tables = 4 * size_t(keyCount) + 4 * (size_t(keyCount) + 1);
  if (rest.size() < indexHead || keyCount == 0 || keyCount > kMaxTags || rest.size() - indexHead < tables) {
    return "the study layer's number index is cut short";
  }
  const std::string_view keys = rest.substr(indexHead, 4 * size_t(keyCount));
  const std::string_view starts = rest.substr(indexHead + keys.size(), 4 * (size_t(keyCount) + 1));
  const std::string_view postings = rest.substr(indexHead + tables);
  uint32_t before = 0;
  for (size_t i = 0; i <= keyCount; ++i) {
    const uint32_t at = uint32_t(ReadLE32(starts, 4 * i));
    // Starts count postings, not bytes, hence the doubling. Keys must rise strictly, so a
    // duplicate is refused; the bounds on i are there because there is one start more than there
    // are keys.
    if (at < before || size_t(at) * 2 > postings.size() ||
        (i > 0 && i < keyCount && uint32_t(ReadLE32(keys, 4 * i)) <= uint32_t(ReadLE32(keys, 4 * (i - 1))))) {
      return "the study layer's number index entry " + std::to_string(i) + " is out of order or past its end";
    }
    before = at;
  }
  // The index is the last section, so its postings must use up all the remaining bytes.
  if (size_t(before) * 2 != postings.size()) return "the study layer's number index postings do not end at the end of the file";
  // This check lets callers of VersesWithNumber use the results as verse indices of this version.
  for (size_t p = 0; p < before; ++p) {
    if (ReadLE16(postings, 2 * p) >= verseCount) return "the study layer's number index names a verse past the version";
  }
  m_indexKeys = keys;
  m_indexStarts = starts;
  m_postings = postings;
  rest = {};
  return {};
}

std::vector<int> StudyLayer::VersesWithNumber(uint32_t key) const {
  std::vector<int> verses;
  // Finds the first key not below `key`. A number that is not in the index gives an empty list.
  size_t low = 0, high = m_indexKeys.size() / 4;
  while (low < high) {
    const size_t middle = (low + high) / 2;
    if (uint32_t(ReadLE32(m_indexKeys, 4 * middle)) < key) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  if (low == m_indexKeys.size() / 4 || uint32_t(ReadLE32(m_indexKeys, 4 * low)) != key) return verses;
  const uint32_t begin = uint32_t(ReadLE32(m_indexStarts, 4 * low));
  // The extra start after the last key gives that key its end too, so it needs no special case.
  const uint32_t end = uint32_t(ReadLE32(m_indexStarts, 4 * low + 4));
  verses.reserve(end - begin);
  for (uint32_t p = begin; p < end; ++p) verses.push_back(ReadLE16(m_postings, 2 * size_t(p)));
  return verses;
}

std::string StudyLayer::Open(std::string_view layerBytes, int verseCount) {
  *this = StudyLayer();
  const size_t head = kStudyLayerMagic.size() + 4;
  if (layerBytes.size() < head || layerBytes.substr(0, kStudyLayerMagic.size()) != kStudyLayerMagic) {
    return "the study layer does not begin with its mark";
  }
  // Read as unsigned into 64 bits, a count above the int range stays large and fails the
  // comparison instead of turning negative.
  const int64_t count = uint32_t(ReadLE32(layerBytes, kStudyLayerMagic.size()));
  if (count != verseCount) {
    return "the study layer has " + std::to_string(count) + " verses for a version of " +
           std::to_string(verseCount);
  }
  const size_t tableBytes = 4 * (size_t(count) + 1);
  if (layerBytes.size() - head < tableBytes) return "the study layer's record table is cut short";
  const std::string_view offsets = layerBytes.substr(head, tableBytes);
  const std::string_view records = layerBytes.substr(head + tableBytes);
  uint32_t previous = 0;
  // The loop includes the closing offset, so afterwards `previous` is the length of all the
  // records. Record relies on these checks when it cuts without testing.
  for (size_t k = 0; k <= size_t(count); ++k) {
    const uint32_t at = uint32_t(ReadLE32(offsets, 4 * k));
    if (at < previous || at > records.size()) {
      return "the study layer's record offset " + std::to_string(k) + " is out of order or past its end";
    }
    previous = at;
  }
  std::string_view rest = records.substr(previous);
  if (!rest.empty() && rest.substr(0, kWordTagsMagic.size()) == kWordTagsMagic) {
    // The section readers store their views as they succeed, so each later failure resets the
    // whole layer; a refused layer keeps nothing.
    const std::string why = OpenWordTags(rest);
    if (!why.empty()) {
      *this = StudyLayer();
      return why;
    }
  }
  if (!rest.empty() && rest.substr(0, kNumberIndexMagic.size()) == kNumberIndexMagic) {
    const std::string why = OpenNumberIndex(rest, uint32_t(count));
    if (!why.empty()) {
      *this = StudyLayer();
      return why;
    }
  }
  // Bytes that belong to no known section, or to sections in another order, refuse the layer.
  if (!rest.empty()) {
    *this = StudyLayer();
    return "the study layer's records do not end at the end of the file";
  }
  m_offsets = offsets;
  m_records = records.substr(0, previous);
  m_verseCount = verseCount;
  return {};
}

bool StudyLayer::Read(int k, VerseStudy& study, std::string& why) const {
  study = VerseStudy();
  if (k < 0 || k >= m_verseCount) return true;
  // The views are copied into strings at once, because a 'g' number lives in the walk's buffer,
  // which the next such word overwrites.
  const bool sound = WalkRecord(Record(k), m_tagOffsets, m_tags, &study, [&](const StudyWordView& word) {
    study.words.push_back(
        {word.start, word.end, std::string(word.strongs), std::string(word.morph), std::string(word.lemma)});
  });
  if (sound) return true;
  why = "the study record of verse index " + std::to_string(k) + " is malformed";
  // Items read before the malformed one are dropped, so the caller gets an empty study with the
  // failure, not half a verse.
  study = VerseStudy();
  return false;
}

bool StudyLayer::VisitWords(int k, const std::function<void(const StudyWordView&)>& visit,
                            std::string& why) const {
  if (k < 0 || k >= m_verseCount) return true;
  // With no study given, the other items are still parsed, so a malformed note or heading fails
  // here too. `visit` may already have been called for the words before it.
  if (WalkRecord(Record(k), m_tagOffsets, m_tags, nullptr, visit)) return true;
  why = "the study record of verse index " + std::to_string(k) + " is malformed";
  return false;
}

std::string_view StudyLayer::Record(int k) const {
  const uint32_t begin = uint32_t(ReadLE32(m_offsets, 4 * size_t(k)));
  const uint32_t end = uint32_t(ReadLE32(m_offsets, 4 * size_t(k) + 4));
  // Equal offsets give an empty record, which a walk accepts as a verse without study data.
  return m_records.substr(begin, end - begin);
}

}  // namespace vbl
