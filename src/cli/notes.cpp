// vbl notes [--data DIR] FILE.nts [--from REF --to REF] [--style 1-5]
// vbl notes [--data DIR] --new FILE
//
// Prints the notes of a note set as the Copier copies them from a notes
// window (UTF-8, CR LF line ends): every note between REF and REF, or all of
// them; verses without a note are left out. --new creates the empty set
// FILE.nts (FILE as it is when it already ends in .nts) with a place for
// every verse of map 0. It never replaces an existing file: there is nobody
// to ask whether its notes may go.
#include <cstdio>
#include <filesystem>

#include "cli/commands.h"
#include "cli/datadirectoryoptions.h"
#include "cli/output.h"
#include "cli/writtenreference.h"
#include "core/base/error.h"
#include "core/copier/copyitems.h"
#include "core/copier/copyrange.h"
#include "core/copier/copytextwriter.h"
#include "core/notes/notestore.h"

namespace vbl::cli {

int Notes(const std::vector<std::string>& args) {
  const char* usage =
      "notes [--data DIR] FILE.nts [--from REF --to REF] [--style 1-5] | notes [--data DIR] --new FILE";
  const Arguments arguments(args, {"data", "from", "to", "style", "new", "out"});
  const std::vector<std::string>& positional = arguments.Positional(arguments.Value("new") ? 0 : 1, usage);
  const auto data = OpenDataDirectory(arguments, VersionTables::kNone);
  const VerseMap& map0 = data->maps.Map(0);

  if (const auto name = arguments.Value("new")) {
    std::string file = *name;
    if (!file.ends_with(kNoteSetExtension)) file += kNoteSetExtension;
    // "" or "dir/" would make a hidden ".nts" that no file dialog shows.
    if (std::filesystem::path(file).filename().string() == kNoteSetExtension) {
      throw UsageError("--new needs a name for the note set, as in --new study");
    }
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
      throw VblError(ErrorKind::kInvalidArgument, file,
                     "exists already; remove it or choose another name");
    }
    NoteStore::CreateNoteSet(file, map0.VerseCount());
    std::printf("%s: new note set for %s\n", file.c_str(), Counted(map0.VerseCount(), "verse", "verses").c_str());
    return 0;
  }
  const std::string& file = positional[0];
  const int style = arguments.Integer("style", kFirstCopyStyle);
  if (style < kFirstCopyStyle || style > kLastCopyStyle) throw UsageError("--style takes 1 to 5");
  if (arguments.Value("from").has_value() != arguments.Value("to").has_value()) {
    throw UsageError("give --from and --to together");
  }

  const NoteStore store = NoteStore::OpenNoteSetForReading(file);
  const std::vector<int> notes = store.VersesWithNotes();
  if (notes.empty()) return 0;
  int start = notes.front();
  int end = notes.back();
  if (const auto from = arguments.Value("from")) {
    // Note sets hold a place for every verse of map 0.
    const std::string owner = "map 0, the map of note sets,";
    start = VerseOfWrittenReference(*data, *from, map0, owner);
    end = VerseOfWrittenReference(*data, *arguments.Value("to"), map0, owner);
    if (end < start) throw UsageError("--to " + *arguments.Value("to") + " comes before --from " + *from);
  }
  const auto items = ItemsInRange(notes, start, end);
  if (!items) return 0;
  const TextCodec codec(store.Encoding(), data->codePage);
  const auto text = CopyNotes(
      map0, data->languages, codec, notes, [&store](int verse) { return store.ReadNote(verse); },
      items->first, items->second, style);
  WriteOutput(arguments, *text, codec, false);
  return 0;
}

}  // namespace vbl::cli
