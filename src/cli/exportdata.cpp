// vbl export notes [--data DIR] SET.nts [--format csv|md|osis] [--out FILE]
// vbl export marks [--data DIR] [--marks FILE] [--version ABBR] [--format csv|md] [--out FILE]
//
// The user's notes and marks in open forms (UTF-8): a note set as CSV
// (reference,text), Markdown or OSIS, the format taken from --format, else
// from the extension of --out, else CSV; the highlights and labels as CSV
// (reference,text,label,colour,...) or Markdown, chosen the same way, the
// verse's text in the version --version names (the first loaded one
// without it).
#include <cstdio>

#include "cli/commands.h"
#include "cli/datadirectoryoptions.h"
#include "cli/output.h"
#include "core/base/error.h"
#include "core/exchange/markexchange.h"
#include "core/exchange/noteexchange.h"
#include "core/marks/markfile.h"
#include "core/notes/notestore.h"

namespace vbl::cli {
namespace {

ExchangeFormat ChosenFormat(const Arguments& arguments) {
  if (const auto name = arguments.Value("format")) {
    if (const auto format = ExchangeFormatNamed(*name)) return *format;
    throw UsageError("--format takes csv, md or osis, not \"" + *name + "\"");
  }
  if (const auto out = arguments.Value("out")) {
    if (const auto format = ExchangeFormatOfFile(*out)) return *format;
  }
  return ExchangeFormat::kCsv;
}

}  // namespace

int ExportNoteSet(const std::vector<std::string>& args) {
  const char* usage = "export notes [--data DIR] SET.nts [--format csv|md|osis] [--out FILE]";
  const Arguments arguments(args, {"data", "format", "out"});
  const std::string file = arguments.Positional(1, usage)[0];
  const ExchangeFormat format = ChosenFormat(arguments);
  const auto data = OpenDataDirectory(arguments, VersionTables::kNone);
  const NoteStore store = NoteStore::OpenNoteSetForReading(file);
  const ReferenceNaming naming(data->languages, data->codePage);
  const std::string text =
      ExportNotes(store, format, data->maps.Map(0), naming, data->codePage, store.Caption());
  WriteOutput(arguments, text, TextCodec(TextEncoding::kUtf8, data->codePage), false);
  return 0;
}

int ExportMarkList(const std::vector<std::string>& args) {
  const char* usage = "export marks [--data DIR] [--marks FILE] [--version ABBR] [--format csv|md] [--out FILE]";
  const Arguments arguments(args, {"data", "marks", "version", "format", "out"});
  arguments.Positional(0, usage);
  const ExchangeFormat format = ChosenFormat(arguments);
  if (format == ExchangeFormat::kOsis) throw UsageError("marks export as csv or md");
  const auto data = OpenDataDirectory(arguments, VersionTables::kTexts);
  const MarkSet marks = LoadMarks(ChosenMarksFile(*data, arguments));
  const BibleVersion* version = data->versions.empty() ? nullptr : &ChosenVersion(*data, arguments);
  const ReferenceNaming naming(data->languages, data->codePage);
  const auto verseText = [&](const VerseMark& mark) -> std::string {
    if (!version) return {};
    const auto verse = MarkSet::VerseIn(data->maps, mark, version->MapNumber());
    if (!verse || !version->IsLoaded() || !version->HasVerse(*verse)) return {};
    return TextCodec(version->Encoding(), data->codePage).ToUtf8(version->ReadVerseText(*verse));
  };
  const std::string text = format == ExchangeFormat::kMarkdown ? ExportMarksMarkdown(marks, data->maps, naming, verseText)
                                                               : ExportMarksCsv(marks, data->maps, naming, verseText);
  WriteOutput(arguments, text, TextCodec(TextEncoding::kUtf8, data->codePage), false);
  return 0;
}

}  // namespace vbl::cli
