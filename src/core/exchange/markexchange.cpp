#include "core/exchange/markexchange.h"

#include <charconv>

#include "core/base/error.h"
#include "core/base/textcodec.h"
#include "core/exchange/csvtable.h"

namespace vbl {
namespace {

const CsvRecord kHeader = {"reference", "text", "label", "colour", "map", "words", "version"};
enum Column { kReference, kText, kLabel, kColour, kMap, kWords, kVersion };

std::string Field(const CsvRecord& record, size_t column) {
  return column < record.size() ? record[column] : std::string();
}

}  // namespace

std::string ExportMarksCsv(const MarkSet& marks, const VerseMaps& maps, const ReferenceNaming& naming,
                           const MarkedVerseText& verseText) {
  std::string out = CsvLine(kHeader);
  for (const VerseMark& mark : marks.Marks()) {
    if (!maps.Has(mark.map)) continue;
    const auto verse = MarkSet::VerseIn(maps, mark, mark.map);
    if (!verse) continue;
    CsvRecord row(kHeader.size());
    row[kReference] = naming.Name(maps.Map(mark.map), *verse);
    row[kText] = verseText ? verseText(mark) : std::string();
    row[kMap] = std::to_string(mark.map);
    if (mark.words) row[kWords] = std::to_string(mark.words->first) + "-" + std::to_string(mark.words->last);
    row[kVersion] = mark.version;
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
    int map = 0;
    const std::string mapField = Field(row, kMap);
    if (!mapField.empty()) {
      const auto [end, ec] = std::from_chars(mapField.data(), mapField.data() + mapField.size(), map);
      if (ec != std::errc() || end != mapField.data() + mapField.size()) throw bad("the map must be a number");
    }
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
      WordRun run;
      const size_t dash = words.find('-');
      const auto first = std::from_chars(words.data(), words.data() + (dash == std::string::npos ? 0 : dash), run.first);
      const auto last = std::from_chars(words.data() + dash + 1, words.data() + words.size(), run.last);
      if (dash == std::string::npos || first.ec != std::errc() || last.ec != std::errc() ||
          last.ptr != words.data() + words.size() || run.first < 0 || run.last < run.first) {
        throw bad("words must read FIRST-LAST");
      }
      mark.words = run;
    }
    const std::string colour = Field(row, kColour);
    const std::string label = Field(row, kLabel);
    if (!IsMarkColour(colour)) throw bad("\"" + colour + "\" is not a colour of the form #rrggbb");
    if (label.empty()) {
      read.marks.Highlight(mark, colour);
    } else {
      if (!read.marks.FindLabel(label)) read.marks.SetLabel(label, colour);
      read.marks.AddLabelTo(mark, label);
    }
  }
  return read;
}

MergeReport MergeMarks(MarkSet& marks, const ReadMarks& incoming, const VerseMaps& maps) {
  MergeReport report = marks.Merge(incoming.marks, maps);
  report.unmappable += incoming.unmappable;
  return report;
}

}  // namespace vbl
