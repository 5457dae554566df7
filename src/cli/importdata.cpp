// vbl import notes [--data DIR] FILE --into SET.nts [--format csv|md|osis]
// vbl import marks [--data DIR] FILE [--marks FILE] [--notes-into SET.nts]
//
// Merges exported notes into a note set (made, UTF-8, when it does not
// exist) or exported highlights and labels into the user's marks: nothing
// there is overwritten. Prints what was added, what was there already and
// what named no verse the data has. The format is --format, else the file's
// extension, else CSV. Notes also come from BibleTime's personal commentary
// (FILE its folder) and from an AndBible backup (.abbak or .zip); marks from
// BibleTime's bookmarks (.xml) and an AndBible backup, whose notes go into
// the set --notes-into names.
#include <cstdio>

#include "cli/commands.h"
#include "cli/datadirectoryoptions.h"
#include "cli/output.h"
#include "core/base/error.h"
#include "core/base/files.h"
#include "core/exchange/andbiblebackup.h"
#include "core/exchange/bibletimeimport.h"
#include "core/exchange/markexchange.h"
#include "core/exchange/noteexchange.h"
#include "core/marks/markfile.h"
#include "core/notes/notestore.h"

namespace vbl::cli {
namespace {

NoteStore OpenOrCreateSet(const std::string& into, const VerseMap& map0) {
  std::error_code ec;
  NoteStore store = std::filesystem::exists(std::filesystem::symlink_status(into, ec))
                        ? NoteStore::OpenNoteSet(into)
                        : NoteStore::CreateNoteSet(into, map0.VerseCount(), FileSink::System(), TextEncoding::kUtf8);
  if (store.ReadOnly()) throw VblError::Io(into, "cannot be written");
  return store;
}

ExchangeFormat FormatOf(const Arguments& arguments, const std::string& file) {
  if (const auto name = arguments.Value("format")) {
    if (const auto format = ExchangeFormatNamed(*name)) return *format;
    throw UsageError("--format takes csv, md or osis, not \"" + *name + "\"");
  }
  return ExchangeFormatOfFile(file).value_or(ExchangeFormat::kCsv);
}

void PrintReport(const std::string& file, const MergeReport& report) {
  std::printf("%s: added %d, already there %d, could not map %d\n", file.c_str(), report.added, report.skipped,
              report.unmappable);
}

}  // namespace

int ImportIntoNoteSet(const std::vector<std::string>& args) {
  const char* usage = "import notes [--data DIR] FILE --into SET.nts [--format csv|md|osis]";
  const Arguments arguments(args, {"data", "into", "format"});
  const std::string file = arguments.Positional(1, usage)[0];
  const std::string into = arguments.Required("into");
  const ExchangeFormat format = FormatOf(arguments, file);
  const auto data = OpenDataDirectory(arguments, VersionTables::kNone);
  const VerseMap& map0 = data->maps.Map(0);
  const ReferenceNaming naming(data->languages, data->codePage);
  // Read first: a file that is not one makes no set.
  std::error_code ec;
  const ReadNotes incoming =
      std::filesystem::is_directory(file, ec) ? ReadBibleTimeCommentary(file, map0)
      : IsAndBibleBackupName(file)
          ? ReadAndBibleBackup(file, map0).notes
          : ReadExportedNotes(ReadWholeFile(file, kMaxExchangedFileSize, "exported notes file"), format, map0, naming, file);
  NoteStore store = OpenOrCreateSet(into, map0);
  PrintReport(file, MergeNotes(store, incoming, data->codePage).counts);
  return 0;
}

int ImportMarkList(const std::vector<std::string>& args) {
  const char* usage = "import marks [--data DIR] FILE [--marks FILE] [--notes-into SET.nts]";
  const Arguments arguments(args, {"data", "marks", "notes-into"});
  const std::string file = arguments.Positional(1, usage)[0];
  auto data = OpenDataDirectory(arguments, VersionTables::kNone);
  data->maps = LoadVerseMaps(data->dataDir);
  const ReferenceNaming naming(data->languages, data->codePage);
  const VerseMap& map0 = data->maps.Map(0);
  ReadMarks incoming;
  ReadNotes notes;  // what BibleTime's descriptions and AndBible's notes say
  if (IsAndBibleBackupName(file)) {
    AndBibleBackup backup = ReadAndBibleBackup(file, map0);
    incoming = std::move(backup.marks);
    notes = std::move(backup.notes);
  } else {
    const std::string text = ReadWholeFile(file, kMaxExchangedFileSize, "exported marks file");
    if (file.ends_with(".xml")) {
      BibleTimeBookmarks bookmarks = ReadBibleTimeBookmarks(text, map0, naming, file);
      incoming = std::move(bookmarks.marks);
      notes = std::move(bookmarks.notes);
    } else if (ExchangeFormatOfFile(file) == ExchangeFormat::kMarkdown) {
      incoming = ReadMarksMarkdown(text, data->maps, naming, file);
    } else {
      incoming = ReadMarksCsv(text, data->maps, naming, file);
    }
  }
  if (const auto into = arguments.Value("notes-into")) {
    NoteStore store = OpenOrCreateSet(*into, map0);
    const MergeReport noteReport = MergeNotes(store, notes, data->codePage).counts;
    std::printf("%s: notes added %d, already there %d\n", into->c_str(), noteReport.added, noteReport.skipped);
  } else if (!notes.notes.empty()) {
    std::printf("%s: %d notes left out (--notes-into SET.nts takes them)\n", file.c_str(), int(notes.notes.size()));
  }
  const std::filesystem::path marksFile = ChosenMarksFile(*data, arguments);
  MarkSet marks = LoadMarks(marksFile);
  const MergeReport report = MergeMarks(marks, incoming, data->maps);
  if (report.added > 0) SaveMarks(marksFile, marks);
  PrintReport(file, report);
  return 0;
}

}  // namespace vbl::cli
