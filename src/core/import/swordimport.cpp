/*
 * Makes a Bible, commentary or dictionary module file out of the content read from a SWORD module.
 * ImportSwordModule refuses what cannot be imported and hands the rest to one function per kind.
 * Each of these converts the markup to UTF-8 keyed by verse or topic, encodes it, lets the encoder
 * report refused characters, chooses names, builds the module in memory, looks for an identical
 * one already present, and only then writes. That order keeps a failed or needless import from
 * leaving output files behind. Verse positions pass through the book table's numbering, and for
 * commentaries on to map 0.
 */
#include "core/import/swordimport.h"

#include <algorithm>
#include <map>
#include <vector>

#include "core/base/error.h"
#include "core/base/files.h"
#include "core/base/shortquote.h"
#include "core/base/temporaryfiles.h"
#include "core/base/textcodec.h"
#include "core/base/utf8.h"
#include "core/build/biblebuilder.h"
#include "core/build/commentbuilder.h"
#include "core/build/dictbuilder.h"
#include "core/build/mapbuilder.h"
#include "core/build/modulenames.h"
#include "core/build/outputfile.h"
#include "core/import/booktable.h"
#include "core/import/entrymarkup.h"
#include "core/import/importencoder.h"
#include "core/import/importnames.h"
#include "core/import/presentmodules.h"
#include "core/import/markupcleaning.h"
#include "core/import/versemarkup.h"
#include "core/import/versestudymarkup.h"
#include "core/maps/versemaps.h"
#include "core/study/studypositions.h"
#include "core/notes/noteranges.h"

namespace vbl {
namespace {

constexpr char kLineBreak[] = "\r\n";

// Hyphens and case are ignored, so "UTF-8" and "utf8" are the same.
bool IsUtf8Encoding(const std::string& encoding) {
  std::string lower;
  for (char c : encoding) {
    if (c != '-') lower.push_back(char(std::tolower(static_cast<unsigned char>(c))));
  }
  return lower == "utf8";
}

// A raw text of the module as UTF-8 (SWORD's modules are UTF-8 or Latin-1).
// A Latin-1 module (as SWORD takes one that names no encoding) whose text
// is UTF-8 all the same (StrongsHebrew's "real Hebrew letters") is read as
// UTF-8: real Latin-1 text with a letter beyond ASCII is not valid UTF-8.
std::string ModuleText(const std::string& raw, const SwordModuleInfo& info) {
  if (IsUtf8Encoding(info.encoding) || IsValidUtf8(raw)) return raw;
  std::string utf8;
  utf8.reserve(raw.size());
  // A Latin-1 byte has the value of its Unicode character, so it can be appended as one: the byte
  // E9 becomes U+00E9, stored as C3 A9.
  for (char c : raw) AppendUtf8(utf8, char32_t(static_cast<unsigned char>(c)));
  return utf8;
}

// The markup of the module's texts: its SourceType, or for a .conf that
// names none (SWORD then takes plain text) the markup its texts are in:
// Debian's StrongsHebrew gives no SourceType and holds TEI.
SourceMarkup MarkupOf(const SwordModuleContent& content) {
  const SwordModuleInfo& info = content.info;
  if (!info.sourceType.empty()) return MarkupOfSourceType(info.sourceType);
  constexpr size_t kLooked = 50;
  // Only a closing or self-closing tag counts as markup, so a lone "<" in plain text does not turn
  // the module into a tagged one.
  const auto tagged = [](const std::string& raw) {
    return raw.find("</") != std::string::npos || raw.find("/>") != std::string::npos;
  };
  size_t looked = 0;
  for (const SwordTopicEntry& topic : content.topics) {
    if (tagged(topic.raw)) return SourceMarkup::kTei;
    if (++looked == kLooked) break;
  }
  for (const SwordVerseEntry& verse : content.verses) {
    if (tagged(verse.raw)) return SourceMarkup::kOsis;
    if (++looked == kLooked) break;
  }
  return SourceMarkup::kPlain;
}

// The versification in the book table's numbers: the table number of each
// versification book, and verse counts for books 1 to the highest number
// used, a book the versification lacks being one chapter of one verse.
struct TableVersification {
  std::vector<int> numbers;  // [versification book]
  ChapterVerseCounts counts;
  std::string mapBytes;
};

TableVersification Versify(const SwordModuleContent& content) {
  const std::string& module = content.info.name;
  TableVersification v;
  int highest = 0;
  for (const SwordBook& book : content.books) {
    // The numbers are pushed in the order of content.books, so an entry's book index leads to its
    // table number later. A book without a number stops the import, as its verses would have no
    // place.
    const std::optional<int> number = TableBookNumber(book.osisName);
    if (!number) {
      throw VblError::InvalidArgument(module + ": the versification " + content.info.versification +
                                      " has the book " + book.osisName +
                                      ", which the book table does not hold");
    }
    v.numbers.push_back(*number);
    highest = std::max(highest, *number);
  }
  if (highest == 0) {
    throw VblError::Corruption(module, "the versification " + content.info.versification + " has no books");
  }
  // Counts are indexed by table number less one, so a missing book needs a filler to keep later
  // books in place: with table books 1 and 3 in use, book 2 becomes one chapter of one verse.
  v.counts.assign(size_t(highest), std::vector<int>{1});
  for (size_t i = 0; i < content.books.size(); ++i) {
    v.counts[size_t(v.numbers[i] - 1)] = content.books[i].verseCounts;
  }
  v.mapBytes = WriteMap(v.counts, module + " (versification " + content.info.versification + ")");
  return v;
}

struct KnownMap {
  std::filesystem::path path;
  std::string bytes;
};

// The maps of the data directory and the output folder by number.
std::map<int, KnownMap> KnownMaps(const ImportPlace& place, int& nextFree) {
  // Collects the maps from every folder a number could be taken in, so that a new map does not
  // reuse one. `nextFree` is an output: the number for a map that has to be added.
  std::map<int, KnownMap> maps;
  nextFree = 0;
  std::vector<std::filesystem::path> dirs{place.dataDir, place.outDir};
  dirs.insert(dirs.end(), place.presentDirs.begin(), place.presentDirs.end());
  for (const std::filesystem::path& dir : dirs) {
    const std::vector<std::string> names = ListFilesWithExtension(dir, ".map");
    // The loader counts every *.map file, so a stray one takes a number too.
    nextFree = std::max(nextFree, int(names.size()));
    for (const std::string& name : names) {
      const std::optional<int> number = MapNumberOfFile(name);
      // The first folder that has a number wins, the data directory being looked at first.
      if (!number || maps.count(*number)) continue;
      maps[*number] = {dir / name, ReadWholeFile(dir / name)};
      // The number must lie past the highest one as well as past the file count: for verses0.map,
      // verses1.map and verses5.map the count gives 3, but number 5 raises it to 6.
      nextFree = std::max(nextFree, *number + 1);
    }
  }
  return maps;
}

std::string Place(const VerseMap& map, int verseNumber) {
  const VerseRef ref = map.VerseRefAt(verseNumber);
  return std::string(TableBookName(ref.book)) + " " + std::to_string(ref.chapter) + ":" +
         std::to_string(ref.verse);
}

std::vector<std::filesystem::path> PresentFolders(const ImportPlace& place) {
  std::vector<std::filesystem::path> folders{place.dataDir, place.outDir};
  folders.insert(folders.end(), place.presentDirs.begin(), place.presentDirs.end());
  return folders;
}

ModuleHeader NamedHead(std::string_view kind, const SwordModuleInfo& info, const ImportPlace& place,
                       const CodePage& page, const ImportOptions& options, ImportReport& report) {
  // The file this import would write is left out, so importing a module again does not find its
  // own abbreviation and title taken.
  const PresentModules present(PresentFolders(place), place.outDir / ImportedFileName(info));
  ChosenNames chosen = ChooseImportNames(info, options.abbreviation, std::string(kind), present, page);
  ModuleHeader head = NewModuleHead(kind, chosen.names, page);
  report.abbreviation = chosen.names.abbreviation;
  report.title = chosen.names.title;
  report.remarks = std::move(chosen.remarks);
  return head;
}

// True when a present module has the bytes just built past its header: the
// report then names it, and nothing is written.
// A Bible's `texts` are compared as well, blanks aside.
bool FoundPresent(ImportReport& report, const ImportPlace& place, const SwordModuleInfo& info,
                  const ImportOptions& options, const CodePage& page, const VerseTexts* texts = nullptr) {
  if (options.evenIfPresent) return false;
  // Nothing is left out here, unlike in NamedHead: the file from an earlier import of this module
  // is just what may be found.
  const PresentModules present(PresentFolders(place), {});
  // The header is cut off because it holds the names, which may differ between two otherwise equal
  // modules.
  const std::string_view body = std::string_view(report.built.bytes).substr(kModuleHeaderSize);
  const PresentModule* same = present.WithBody(ParseModuleHeader(report.built.bytes).kindTag, body);
  // The slower comparison of texts runs only for a Bible whose bytes matched no module. It relies
  // on report.mapNumber having been set by the caller.
  if (!same && texts) {
    same = present.WithVerseTexts(report.mapNumber, *texts, ParseModuleHeader(report.built.bytes).encoding, page);
  }
  if (!same) return false;
  // Copied out now, because `same` points into `present`, which ends with this function.
  report.alreadyPresentAs = page.ToUtf8(same->head.abbreviation);
  report.alreadyPresentFile = same->path;
  report.moduleFile = place.outDir / ImportedFileName(info);
  // The built module is dropped, and so are the remarks about names, since no module will bear
  // them.
  report.built.bytes.clear();
  report.remarks.clear();
  return true;
}

void WriteFiles(ImportReport& report, const ImportPlace& place, const std::string& fileName,
                const std::optional<std::pair<int, std::string>>& newMap) {
  // Temporaries a killed import left in the folder go first.
  RemoveStaleTemporariesIn(place.outDir);
  std::error_code ec;
  std::filesystem::create_directories(place.outDir, ec);
  if (ec) throw VblError::Io(place.outDir.string(), "cannot make the folder: " + ec.message());
  // The map goes first, so the module does not stand on disk with a map number that has no file
  // yet.
  if (newMap) {
    report.newMap = place.outDir / ("verses" + std::to_string(newMap->first) + ".map");
    WriteOutputFile(*report.newMap, newMap->second);
  }
  report.moduleFile = place.outDir / fileName;
  WriteOutputFile(report.moduleFile, report.built.bytes);
  report.built.bytes.clear();
  // clear keeps the capacity, so the release of the memory is asked for separately.
  report.built.bytes.shrink_to_fit();
}

// The part of a chapter's heading slot from its chapter start tag on.
std::string_view ChapterOpening(std::string_view raw) {
  // Goes past chapter tags without an sID, such as the end milestone of the chapter before: in
  // `<chapter eID="a"/>x<chapter sID="b"/>y` the result starts at the second tag. Without a start
  // milestone the result is empty.
  for (size_t at = raw.find("<chapter"); at != std::string_view::npos; at = raw.find("<chapter", at + 1)) {
    const size_t end = raw.find('>', at);
    if (end != std::string_view::npos && raw.substr(at, end - at).find("sID=") != std::string_view::npos) {
      return raw.substr(at);
    }
  }
  return {};
}

// Verse texts are gathered in UTF-8 first and encoded in a second pass, because a heading slot can
// still add to a verse already stored. Entries must come in reading order, since the text and
// headings of a slot wait for the next verse that is read.
ImportReport ImportBible(const SwordModuleContent& content, const ImportPlace& place,
                         const CodePage& page, const ImportOptions& options) {
  const SwordModuleInfo& info = content.info;
  const TableVersification versification = Versify(content);
  const VerseMap map = VerseMap::FromBytes(versification.mapBytes, info.name);
  int nextFree = 0;
  const std::map<int, KnownMap> known = KnownMaps(place, nextFree);
  std::optional<std::pair<int, std::string>> newMap;
  int mapNumber = -1;
  // A map with the same bytes is reused, the lowest number first, so modules that share a
  // versification share one map file.
  for (const auto& [number, file] : known) {
    if (file.bytes == versification.mapBytes) {
      mapNumber = number;
      break;
    }
  }
  if (mapNumber < 0) {
    mapNumber = nextFree;
    newMap = std::pair(mapNumber, versification.mapBytes);
  }

  const SourceMarkup markup = MarkupOf(content);
  std::map<int, std::string> utf8;  // by verse number of `map`
  VerseStudies studies;              // the same, UTF-8 positions
  std::string carry;  // text of a heading slot that opens the chapter
  std::vector<std::string> carriedHeadings;  // headings of that slot
  StudyCarry studyCarry;
  for (const SwordVerseEntry& entry : content.verses) {
    // Chapter 0 holds introductions, which have no verse to stand on in a Bible.
    if (entry.chapter == 0 || entry.book < 0 || size_t(entry.book) >= content.books.size()) continue;
    const int book = versification.numbers[size_t(entry.book)];
    const std::vector<int>& chapters = content.books[size_t(entry.book)].verseCounts;
    // The chapter is tested first because the verse test indexes the counts with it.
    if (entry.chapter > int(chapters.size()) || entry.verse > chapters[size_t(entry.chapter - 1)]) continue;
    const std::string raw = ModuleText(entry.raw, info);
    if (entry.verse == 0) {
      // Text a converter put between two chapters: the end of the one before
      // goes onto its last verse, the start of this one before verse 1.
      HeadingSlotText slot = ConvertHeadingSlot(raw, markup);
      // In chapter 1 there is no earlier chapter of the book to take the closing text, so it is
      // not kept.
      if (!slot.endsPrevious.empty() && entry.chapter > 1) {
        const int last = map.VerseNumberOf(book, entry.chapter - 1, chapters[size_t(entry.chapter - 2)]);
        // The index operator creates an empty text if that verse had none; an entry still empty at
        // the end is erased after the loop.
        utf8[last] = JoinVerseTexts(utf8[last], slot.endsPrevious);
      }
      carry = std::move(slot.opensChapter);
      // The slot gets a carry of its own, so what it leaves open does not run into the verses;
      // only its headings are taken over.
      StudyCarry slotCarry;
      carriedHeadings = ReadVerseStudy(ChapterOpening(raw), markup, carry, slotCarry).headings;
      continue;
    }
    std::string text = ConvertVerseMarkup(raw, markup);
    // Counted before the carry is cleared. `raw` holds only the verse's own markup, while `text`
    // will begin with the carried words, so the study reader has to know how many letters come
    // before.
    const size_t lettersBefore = carry.empty() ? 0 : CountLetters(carry);
    if (!carry.empty()) {
      text = JoinVerseTexts(carry, text);
      carry.clear();
    }
    VerseStudy study = ReadVerseStudy(raw, markup, text, studyCarry, lettersBefore);
    // The slot stood before the verse, so its headings come before the verse's own, and clearing
    // them afterwards keeps them off the next verse.
    study.headings.insert(study.headings.begin(), carriedHeadings.begin(), carriedHeadings.end());
    carriedHeadings.clear();
    const int number = map.VerseNumberOf(book, entry.chapter, entry.verse);
    // The text is moved only after the study was read against it. An empty text leaves no key, so
    // the verse counts as missing.
    if (!text.empty()) utf8[number] = std::move(text);
    if (!study.empty()) studies[number] = std::move(study);
  }
  std::erase_if(utf8, [](const auto& entry) { return entry.second.empty(); });
  // A study needs its verse text: the conversion of positions below looks it up with at(), which
  // would throw for a missing number.
  std::erase_if(studies, [&utf8](const auto& entry) { return !utf8.count(entry.first); });
  if (utf8.empty()) throw VblError::Corruption(info.name, "the module has no verse text");

  ImportEncoder encoder(page, options.toCodePage ? TextEncoding::kCodePage : TextEncoding::kUtf8);
  VerseTexts texts;
  // The stored verses run without gaps from the first to the last one that has text. With texts at
  // 3, 4 and 6, verse 5 is stored empty, while 1, 2 and anything past 6 are left out.
  const int first = utf8.begin()->first, last = utf8.rbegin()->first;
  for (int n = first; n <= last; ++n) {
    const auto it = utf8.find(n);
    texts.emplace_hint(texts.end(), n, it == utf8.end() ? std::string() : encoder.Encode(it->second, Place(map, n)));
  }
  // Must follow the whole loop, so that the error counts the refusals of the entire module.
  encoder.Check(info.name);
  if (encoder.Encoding() == TextEncoding::kCodePage) {
    // The positions were taken in UTF-8 text, where "é" has two bytes; in a code page it has one,
    // so they have to be worked out anew. This needs the UTF-8 texts, which is why they are
    // released only afterwards.
    for (auto& [n, study] : studies) study = StudyPositionsInCodePage(study, utf8.at(n), page);
  }
  utf8 = {};  // encoded into `texts`; not held while the module is written

  ImportReport report;
  report.kind = std::string(kBibleKind);
  report.mapNumber = mapNumber;
  ModuleHeader head = NamedHead(kBibleKind, info, place, page, options, report);
  // Set before the module is built: FoundPresent reads the encoding back from the built header.
  head.encoding = encoder.Encoding();
  report.built = WriteBible(texts, head,
                            mapNumber, page, info.name, [&](int n, const std::string& reason) {
                              return VblError::Corruption(info.name, Place(map, n) + ": " + reason);
                            }, studies);
  report.closeForms = encoder.ReplacedCount();
  report.built.replacedCount = encoder.ReplacedCount();
  if (FoundPresent(report, place, info, options, page, &texts)) return report;
  WriteFiles(report, place, ImportedFileName(info), newMap);
  return report;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    // The break depends on text being there already, so empty lines at the start vanish while
    // inner ones stay: "", "a", "", "b" become "a", a blank line and "b".
    if (!text.empty()) text += kLineBreak;
    text += line;
  }
  return text;
}

// The data directory has precedence; the output folder is the fallback. The user's other module
// folders are not searched.
VerseMap MapZero(const ImportPlace& place) {
  for (const std::filesystem::path& dir : {place.dataDir, place.outDir}) {
    const std::filesystem::path path = dir / "verses0.map";
    if (std::filesystem::exists(path)) return VerseMap::FromBytes(ReadWholeFile(path), path.string());
  }
  throw VblError::NotFound((place.dataDir / "verses0.map").string(),
                           "a commentary is written over map 0, which is missing");
}

// Every note is moved from the module's own versification to map 0, so several source verses may
// end on one verse. Introductions are held back until their chapter's verse 1 appears, and linked
// slots only widen the range of the note before them.
ImportReport ImportCommentary(const SwordModuleContent& content, const ImportPlace& place,
                              const CodePage& page, const ImportOptions& options) {
  const SwordModuleInfo& info = content.info;
  const TableVersification versification = Versify(content);
  const VerseMap source = VerseMap::FromBytes(versification.mapBytes, info.name);
  const VerseMap mapZero = MapZero(place);
  const SourceMarkup markup = MarkupOf(content);

  std::map<int, std::string> notes;  // UTF-8 by verse number of map 0
  std::map<std::pair<int, int>, std::string> introductions;  // (book, chapter) not yet placed
  const auto place_note = [&](int book, int chapter, int verse, const std::string& text) {
    const int n = ConvertVerse(source, mapZero, source.VerseNumberOf(book, chapter, verse));
    std::string& note = notes[n];
    // Notes that meet on one verse of map 0 are joined with a blank line between them, so none
    // overwrites another.
    note = note.empty() ? text : note + kLineBreak + kLineBreak + text;
  };
  // The verses a note covers: a linked slot shares the entry of the range's
  // first verse, which holds it; the ranges are kept beside the module.
  std::map<int, int> coveredTo;  // map 0 verse of a note -> the last verse it covers
  // The map 0 verse of the note that linked slots may extend, or -1 when there is none.
  int rangeStart = -1;
  for (const SwordVerseEntry& entry : content.verses) {
    if (entry.book < 0 || size_t(entry.book) >= content.books.size()) continue;
    if (entry.linkedToPrevious) {
      const int book = versification.numbers[size_t(entry.book)];
      const std::vector<int>& chapters = content.books[size_t(entry.book)].verseCounts;
      if (rangeStart < 0 || entry.chapter < 1 || entry.chapter > int(chapters.size()) || entry.verse < 1 ||
          entry.verse > chapters[size_t(entry.chapter - 1)]) {
        continue;
      }
      const int n = ConvertVerse(source, mapZero, source.VerseNumberOf(book, entry.chapter, entry.verse));
      // A note on verse 100 with linked slots at 101 and 102 ends as coveredTo[100] = 102. A slot
      // that maps to the note's own verse or an earlier one adds nothing.
      if (n > rangeStart) coveredTo[rangeStart] = std::max(coveredTo[rangeStart], n);
      continue;
    }
    // Closed before the tests that may skip this entry: slots linked to a skipped or empty entry
    // must not widen the range of the note before it.
    rangeStart = -1;
    const int book = versification.numbers[size_t(entry.book)];
    const std::vector<int>& chapters = content.books[size_t(entry.book)].verseCounts;
    // Chapter 0 passes, being an introduction, but it must not be used as an index, hence the test
    // before the verse is compared.
    if (entry.chapter > int(chapters.size()) ||
        (entry.chapter > 0 && entry.verse > chapters[size_t(entry.chapter - 1)])) {
      continue;
    }
    const std::string text =
        JoinLines(EntryLines(ConvertEntryMarkup(ModuleText(entry.raw, info), markup, false)));
    if (text.empty()) continue;
    // Book and chapter introductions go before the note of the chapter's verse 1.
    if (entry.chapter == 0 || entry.verse == 0) {
      // Chapter 0 is filed under chapter 1, so the introduction to the book and that to its first
      // chapter gather in one text, in the order read.
      std::string& intro = introductions[{book, std::max(entry.chapter, 1)}];
      intro = intro.empty() ? text : intro + kLineBreak + text;
      continue;
    }
    std::string note = text;
    if (entry.verse == 1) {
      const auto it = introductions.find({book, entry.chapter});
      if (it != introductions.end()) {
        note = it->second + kLineBreak + note;
        // Erased once used, or the loop after the entries would place it a second time.
        introductions.erase(it);
      }
    }
    place_note(book, entry.chapter, entry.verse, note);
    rangeStart = ConvertVerse(source, mapZero, source.VerseNumberOf(book, entry.chapter, entry.verse));
  }
  // What is left belongs to chapters where no note on verse 1 took it; it becomes a note on that
  // verse itself.
  for (const auto& [where, intro] : introductions) place_note(where.first, where.second, 1, intro);
  std::vector<NoteRanges::Range> ranges;
  for (const auto& [first, last] : coveredTo) {
    // Versifications carried into map 0 can fold; ranges stay apart.
    if (!ranges.empty() && first <= ranges.back().second) continue;
    ranges.emplace_back(first, last);
  }
  if (notes.empty()) throw VblError::Corruption(info.name, "the module has no entries");

  ImportEncoder encoder(page, options.toCodePage ? TextEncoding::kCodePage : TextEncoding::kUtf8);
  std::map<int, std::string> encoded;
  for (const auto& [n, text] : notes) encoded.emplace_hint(encoded.end(), n, encoder.Encode(text, Place(mapZero, n)));
  encoder.Check(info.name);

  ImportReport report;
  report.kind = std::string(kCommentKind);
  ModuleHeader head = NamedHead(kCommentKind, info, place, page, options, report);
  head.encoding = encoder.Encoding();
  report.built = WriteComment(encoded, mapZero.VerseCount(), head, info.name);
  report.closeForms = encoder.ReplacedCount();
  report.built.replacedCount = encoder.ReplacedCount();
  // Returns before the ranges file is touched, so finding the module present leaves the output
  // folder as it was.
  if (FoundPresent(report, place, info, options, page)) return report;
  // The ranges first: a module never stands without the ranges it has.
  const std::filesystem::path rangesFile = NoteRanges::FileOf(place.outDir / ImportedFileName(info));
  std::error_code ec;
  if (!ranges.empty()) {
    // The folder is made here already, since WriteFiles, which also makes it, runs after the
    // ranges are written.
    std::filesystem::create_directories(place.outDir, ec);
    WriteOutputFile(rangesFile, NoteRanges::Format(ranges));
  } else {
    // A ranges file left by an earlier import under the same name would otherwise be taken for
    // this module's. That there is none to remove is no error.
    std::filesystem::remove(rangesFile, ec);
  }
  report.coveredVerses = 0;
  // Counts the verses covered beyond the one holding the note: 100 to 102 adds 2.
  for (const auto& [first, last] : ranges) report.coveredVerses += last - first;
  WriteFiles(report, place, ImportedFileName(info), std::nullopt);
  return report;
}

// An article as RTF: the topic in bold, then the paragraphs with their
// styles, list items indented. Texts are stored bytes (`encoding`).
std::string ArticleOf(const std::string& topic, const EntryText& paragraphs, TextEncoding encoding) {
  std::string rtf = "{\\rtf1\\ansi\\deff0\r\n\\pard\\b ";
  AppendRtfText(rtf, topic, encoding);
  rtf += "\\b0\\par\r\n";
  for (const EntryParagraph& paragraph : paragraphs) {
    // \pard resets the paragraph's formatting, so the indent of a list item does not run on into
    // the next paragraph. \li360 is 360 twips, a quarter of an inch.
    rtf += paragraph.indented ? "\\pard\\li360 " : "\\pard ";
    for (const EntryRun& run : paragraph.runs) {
      // Each run switches its styles on and off itself, so none reaches the next run. The blank
      // after a control word ends it and does not show as text.
      if (run.bold) rtf += "\\b ";
      if (run.italic) rtf += "\\i ";
      AppendRtfText(rtf, run.text, encoding);
      if (run.italic) rtf += "\\i0 ";
      if (run.bold) rtf += "\\b0 ";
    }
    rtf += "\\par\r\n";
  }
  rtf += "}";
  return rtf;
}

// Each topic becomes one RTF article. Keys and runs are encoded before the RTF is put together, so
// the escaping works on stored bytes, and one encoder serves all articles so that its refusals add
// up to a single error.
ImportReport ImportDictionary(const SwordModuleContent& content, const ImportPlace& place,
                              const CodePage& page, const ImportOptions& options) {
  const SwordModuleInfo& info = content.info;
  const SourceMarkup markup = MarkupOf(content);
  ImportEncoder encoder(page, options.toCodePage ? TextEncoding::kCodePage : TextEncoding::kUtf8);
  std::vector<DictArticle> articles;
  for (const SwordTopicEntry& entry : content.topics) {
    std::string key;
    for (char32_t c : CleanSourceText(ModuleText(entry.key, info))) {
      // The cleaning leaves tabs and line breaks in, so they are made blanks here. The next test
      // drops a blank at the start or after another: " Aaron", a tab and " rod" give "Aaron rod".
      if (c == '\t' || c == '\n' || c == '\r') c = ' ';
      if (c == ' ' && (key.empty() || key.back() == ' ')) continue;
      AppendUtf8(key, c);
    }
    while (!key.empty() && key.back() == ' ') key.pop_back();
    const std::string place_of_key = ShortQuote(key);
    std::string topic = encoder.Encode(key, place_of_key);
    // The limit counts stored bytes, not characters, so it is applied after encoding.
    if (topic.size() > kMaxTopicLength) {
      // If a two-byte character starts on the last byte allowed, topic[cut] is its second byte;
      // the cut steps back by one and the character is dropped whole. The index is valid because
      // the topic is longer than the limit.
      size_t cut = kMaxTopicLength;
      // A UTF-8 topic is cut before the character the limit falls into.
      while (encoder.Encoding() == TextEncoding::kUtf8 && cut > 0 && (uint8_t(topic[cut]) & 0xC0) == 0x80) --cut;
      topic.resize(cut);
    }
    // Also reached when the page refused every character of the key; the encoder has counted them
    // by then.
    if (topic.empty()) continue;
    const std::string raw = ModuleText(entry.raw, info);
    // A lexicon that names no markup but writes TEI entries (StrongsHebrew)
    // is read as TEI, so its tags do not show as text.
    const bool tei = markup == SourceMarkup::kPlain && info.sourceType.empty() &&
                     raw.find("<entryFree") != std::string::npos;
    EntryText paragraphs = ConvertEntryMarkup(raw, tei ? SourceMarkup::kTei : markup, true);
    for (EntryParagraph& paragraph : paragraphs) {
      for (EntryRun& run : paragraph.runs) run.text = encoder.Encode(run.text, place_of_key);
    }
    std::string rtf = ArticleOf(topic, paragraphs, encoder.Encoding());
    // The topic is moved only now, after the article has used it for its heading.
    articles.push_back({std::move(topic), std::move(rtf)});
  }
  if (articles.empty()) throw VblError::Corruption(info.name, "the module has no entries");
  encoder.Check(info.name);

  ImportReport report;
  report.kind = std::string(kDictKind);
  ModuleHeader head = NamedHead(kDictKind, info, place, page, options, report);
  head.encoding = encoder.Encoding();
  report.built = WriteDict(articles, head, info.name);
  report.closeForms = encoder.ReplacedCount();
  report.built.replacedCount = encoder.ReplacedCount();
  if (FoundPresent(report, place, info, options, page)) return report;
  WriteFiles(report, place, ImportedFileName(info), std::nullopt);
  return report;
}

// What the reader met that says the module is damaged, in one line.
std::string DamageOf(const SwordModuleContent& content) {
  std::string damage = "damaged: ";
  if (content.emptyVerses > 0) {
    damage += std::to_string(content.emptyVerses) + " entries came out empty where its index gives text";
  }
  if (content.readerErrors > 0) {
    if (content.emptyVerses > 0) damage += ", and ";
    damage += "SWORD reported " + std::to_string(content.readerErrors) + " errors reading it (the first: \"" +
              ShortQuote(content.firstReaderError) + "\")";
  }
  if (!content.damageHint.empty()) damage += "; " + content.damageHint;
  return damage;
}

}  // namespace

// The one place that derives the file name, so the name check, the report, the ranges file and the
// writing agree on it. "Strongs-Hebrew" gives "strongs_hebrew.dat"; names that differ only in case
// or punctuation give the same file.
std::string ImportedFileName(const SwordModuleInfo& info) {
  std::string name;
  for (char c : info.name) {
    const unsigned char u = static_cast<unsigned char>(c);
    name.push_back(std::isalnum(u) ? char(std::tolower(u)) : '_');
  }
  return name + ".dat";
}

ImportReport ImportSwordModule(const SwordModuleContent& content, const ImportPlace& place,
                               const CodePage& codePage, const ImportOptions& options) {
  const SwordModuleInfo& info = content.info;
  if (!info.notImportable.empty()) throw VblError::InvalidArgument(info.name + ": " + info.notImportable);
  const bool damaged = content.emptyVerses > 0 || content.readerErrors > 0;
  // Checked before any conversion. The option lets through reader errors as well as empty verses.
  if (damaged && !options.allowEmptyVerses) throw VblError::Corruption(info.name, DamageOf(content));
  // The importers do not fill in the count of empty verses, so it is added to whatever report they
  // return, also when the module was already present.
  const auto imported = [&](ImportReport report) {
    report.emptyVerses = content.emptyVerses;
    return report;
  };
  switch (info.kind) {
    case SwordModuleKind::kBible: return imported(ImportBible(content, place, codePage, options));
    case SwordModuleKind::kCommentary: return imported(ImportCommentary(content, place, codePage, options));
    case SwordModuleKind::kDictionary: return imported(ImportDictionary(content, place, codePage, options));
    case SwordModuleKind::kOther: break;
  }
  // Reached by the kind kOther, which leaves the switch without a report.
  throw VblError::InvalidArgument(info.name + ": a " + info.category +
                                  " module has no kind of module here to become");
}

}  // namespace vbl
