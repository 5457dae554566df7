/*
 * Turns a verse table into a module image in two stages. BuildBible collects the verses through
 * ReadVerses, which checks them against the map and encodes them, then brings the study positions
 * into line with the encoded texts. WriteBible takes the finished texts, builds the word index and
 * the five sections, and fixes the header last, since it holds the sections' offsets. Verse
 * numbers of the map key the data up to WriteBible; inside the module a verse is known by its
 * index from the first verse.
 */
#include "core/build/biblebuilder.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/base/files.h"
#include "core/modules/bibleversion.h"
#include "core/search/normalisetext.h"
#include "core/search/unicodenormalise.h"
#include "core/study/studypositions.h"
#include "core/study/studylayer.h"

namespace vbl {
namespace {

// Outlives the reading loop for two later uses: the line number lets errors found while writing
// name the source line, and `utf8`, a view that owns nothing, is what study positions are measured
// in.
struct SourceVerse {
  int lineNumber;
  std::string text;       // code-page bytes
  std::string_view utf8;  // as the source gives it
};

std::string Reference(const VerseRef& ref) {
  return std::to_string(ref.book) + " " + std::to_string(ref.chapter) + ":" +
         std::to_string(ref.verse);
}

// One flag is enough because nesting is refused: "[a [b]]" fails at its second "[". Scanning bytes
// works for UTF-8, where no byte of a longer sequence equals a bracket.
void CheckBrackets(const SourceLines& source, const SourceLine& line, std::string_view text) {
  bool open = false;
  for (char c : text) {
    if (c == '[') {
      if (open) throw source.Fail(line, "a \"[\" opens inside another \"[\"");
      open = true;
    } else if (c == ']') {
      if (!open) throw source.Fail(line, "a \"]\" has no \"[\" before it");
      open = false;
    }
  }
  if (open) throw source.Fail(line, "a \"[\" has no \"]\" after it");
}

// Verse texts by verse number, checked against the map.
std::map<int, SourceVerse> ReadVerses(const SourceLines& source, const VerseMap& map,
                                      const BookOrder& order, TextEncoder& encoder) {
  // Keyed by the map's verse number, so the lines may come in any order and the gap check below
  // still walks the verses in sequence.
  std::map<int, SourceVerse> verses;
  for (const SourceLine& line : source.Lines()) {
    const auto fields = source.Fields(line, 4);
    const int sourceBook = source.Number(line, fields[0], "book", 1, 255);
    const int chapter = source.Number(line, fields[1], "chapter", 1, 255);
    const int verse = source.Number(line, fields[2], "verse", 1, 255);
    const std::optional<int> book = order.NewNumber(sourceBook);
    // Errors about a line quote the source's own book number, which the user can find there; only
    // the gap message has to use the map's numbering.
    const std::string given = std::to_string(sourceBook) + " " + std::to_string(chapter) + ":" +
                              std::to_string(verse);
    if (!book) throw source.Fail(line, "book " + std::to_string(sourceBook) + " is not in the books table");
    // The order matters: chapters are asked for only of a book the map has, and verses only of a
    // chapter it has.
    if (*book > map.BookCount() || chapter > map.ChapterCount(*book) ||
        verse > map.VerseCountOf(*book, chapter)) {
      throw source.Fail(line, "verse " + given + " is not in the map");
    }
    const int number = map.VerseNumberOf(*book, chapter, verse);
    CheckBrackets(source, line, fields[3]);
    std::string text = encoder.Encode(source, line, fields[3]);
    // A second emplace for the same number leaves the first entry in place, so `it` still gives
    // the line of the earlier verse.
    const auto [it, added] = verses.emplace(number, SourceVerse{line.number, std::move(text), fields[3]});
    if (!added) {
      throw source.Fail(line, "verse " + given + " is already given on line " +
                                  std::to_string(it->second.lineNumber));
    }
  }
  if (verses.empty()) throw VblError::Corruption(source.FileName(), "no verses given");
  // Counting starts at the first verse given, so a source may begin anywhere in the map. With
  // numbers 10, 11 and 13, the error stands on the line of 13 and names verse 12.
  int expected = verses.begin()->first;
  for (const auto& [number, verse] : verses) {
    if (number != expected) {
      throw source.Fail(verse.lineNumber, "gap before this verse: " +
                                              Reference(map.VerseRefAt(expected)) +
                                              " (map numbering) is missing");
    }
    ++expected;
  }
  return verses;
}

// Every position of `study` inside a text of `size` bytes.
bool StudyFitsText(const VerseStudy& study, size_t size) {
  // A position equal to `size` is accepted, as it marks the end of the text: for 5 bytes, 5 passes
  // and 6 does not.
  for (const StudyWord& w : study.words) {
    if (w.end > size) return false;
  }
  for (const auto* notes : {&study.footnotes, &study.crossReferences}) {
    for (const StudyNote& n : *notes) {
      if (n.at > size) return false;
    }
  }
  for (const StudySpan& s : study.wordsOfChrist) {
    if (s.end > size) return false;
  }
  return true;
}

}  // namespace

BuiltModule BuildBible(const SourceLines& source, const VerseMap& map, const BibleOptions& options,
                       TextEncoder& encoder) {
  ModuleHeader head = NewModuleHead(kBibleKind, options.names, encoder.Page());
  head.encoding = encoder.Encoding();
  std::map<int, SourceVerse> verses = ReadVerses(source, map, options.order, encoder);
  VerseStudies studies;
  for (const auto& [number, study] : options.studies) {
    const auto verse = verses.find(number);
    if (verse == verses.end()) {
      throw VblError::Corruption(source.FileName(), "the study table has verse " +
                                                             Reference(map.VerseRefAt(number)) +
                                                             " (map numbering), which the source lacks");
    }
    // Measured against the source's UTF-8, not the encoded text, because the study table counts
    // its positions there.
    if (!StudyFitsText(study, verse->second.utf8.size())) {
      throw source.Fail(verse->second.lineNumber, "the study table points past this verse's text");
    }
    // Positions have to follow the encoding: the place after a leading "é" is 2 in UTF-8 but 1 in
    // an 8-bit page. The studies come in ascending order, so the hint at the end is right.
    studies.emplace_hint(studies.end(), number,
                         encoder.Encoding() == TextEncoding::kUtf8
                             ? study
                             : StudyPositionsInCodePage(study, verse->second.utf8, encoder.Page()));
  }
  VerseTexts texts;
  // Only the text is moved out; `verses` keeps its line numbers for the failure callback passed to
  // WriteBible.
  for (auto& [number, verse] : verses) texts.emplace_hint(texts.end(), number, std::move(verse.text));
  BuiltModule built = WriteBible(
      texts, std::move(head), options.mapNumber, encoder.Page(), source.FileName(),
      [&](int verseNumber, const std::string& reason) {
        return source.Fail(verses.at(verseNumber).lineNumber, reason);
      }, studies);
  built.replacedCount = encoder.ReplacedCount();
  return built;
}

BuiltModule WriteBible(const VerseTexts& verses, ModuleHeader head, int mapNumber,
                       const CodePage& page, const std::string& fileName, const VerseFailure& fail,
                       const VerseStudies& studies) {
  // Word index: postings per word, verse indices ascending and once each
  // because the verses are walked in order.
  const bool utf8 = head.encoding == TextEncoding::kUtf8;
  std::unordered_map<std::string, std::vector<uint16_t>> postingsOf;
  std::string verseOffsets, texts;
  uint16_t index = 0;
  for (const auto& [number, verse] : verses) {
    // Taken before the text is added, so offsets count from the start of the texts section: "ab"
    // and an empty verse get 0 and 3, each text ending in a 0 byte.
    AppendLE32(verseOffsets, CheckedOffset(texts.size(), fileName));
    texts += verse;
    texts.push_back('\0');
    // The words as the search sees them by default (marks ignored, for UTF-8).
    const std::string words = utf8 ? NormaliseUnicodeText(verse, true, false)
                                   : page.LowerString(NormaliseText(verse, true, page));
    for (size_t start = 0; start < words.size();) {
      size_t end = words.find(' ', start);
      if (end == std::string::npos) end = words.size();
      // Blanks in a row or at either end give an empty piece, which is not a word.
      if (end > start) {
        std::string word = words.substr(start, end - start);
        // The limit counts bytes of the normalised word, so a UTF-8 word with accented letters
        // reaches it with fewer characters.
        if (word.size() > kMaxWordLength) {
          throw fail(number, "the word \"" + (utf8 ? word : page.ToUtf8(word)) + "\" is " +
                                 std::to_string(word.size()) + " bytes long; a word has at most " +
                                 std::to_string(kMaxWordLength));
        }
        std::vector<uint16_t>& list = postingsOf[std::move(word)];
        // A word repeated within a verse finds that verse's index already at the back of its list
        // and is not posted again.
        if (list.empty() || list.back() != index) list.push_back(index);
      }
      start = end + 1;
    }
    ++index;
  }

  std::vector<const std::string*> order;
  order.reserve(postingsOf.size());
  // Pointers to the keys avoid copying the words; they stay valid as long as no entry is removed
  // from the map.
  for (const auto& entry : postingsOf) order.push_back(&entry.first);
  // UTF-8 words in character order; 8-bit ones as the code page sorts names.
  std::sort(order.begin(), order.end(), [&page, utf8](const std::string* a, const std::string* b) {
    if (utf8) return *a < *b;
    const int c = page.CompareNames(*a, *b);
    // Different words can compare equal in the page's order. The byte comparison settles them, or
    // their order would depend on the hash map's.
    return c != 0 ? c < 0 : *a < *b;
  });

  BuiltModule built;
  std::string wordList, postings, postingOffsets;
  for (const std::string* word : order) {
    wordList += *word;
    wordList.push_back('\0');
    // Offsets count bytes, two per posting: if the first word has 3 postings, the second word's
    // offset is 6. Words and offsets share one order, so the n-th offset belongs to the n-th word.
    AppendLE32(postingOffsets, CheckedOffset(postings.size(), fileName));
    for (uint16_t p : postingsOf[*word]) AppendLE16(postings, p);
    built.postingCount += postingsOf[*word].size();
  }
  built.wordCount = int(order.size());
  // The pointers go first, since emptying the map destroys the strings they point to.
  order = {};
  postingsOf = {};

  head.mapNumber = mapNumber;
  // Needs at least one verse. As the verses are dense, this number plus a verse's index gives its
  // number in the map.
  head.firstVerseNumber = verses.begin()->first;
  size_t at = kModuleHeaderSize;
  // The order of the sections in the file; the offsets here and the appending below both follow
  // it. After a 364-byte header, a word list of 100 bytes puts the postings at 464.
  std::string* const sections[] = {&wordList, &postings, &postingOffsets, &verseOffsets, &texts};
  for (size_t i = 0; i < 5; ++i) {
    head.sectionStarts[i] = CheckedOffset(at, fileName);
    at += sections[i]->size();
  }
  CheckedOffset(at, fileName);
  // The studies by verse index: the caller's own map where its numbers are
  // the indices already and none is empty (a Bible from its first verse, as
  // an import gives it), so that a module's study data is not held twice.
  const bool keyedByIndex = head.firstVerseNumber == 0 &&
                            std::none_of(studies.begin(), studies.end(),
                                         [](const auto& entry) { return entry.second.empty(); });
  std::map<int, VerseStudy> renumbered;
  if (!keyedByIndex) {
    for (const auto& [number, study] : studies) {
      // With a first verse of 100, the study of verse 105 gets index 5.
      if (!study.empty()) renumbered.emplace_hint(renumbered.end(), number - head.firstVerseNumber, study);
    }
  }
  const std::map<int, VerseStudy>& byIndex = keyedByIndex ? studies : renumbered;
  std::string layer;
  if (!byIndex.empty()) {
    layer = SerializeStudyLayer(byIndex, int(verses.size()));
    head.studyLayerStart = CheckedOffset(at, fileName);
    CheckedOffset(at + layer.size(), fileName);
  }
  // The header is serialised only now that every offset in it is known.
  built.bytes = SerializeModuleHeader(head);
  built.bytes.reserve(at + layer.size());
  // Each part goes as soon as it is in, so the module is not held twice.
  for (std::string* section : sections) {
    built.bytes += *section;
    // Swapping with an empty string gives the memory back, which clear() need not do.
    std::string().swap(*section);
  }
  built.bytes += layer;
  built.firstVerseNumber = head.firstVerseNumber;
  built.verseCount = int(verses.size());
  return built;
}

}  // namespace vbl
