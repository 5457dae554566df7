/*
 * Exports the notes of a NoteStore as CSV, Markdown or OSIS and reads those forms back into it.
 * Between store and file a note is an ExchangedNote, UTF-8 with LF line ends; ExportNotes converts
 * from the store's encoding, and MergeNotes converts back and restores CR LF. The readers only
 * gather notes and count entries without a verse. MergeNotes then appends to what is stored, saves
 * once, and returns the former texts that UndoNoteImport writes back.
 */
#include "core/exchange/noteexchange.h"

#include <algorithm>
#include <cctype>

#include "core/base/error.h"
#include "core/base/textcodec.h"
#include "core/exchange/csvtable.h"
#include "core/exchange/xmltext.h"

namespace vbl {
namespace {

// Must stay in lower case, as ReadCsvNotes lowers the file's header before comparing.
constexpr std::string_view kCsvHeader[] = {"reference", "text"};

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  // The cast matters: std::tolower is undefined for negative values, which bytes above 127 are
  // where char is signed.
  for (char& c : out) c = char(std::tolower(uint8_t(c)));
  return out;
}

// Lines ended by LF, as files outside the program end them.
std::string WithLf(std::string_view text) {
  // The CR of a CR LF is dropped and a lone CR becomes LF, so "a\r\nb\rc" gives "a\nb\nc".
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out.push_back(text[i] == '\r' ? '\n' : text[i]);
  }
  return out;
}

// Lines ended by CR LF, as the note editor ends them.
std::string WithCrLf(std::string_view text) {
  std::string out;
  // Going through WithLf first keeps a CR LF already in the text from becoming CR CR LF.
  for (const char c : WithLf(text)) {
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
  return out;
}

// Takes only line ends from the front, so the first line keeps its indent, but all white space
// from the back.
std::string_view TrimmedLines(std::string_view text) {
  while (!text.empty() && (text.front() == '\n' || text.front() == '\r')) text.remove_prefix(1);
  while (!text.empty() && std::isspace(uint8_t(text.back()))) text.remove_suffix(1);
  return text;
}

std::string MarkdownNotes(const std::vector<ExchangedNote>& notes, const VerseMap& map0,
                          const ReferenceNaming& naming, const std::string& title) {
  std::string out = "# " + title + "\n";
  for (const ExchangedNote& note : notes) {
    out += "\n## " + naming.Name(map0, note.verse) + "\n\n";
    size_t at = 0;
    // With <= an empty note still gets one blank line, and so does the end of a text that closes
    // with LF. For "a\nb" the lines start at 0 and 2, then at becomes 4, past the size of 3, and
    // the loop ends.
    while (at <= note.text.size()) {
      size_t end = note.text.find('\n', at);
      if (end == std::string::npos) end = note.text.size();
      const std::string_view line = std::string_view(note.text).substr(at, end - at);
      // A line of the note that would read as a heading keeps its text: a
      // backslash goes before one that starts with '#' or a backslash.
      if (line.starts_with('#') || line.starts_with('\\')) out.push_back('\\');
      out += line;
      out.push_back('\n');
      at = end + 1;
    }
  }
  return out;
}

std::string OsisNotes(const std::vector<ExchangedNote>& notes, const VerseMap& map0, const std::string& title) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<osis xmlns=\"http://www.bibletechnologies.net/2003/OSIS/namespace\">\n"
      "<osisText osisIDWork=\"notes\" osisRefWork=\"Bible\" xml:lang=\"en\">\n"
      "<header><work osisWork=\"notes\"><title>" +
      XmlEscaped(title) +
      "</title></work></header>\n"
      "<div type=\"commentary\">\n";
  for (const ExchangedNote& note : notes) {
    out += "<note type=\"x-personal\" osisRef=\"" + ReferenceNaming::OsisRef(map0, note.verse) + "\">";
    // Escaping must come before the <lb/> elements go in, or their own angle brackets would be
    // escaped. The 5 added below is the length of "<lb/>".
    std::string body = XmlEscaped(note.text);
    for (size_t at = 0; (at = body.find('\n', at)) != std::string::npos;) {
      body.replace(at, 1, "<lb/>");
      at += 5;
    }
    out += body + "</note>\n";
  }
  out += "</div>\n</osisText>\n</osis>\n";
  return out;
}

ReadNotes ReadCsvNotes(std::string_view text, const VerseMap& map0, const ReferenceNaming& naming,
                       const std::string& fileName) {
  const std::vector<CsvRecord> records = ParseCsv(text, fileName);
  // Field 0 needs no test of its own in the rows below, as ParseCsv returns no record without
  // fields. Header names match in either case.
  if (records.empty() || records[0].size() < 2 || LowerAscii(records[0][0]) != kCsvHeader[0] ||
      LowerAscii(records[0][1]) != kCsvHeader[1]) {
    throw VblError::Corruption(fileName, "the first row must be the header \"reference,text\"");
  }
  ReadNotes read;
  for (size_t i = 1; i < records.size(); ++i) {
    const CsvRecord& record = records[i];
    const auto verse = naming.Verse(map0, record[0]);
    if (!verse) {
      ++read.unmappable;
      continue;
    }
    // A row without a text column gives an empty note, which MergeNotes skips.
    read.notes.push_back({*verse, WithLf(record.size() > 1 ? record[1] : "")});
  }
  return read;
}

ReadNotes ReadMarkdownNotes(std::string_view text, const VerseMap& map0, const ReferenceNaming& naming) {
  ReadNotes read;
  std::optional<int> verse;
  // Kept apart from verse, because a heading that names no verse opens an entry too: its lines are
  // gathered and dropped, and it counts once as unmappable, instead of running on into the note
  // before.
  bool inEntry = false;
  std::string body;
  auto finish = [&] {
    if (inEntry) {
      if (verse) read.notes.push_back({*verse, std::string(TrimmedLines(body))});
      else ++read.unmappable;
    }
    body.clear();
  };
  const std::string lf = WithLf(text);
  size_t at = 0;
  while (at < lf.size()) {
    size_t end = lf.find('\n', at);
    if (end == std::string::npos) end = lf.size();
    std::string_view line = std::string_view(lf).substr(at, end - at);
    at = end + 1;
    if (line.starts_with("## ")) {
      finish();
      inEntry = true;
      verse = naming.Verse(map0, TrimmedLines(line.substr(3)));
      continue;
    }
    if (!inEntry) continue;  // the title and anything before the first note
    // Takes off the one backslash MarkdownNotes put in front, so "\# x" is the note's line "# x"
    // again.
    if (line.starts_with('\\')) line.remove_prefix(1);
    body += line;
    body.push_back('\n');
  }
  // The last note has no heading after it to finish it.
  finish();
  return read;
}

ReadNotes ReadOsisNotes(std::string_view text, const VerseMap& map0, const std::string& fileName) {
  ReadNotes read;
  bool any = false;
  for (const XmlElement& note : XmlElementsNamed(text, "note")) {
    any = true;
    const auto verse = ReferenceNaming::VerseOfOsisRef(map0, note.Attribute("osisRef"));
    if (!verse) {
      ++read.unmappable;
      continue;
    }
    read.notes.push_back({*verse, std::string(TrimmedLines(XmlPlainText(note.content)))});
  }
  // Having no notes is an error only when the <osis element is missing as well; an OSIS file
  // without notes gives an empty result, and note elements outside <osis> are read.
  if (!any && text.find("<osis") == std::string_view::npos) {
    throw VblError::Corruption(fileName, "not an OSIS file (no <osis> element)");
  }
  return read;
}

}  // namespace

std::optional<ExchangeFormat> ExchangeFormatNamed(std::string_view name) {
  const std::string lower = LowerAscii(name);
  if (lower == "csv") return ExchangeFormat::kCsv;
  if (lower == "md" || lower == "markdown") return ExchangeFormat::kMarkdown;
  if (lower == "osis" || lower == "xml") return ExchangeFormat::kOsis;
  return std::nullopt;
}

std::optional<ExchangeFormat> ExchangeFormatOfFile(const std::string& fileName) {
  // The last dot counts: "notes.backup.md" is Markdown.
  const size_t dot = fileName.rfind('.');
  if (dot == std::string::npos) return std::nullopt;
  return ExchangeFormatNamed(std::string_view(fileName).substr(dot + 1));
}

std::string ExportNotes(const NoteStore& store, ExchangeFormat format, const VerseMap& map0,
                        const ReferenceNaming& naming, const CodePage& codePage, const std::string& title) {
  const TextCodec codec(store.Encoding(), codePage);
  std::vector<ExchangedNote> notes;
  for (const int verse : store.VersesWithNotes()) notes.push_back({verse, WithLf(codec.ToUtf8(store.NoteText(verse)))});
  switch (format) {
    case ExchangeFormat::kCsv: {
      std::string out = CsvLine({std::string(kCsvHeader[0]), std::string(kCsvHeader[1])});
      for (const ExchangedNote& note : notes) out += CsvLine({naming.Name(map0, note.verse), note.text});
      return out;
    }
    case ExchangeFormat::kMarkdown:
      return MarkdownNotes(notes, map0, naming, title);
    case ExchangeFormat::kOsis:
      return OsisNotes(notes, map0, title);
  }
  return {};
}

ReadNotes ReadExportedNotes(std::string_view text, ExchangeFormat format, const VerseMap& map0,
                            const ReferenceNaming& naming, const std::string& fileName) {
  // Checked here once for the three readers, none of which checks it again.
  if (!IsValidUtf8(text)) throw VblError::Corruption(fileName, "not UTF-8 text");
  switch (format) {
    case ExchangeFormat::kCsv:
      return ReadCsvNotes(text, map0, naming, fileName);
    case ExchangeFormat::kMarkdown:
      return ReadMarkdownNotes(text, map0, naming);
    case ExchangeFormat::kOsis:
      return ReadOsisNotes(text, map0, fileName);
  }
  return {};
}

NoteImportReport MergeNotes(NoteStore& store, const ReadNotes& incoming, const CodePage& codePage, FileSink& sink) {
  const TextCodec codec(store.Encoding(), codePage);
  NoteImportReport report;
  report.counts.unmappable = incoming.unmappable;
  std::map<int, std::string> merged;  // verse to new stored text
  for (const ExchangedNote& note : incoming.notes) {
    // Converted before the search below, so it is compared in the same encoding and with the same
    // line ends as the stored text.
    const std::string text = WithCrLf(codec.FromUtf8(note.text));
    if (note.verse < 0 || note.verse >= store.VerseCount()) {
      ++report.counts.unmappable;
      continue;
    }
    // The first note for a verse fetches the stored text and keeps a copy for undo. Later notes
    // for that verse build on the merged text, not on the stored one.
    auto it = merged.find(note.verse);
    if (it == merged.end()) {
      const std::string now = store.NoteText(note.verse);
      it = merged.emplace(note.verse, now).first;
      report.undo.previous.emplace(note.verse, now);
    }
    std::string& current = it->second;
    // Importing the same file again adds nothing, since each text is found in what the first
    // import stored. A text found inside a longer note is skipped too.
    if (text.empty() || current.find(text) != std::string::npos) {
      ++report.counts.skipped;
      continue;
    }
    // A blank line parts the old text from the new: "A" and "B" become "A\r\n\r\nB".
    current = current.empty() ? text : current + "\r\n\r\n" + text;
    ++report.counts.added;
  }
  // Verses whose note stayed as it was are neither saved nor undone.
  std::erase_if(merged, [&](const auto& entry) { return entry.second == report.undo.previous[entry.first]; });
  // Must come second: it keeps the verses left in merged, so running it before the filter above
  // would leave undo entries for unchanged verses.
  std::erase_if(report.undo.previous, [&](const auto& entry) { return !merged.contains(entry.first); });
  // Everything is saved in one call after the loop, so an exception while merging leaves the store
  // untouched.
  store.SaveNotes(merged, sink);
  return report;
}

void UndoNoteImport(NoteStore& store, const NoteUndo& undo, FileSink& sink) {
  // Puts the whole former text back, so what was written to these verses since the import is
  // replaced as well.
  store.SaveNotes(undo.previous, sink);
}

}  // namespace vbl
