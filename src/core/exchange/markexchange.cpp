/*
 * Turns a MarkSet into CSV or Markdown and back. Both exporters name a verse in the mark's own map
 * and leave out marks whose map or verse cannot be found. Both readers build a new MarkSet, so a
 * file that throws halfway leaves the user's marks alone; MergeMarks joins the result to them
 * afterwards. A reference or map that is not there is only counted, while a malformed colour, word
 * run or map number stops the import.
 */
#include "core/exchange/markexchange.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "core/base/error.h"
#include "core/base/textcodec.h"
#include "core/base/textlines.h"
#include "core/exchange/csvtable.h"

namespace vbl {
namespace {

const CsvRecord kHeader = {"reference", "text", "label", "colour", "map", "words", "version"};
// The values index kHeader and each row, so their order must follow the header's.
enum Column { kReference, kText, kLabel, kColour, kMap, kWords, kVersion };

// Gives an empty text for a column the row lacks, which lets files with just the first four
// columns be read.
std::string Field(const CsvRecord& record, size_t column) {
  return column < record.size() ? record[column] : std::string();
}

// "FIRST-LAST", or nothing when `words` does not read so.
std::optional<WordRun> ReadWordRun(std::string_view words) {
  // "2-5" gives 2 and 5, and "2-2" is a run of one word. Splitting at the first dash makes "-1-3"
  // fail on its empty first part; "2-", "5-2" and "2-5x" fail too.
  WordRun run;
  const size_t dash = words.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const auto first = std::from_chars(words.data(), words.data() + dash, run.first);
  const auto last = std::from_chars(words.data() + dash + 1, words.data() + words.size(), run.last);
  if (first.ec != std::errc() || first.ptr != words.data() + dash || last.ec != std::errc() ||
      last.ptr != words.data() + words.size() || run.first < 0 || run.last < run.first) {
    return std::nullopt;
  }
  return run;
}

// Keeps a name on one line, as a Markdown item ends with its line. CR is dropped, so a CR LF in a
// name comes back as LF.
std::string EscapedName(std::string_view name) {
  std::string out;
  for (const char c : name) {
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c != '\r') out.push_back(c);
  }
  return out;
}

// One pass from left to right, so an escaped backslash followed by n stays a backslash and an n;
// replacing the two escapes one after the other could make a line end of it. A backslash before
// any other character is kept.
std::string UnescapedName(std::string_view name) {
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '\\' && i + 1 < name.size() && (name[i + 1] == '\\' || name[i + 1] == 'n')) {
      out.push_back(name[++i] == 'n' ? '\n' : '\\');
    } else {
      out.push_back(name[i]);
    }
  }
  return out;
}

}  // namespace

std::string ExportMarksCsv(const MarkSet& marks, const VerseMaps& maps, const ReferenceNaming& naming,
                           const MarkedVerseText& verseText) {
  std::string out = CsvLine(kHeader);
  for (const VerseMark& mark : marks.Marks()) {
    if (!maps.Has(mark.map)) continue;
    const auto verse = MarkSet::VerseIn(maps, mark, mark.map);
    if (!verse) continue;
    // One row serves all lines of the mark; only label and colour change between them.
    CsvRecord row(kHeader.size());
    row[kReference] = naming.Name(maps.Map(mark.map), *verse);
    row[kText] = verseText ? verseText(mark) : std::string();
    row[kMap] = std::to_string(mark.map);
    if (mark.words) row[kWords] = std::to_string(mark.words->first) + "-" + std::to_string(mark.words->last);
    row[kVersion] = mark.version;
    // The highlight goes out first, while the label field is still empty: an empty label is how
    // ReadMarksCsv tells a highlight from a label. A mark with neither highlight nor labels gives
    // no row.
    if (!mark.colour.empty()) {
      row[kColour] = mark.colour;
      out += CsvLine(row);
    }
    for (const std::string& name : mark.labels) {
      row[kLabel] = name;
      const MarkLabel* label = marks.FindLabel(name);
      row[kColour] = label ? label->colour : std::string();
      out += CsvLine(row);
    }
  }
  return out;
}

ReadMarks ReadMarksCsv(std::string_view text, const VerseMaps& maps, const ReferenceNaming& naming,
                       const std::string& fileName) {
  if (!IsValidUtf8(text)) throw VblError::Corruption(fileName, "not UTF-8 text");
  const std::vector<CsvRecord> records = ParseCsv(text, fileName);
  // The size test guards the comparison of four fields. Map, words and version may be missing.
  if (records.empty() || records[0].size() < 4 ||
      !std::equal(records[0].begin(), records[0].begin() + 4, kHeader.begin())) {
    throw VblError::Corruption(fileName, "the first row must be the header \"reference,text,label,colour\"");
  }
  ReadMarks read;
  for (size_t i = 1; i < records.size(); ++i) {
    const CsvRecord& row = records[i];
    const auto bad = [&](const std::string& why) {
      return VblError::Corruption(fileName, "row " + std::to_string(i + 1) + ": " + why);
    };
    // Map 0 stands when the column is missing or empty; otherwise the whole field must be a
    // number, so "1a" is an error.
    int map = 0;
    const std::string mapField = Field(row, kMap);
    if (!mapField.empty()) {
      const auto [end, ec] = std::from_chars(mapField.data(), mapField.data() + mapField.size(), map);
      if (ec != std::errc() || end != mapField.data() + mapField.size()) throw bad("the map must be a number");
    }
    // Has is asked before Map is called. A row that fails here is counted and passed over before
    // its colour and words are checked.
    const std::optional<int> verse = maps.Has(map) ? naming.Verse(maps.Map(map), Field(row, kReference)) : std::nullopt;
    if (!verse) {
      ++read.unmappable;
      continue;
    }
    VerseMark mark;
    mark.map = map;
    mark.verse = maps.Map(map).VerseRefAt(*verse);
    mark.version = Field(row, kVersion);
    if (const std::string words = Field(row, kWords); !words.empty()) {
      mark.words = ReadWordRun(words);
      if (!mark.words) throw bad("words must read FIRST-LAST");
    }
    const std::string colour = Field(row, kColour);
    const std::string label = Field(row, kLabel);
    // The colour is checked for both kinds of row, as it is the highlight's or the label's.
    if (!IsMarkColour(colour)) throw bad("\"" + colour + "\" is not a colour of the form #rrggbb");
    if (label.empty()) {
      read.marks.Highlight(mark, colour);
    } else {
      // The first row naming a label sets its colour; a different colour in a later row is
      // ignored.
      if (!read.marks.FindLabel(label)) read.marks.SetLabel(label, colour);
      read.marks.AddLabelTo(mark, label);
    }
  }
  return read;
}

// The label list comes before the first mark because the items below a mark give only the label's
// name; its colour stands in the list alone.
std::string ExportMarksMarkdown(const MarkSet& marks, const VerseMaps& maps, const ReferenceNaming& naming,
                                const MarkedVerseText& verseText, const std::string& title) {
  std::string out = "# " + title + "\n";
  if (!marks.Labels().empty()) out.push_back('\n');
  for (const MarkLabel& label : marks.Labels()) out += "- label " + label.colour + " " + EscapedName(label.name) + "\n";
  for (const VerseMark& mark : marks.Marks()) {
    if (!maps.Has(mark.map)) continue;
    const auto verse = MarkSet::VerseIn(maps, mark, mark.map);
    if (!verse) continue;
    out += "\n## " + naming.Name(maps.Map(mark.map), *verse) + "\n\n";
    if (!mark.colour.empty()) out += "- highlight " + mark.colour + "\n";
    for (const std::string& name : mark.labels) out += "- label " + EscapedName(name) + "\n";
    // The version is written only beside a run of words, unlike in the CSV, where each row carries
    // it.
    if (mark.words) {
      out += "- words " + std::to_string(mark.words->first) + "-" + std::to_string(mark.words->last);
      if (!mark.version.empty()) out += " " + mark.version;
      out.push_back('\n');
    }
    if (mark.map != 0) out += "- map " + std::to_string(mark.map) + "\n";
    if (verseText) {
      std::string text = verseText(mark);
      // The verse's text must stay on the one line that starts with "> "; a second line starting
      // with "- " or "## " would be read as an item or a heading.
      std::replace(text.begin(), text.end(), '\n', ' ');
      if (!text.empty()) out += "\n> " + text + "\n";
    }
  }
  return out;
}

// Collects the items below a heading in one Entry and turns it into a mark when the next heading
// or the end of the text is reached. The reference cannot be looked up sooner, since the "- map"
// item that says which map it belongs to comes after it.
ReadMarks ReadMarksMarkdown(std::string_view text, const VerseMaps& maps, const ReferenceNaming& naming,
                            const std::string& fileName) {
  if (!IsValidUtf8(text)) throw VblError::Corruption(fileName, "not UTF-8 text");
  ReadMarks read;
  struct Entry {
    std::string reference;
    int map = 0;
    std::optional<WordRun> words;
    std::string version, colour;
    std::vector<std::string> labels;
  };
  std::optional<Entry> entry;
  const auto finish = [&] {
    // Nothing is open at the first heading, nor in a text without headings.
    if (!entry) return;
    const std::optional<int> verse = maps.Has(entry->map) ? naming.Verse(maps.Map(entry->map), entry->reference) : std::nullopt;
    if (!verse) {
      ++read.unmappable;
    } else if (!entry->colour.empty() || !entry->labels.empty()) {
      VerseMark mark;
      mark.map = entry->map;
      mark.verse = maps.Map(entry->map).VerseRefAt(*verse);
      mark.words = entry->words;
      mark.version = entry->version;
      if (!entry->colour.empty()) read.marks.Highlight(mark, entry->colour);
      for (const std::string& name : entry->labels) {
        if (!read.marks.FindLabel(name)) read.marks.SetLabel(name, NewLabelColour(read.marks));
        read.marks.AddLabelTo(mark, name);
      }
    }
    entry.reset();
  };
  TextLines lines(text);
  while (const std::optional<std::string_view> next = lines.Next()) {
    std::string_view line = *next;
    const auto bad = [&](const std::string& why) {
      return VblError::Corruption(fileName, "line " + std::to_string(lines.Number()) + ": " + why);
    };
    if (line.starts_with("## ")) {
      // The entry before must be turned into a mark here, or the assignment below would discard
      // it.
      finish();
      entry = Entry{};
      std::string_view reference = line.substr(3);
      while (!reference.empty() && reference.back() == ' ') reference.remove_suffix(1);
      entry->reference = std::string(reference);
      continue;
    }
    if (!line.starts_with("- ")) continue;  // the title, blank lines, the verse's text
    line.remove_prefix(2);
    // "- map 1" gives the key "map" and the value "1"; an item without a second space has an empty
    // value. Keys not known below a heading are passed by.
    const size_t space = line.find(' ');
    const std::string_view key = line.substr(0, space);
    const std::string_view value = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    if (!entry) {
      // The label list: "- label #rrggbb NAME".
      if (key != "label") continue;
      // In "#3366ff Faith" the colour takes places 0 to 6, the space is at 7 and the name starts
      // at 8, so at least 9 characters are needed. The size is tested before value[7] is read.
      const std::string colour(value.substr(0, 7));
      const std::string name = UnescapedName(value.size() > 8 ? value.substr(8) : std::string_view());
      if (!IsMarkColour(colour) || value.size() < 9 || value[7] != ' ') {
        throw bad("a label reads \"- label #rrggbb NAME\"");
      }
      if (!read.marks.FindLabel(name)) read.marks.SetLabel(name, colour);
    } else if (key == "highlight") {
      if (!IsMarkColour(value)) throw bad("\"" + std::string(value) + "\" is not a colour of the form #rrggbb");
      entry->colour = std::string(value);
    } else if (key == "label") {
      const std::string name = UnescapedName(value);
      if (name.empty()) throw bad("a label needs a name");
      // A label repeated below one heading is kept once.
      if (std::find(entry->labels.begin(), entry->labels.end(), name) == entry->labels.end()) entry->labels.push_back(name);
    } else if (key == "words") {
      // "2-5 WEB" is parted at place 3 into the run "2-5" and the version "WEB". Without a gap the
      // version stays empty.
      const size_t gap = value.find(' ');
      entry->words = ReadWordRun(value.substr(0, gap));
      if (!entry->words) throw bad("words must read FIRST-LAST");
      if (gap != std::string_view::npos) entry->version = std::string(value.substr(gap + 1));
    } else if (key == "map") {
      const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), entry->map);
      if (ec != std::errc() || ptr != value.data() + value.size()) throw bad("the map must be a number");
    }
  }
  // No heading follows the last entry, so it is finished here.
  finish();
  return read;
}

MergeReport MergeMarks(MarkSet& marks, const ReadMarks& incoming, const VerseMaps& maps) {
  MergeReport report = marks.Merge(incoming.marks, maps);
  // Added to the count Merge returned, not put in its place.
  report.unmappable += incoming.unmappable;
  return report;
}

}  // namespace vbl
