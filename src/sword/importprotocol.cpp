/*
 * Turns module descriptions and import reports into lists of strings, those lists into single
 * lines of text, and both back again. A line is split at its tabs first and its fields are
 * unescaped afterwards, which works because Escaped leaves no raw tab or line break in a field.
 * The two FieldsOf functions and their readers agree by position alone, so a change of order on
 * one side must be made on the other too. Missing fields read as empty text or zero instead of
 * failing.
 */
#include "sword/importprotocol.h"

#include <cstdlib>

namespace vbl {
namespace {

constexpr char kRemarkSeparator = '\x1f';

std::string Escaped(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (char c : field) {
    // The backslash is escaped as well, or a backslash followed by t in the text would come back
    // as a tab.
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string Unescaped(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (size_t i = 0; i < field.size(); ++i) {
    // A lone backslash at the end has nothing to escape and is kept as it stands.
    if (field[i] != '\\' || i + 1 == field.size()) {
      out.push_back(field[i]);
      continue;
    }
    const char next = field[++i];
    out.push_back(next == 't' ? '\t' : next == 'n' ? '\n' : next);
  }
  return out;
}

// The reference points into fields or to a static empty string, so it holds only while fields is
// alive and unchanged.
const std::string& Field(const std::vector<std::string>& fields, size_t index) {
  static const std::string kEmpty;
  return index < fields.size() ? fields[index] : kEmpty;
}

// Gives 0 for a missing field or one that does not start with a number, as strtol does.
long Number(const std::vector<std::string>& fields, size_t index) {
  return std::strtol(Field(fields, index).c_str(), nullptr, 10);
}

SwordModuleKind KindNamed(const std::string& name) {
  for (SwordModuleKind kind : {SwordModuleKind::kBible, SwordModuleKind::kCommentary, SwordModuleKind::kDictionary}) {
    if (SwordKindName(kind) == name) return kind;
  }
  return SwordModuleKind::kOther;
}

}  // namespace

std::string FormatProtocolLine(std::string_view tag, const std::vector<std::string>& fields) {
  // The tag goes out unescaped, so it must hold no tab or line break.
  std::string line(tag);
  for (const std::string& field : fields) {
    line += '\t';
    line += Escaped(field);
  }
  line += '\n';
  return line;
}

ProtocolLine ParseProtocolLine(std::string_view line) {
  ProtocolLine parsed;
  size_t start = 0;
  bool first = true;
  while (true) {
    // A tab opens a new field even with nothing after it: info, tab, A, tab gives the tag info and
    // two fields, A and an empty one.
    const size_t tab = line.find('\t', start);
    const std::string_view piece = line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
    if (first) {
      parsed.tag = std::string(piece);
      first = false;
    } else {
      parsed.fields.push_back(Unescaped(piece));
    }
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return parsed;
}

std::vector<std::string> FieldsOf(const SwordModuleInfo& info) {
  return {info.name,          info.description, info.abbreviation, std::string(SwordKindName(info.kind)),
          info.category,      info.versification, info.language,   info.encoding,
          info.sourceType,    info.notImportable};
}

SwordModuleInfo InfoFromFields(const std::vector<std::string>& fields) {
  SwordModuleInfo info;
  info.name = Field(fields, 0);
  info.description = Field(fields, 1);
  info.abbreviation = Field(fields, 2);
  info.kind = KindNamed(Field(fields, 3));
  info.category = Field(fields, 4);
  info.versification = Field(fields, 5);
  info.language = Field(fields, 6);
  info.encoding = Field(fields, 7);
  info.sourceType = Field(fields, 8);
  info.notImportable = Field(fields, 9);
  return info;
}

std::vector<std::string> FieldsOf(const ImportReport& report) {
  std::string remarks;
  for (const std::string& remark : report.remarks) {
    if (!remarks.empty()) remarks += kRemarkSeparator;
    remarks += remark;
  }
  return {report.moduleFile.string(),
          report.newMap ? report.newMap->string() : std::string(),
          std::to_string(report.mapNumber),
          report.kind,
          std::to_string(report.built.firstVerseNumber),
          std::to_string(report.built.verseCount),
          std::to_string(report.built.wordCount),
          std::to_string(report.built.postingCount),
          std::to_string(report.built.replacedCount),
          std::to_string(report.emptyVerses),
          report.abbreviation,
          report.title,
          report.alreadyPresentAs,
          report.alreadyPresentFile.string(),
          remarks,
          std::to_string(report.coveredVerses)};
}

ImportReport ReportFromFields(const std::vector<std::string>& fields) {
  ImportReport report;
  report.moduleFile = Field(fields, 0);
  // An empty field stands for no new map, so the optional stays unset.
  if (!Field(fields, 1).empty()) report.newMap = std::filesystem::path(Field(fields, 1));
  report.mapNumber = int(Number(fields, 2));
  report.kind = Field(fields, 3);
  report.built.firstVerseNumber = int(Number(fields, 4));
  report.built.verseCount = int(Number(fields, 5));
  report.built.wordCount = int(Number(fields, 6));
  report.built.postingCount = size_t(Number(fields, 7));
  report.built.replacedCount = size_t(Number(fields, 8));
  // The line carries no closeForms of its own; it is filled from the replaced count.
  report.closeForms = report.built.replacedCount;
  report.emptyVerses = Number(fields, 9);
  report.abbreviation = Field(fields, 10);
  report.title = Field(fields, 11);
  report.alreadyPresentAs = Field(fields, 12);
  report.alreadyPresentFile = Field(fields, 13);
  report.coveredVerses = Number(fields, 15);
  const std::string& remarks = Field(fields, 14);
  // After the last remark, end + 1 lies beyond the size and ends the loop; an empty field gives no
  // remarks.
  for (size_t start = 0; start < remarks.size();) {
    size_t end = remarks.find(kRemarkSeparator, start);
    if (end == std::string::npos) end = remarks.size();
    report.remarks.push_back(remarks.substr(start, end - start));
    start = end + 1;
  }
  return report;
}

}  // namespace vbl
