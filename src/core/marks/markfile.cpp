/*
 * Reads and writes marks as lines of tab-separated fields, and keeps a set of marks in step with a
 * file that may change on disk meanwhile. SerializeMarks and ParseMarks are the two directions of
 * the format. MarksInFile holds the marks last agreed with the file (base) and the file's stamp;
 * when the file has changed, the caller's marks and the file's are merged against base. Base and
 * stamp have to move together, or a later merge would start from the wrong state.
 */
#include "core/marks/markfile.h"

#include <sys/stat.h>

#include <charconv>
#include <optional>
#include <vector>

#include "core/base/error.h"
#include "core/base/files.h"
#include "core/base/temporaryfiles.h"
#include "core/base/textcodec.h"
#include "core/base/textlines.h"
#include "core/build/outputfile.h"
#include "core/marks/markmerge.h"

namespace vbl {
namespace {

// A marks file of a lifetime of study stays far below this.
constexpr uint64_t kMaxMarksFileSize = uint64_t(256) << 20;

// The tab goes before the field, so a record's name stands first without one. Tabs and line ends
// are escaped because they would split the record, and the backslash because a text holding a
// backslash and a "t" would otherwise be read back as a tab.
void AppendField(std::string& out, std::string_view field) {
  out.push_back('\t');
  for (const char c : field) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out.push_back(c);
    }
  }
}

std::vector<std::string> SplitFields(std::string_view line) {
  // Starting with one empty field means the result is not empty even for an empty line, so f[0]
  // can be read unchecked.
  std::vector<std::string> fields(1);
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\t') {
      fields.emplace_back();
    } else if (c == '\\' && i + 1 < line.size()) {
      const char e = line[++i];
      // Any other escaped character stands for itself, which also undoes the doubled backslash. A
      // lone backslash at the end of the line is kept by the last branch.
      fields.back().push_back(e == 't' ? '\t' : e == 'n' ? '\n' : e == 'r' ? '\r' : e);
    } else {
      fields.back().push_back(c);
    }
  }
  return fields;
}

// The whole text must be one number from `low` to `high`; empty text and trailing characters fail.
// `value` may have been overwritten even when the result is false.
bool ReadInt(std::string_view text, int low, int high, int& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

}  // namespace

std::filesystem::path MarksFileOf(const DataLocations& locations) {
  return (locations.portable ? locations.dataDir : locations.userModuleDir) / kMarksFileName;
}

std::string SerializeMarks(const MarkSet& marks) {
  std::string out(kMarksFileHeader);
  out.push_back('\n');
  for (const MarkLabel& label : marks.Labels()) {
    out += "label";
    AppendField(out, label.name);
    AppendField(out, label.colour);
    out.push_back('\n');
  }
  for (const VerseMark& mark : marks.Marks()) {
    out += "mark";
    AppendField(out, std::to_string(mark.map));
    AppendField(out, std::to_string(mark.verse.book));
    AppendField(out, std::to_string(mark.verse.chapter));
    AppendField(out, std::to_string(mark.verse.verse));
    // A mark without words still gets an empty field, so that the fields after it keep their
    // places.
    AppendField(out, mark.words ? std::to_string(mark.words->first) + "-" + std::to_string(mark.words->last) : "");
    AppendField(out, mark.version);
    AppendField(out, mark.colour);
    // The labels come last because their number varies: the reader takes everything from field 8
    // on as labels.
    for (const std::string& label : mark.labels) AppendField(out, label);
    out.push_back('\n');
  }
  return out;
}

MarkSet ParseMarks(std::string_view text, const std::string& fileName) {
  MarkSet marks;
  TextLines lines(text);
  auto bad = [&](const std::string& why) {
    return VblError::Corruption(fileName, "line " + std::to_string(lines.Number()) + ": " + why);
  };
  while (const std::optional<std::string_view> next = lines.Next()) {
    std::string_view line = *next;
    if (lines.Number() == 1) {
      // Checked before empty lines are skipped, so the header must be the very first line.
      if (line != kMarksFileHeader) throw bad("not a marks file (it does not start with \"" + std::string(kMarksFileHeader) + "\")");
      continue;
    }
    if (line.empty()) continue;
    if (!IsValidUtf8(line)) throw bad("not UTF-8");
    const std::vector<std::string> f = SplitFields(line);
    try {
      if (f[0] == "label") {
        if (f.size() != 3) throw bad("a label has a name and a colour");
        marks.SetLabel(f[1], f[2]);
      } else if (f[0] == "mark") {
        if (f.size() < 8) throw bad("a mark has at least 8 fields");
        VerseMark mark;
        int book = 0, chapter = 0, verse = 0;
        if (!ReadInt(f[1], 0, 9999, mark.map) || !ReadInt(f[2], 1, 255, book) || !ReadInt(f[3], 1, 255, chapter) ||
            !ReadInt(f[4], 1, 255, verse)) {
          throw bad("map, book, chapter and verse must be numbers (book, chapter and verse 1 to 255)");
        }
        mark.verse = {uint8_t(book), uint8_t(chapter), uint8_t(verse)};
        if (!f[5].empty()) {
          const size_t dash = f[5].find('-');
          WordRun run;
          // The first number is the lower limit of the second: "3-7" gives 3 and 7, "7-3" is
          // refused, and "4-4" is a run of one word.
          if (dash == std::string::npos || !ReadInt(std::string_view(f[5]).substr(0, dash), 0, 1 << 20, run.first) ||
              !ReadInt(std::string_view(f[5]).substr(dash + 1), run.first, 1 << 20, run.last)) {
            throw bad("words must read FIRST-LAST");
          }
          mark.words = run;
        }
        mark.version = f[6];
        mark.colour = f[7];
        mark.labels.assign(f.begin() + 8, f.end());
        marks.Add(mark);
      }
      // Other records belong to a later program: this one passes them by.
    } catch (const VblError& e) {
      // Corruption errors made by `bad` already name file and line and pass unchanged; an error of
      // another kind gets them added here.
      if (e.Kind() == ErrorKind::kCorruption) throw;
      throw bad(e.Reason());
    }
  }
  if (lines.Number() == 0) throw bad("empty, not a marks file");
  return marks;
}

MarkSet LoadMarks(const std::filesystem::path& path) {
  RemoveStaleTemporaries(path);
  std::error_code ec;
  // No file yet means an empty set, not an error.
  if (!std::filesystem::exists(path, ec)) return {};
  return ParseMarks(ReadWholeFile(path, kMaxMarksFileSize, "marks file"), path.string());
}

MarksFileStamp StampOfMarksFile(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return {};
  // The time is in nanoseconds, so 2 s and 5 ns give 2000000005. Device and inode tell a replaced
  // file from the old one even where size and time agree.
  return {uint64_t(status.st_dev), uint64_t(status.st_ino), uint64_t(status.st_size),
          int64_t(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec, true};
}

MarksInFile MarksInFile::Load(const std::filesystem::path& path) {
  MarksInFile file;
  file.path = path;
  // The stamp is taken before the marks are read. A change arriving in between then leaves an
  // outdated stamp and is noticed later; the other way round, the new stamp would cover the old
  // contents.
  file.stamp = StampOfMarksFile(path);
  file.base = LoadMarks(path);
  return file;
}

MarkSet MarksInFile::Save(const MarkSet& marks, FileSink& sink) {
  MarkSet saved = marks;
  if (ChangedOnDisk()) saved = MergeMarkChanges(base, marks, LoadMarks(path));
  SaveMarks(path, saved, sink);
  // Reached only when the write did not throw, so after a failed save base and stamp still
  // describe the file as last taken in.
  base = saved;
  stamp = StampOfMarksFile(path);
  return saved;
}

std::optional<MarkSet> MarksInFile::TakeInChange(const MarkSet& marks, FileSink& sink) {
  if (!ChangedOnDisk()) return std::nullopt;
  // Taken before the file is read, for the same reason as in Load.
  const MarksFileStamp arrived = StampOfMarksFile(path);
  const MarkSet theirs = LoadMarks(path);
  MarkSet merged = MergeMarkChanges(base, marks, theirs);
  // The file is written only if the merge holds something it lacks; otherwise its contents already
  // are the result.
  if (merged != theirs) {
    SaveMarks(path, merged, sink);
    stamp = StampOfMarksFile(path);
  } else {
    stamp = arrived;
  }
  base = merged;
  return merged;
}

MarkSet MarksInFile::TakeInConflictCopy(const std::filesystem::path& copy, const MarkSet& marks, FileSink& sink) {
  const MarkSet theirs = LoadMarks(copy);
  // The copy and `marks` have no known common state, so the base is empty: a mark found on one
  // side only cannot count as removed by the other.
  MarkSet saved = Save(MergeMarkChanges(MarkSet(), marks, theirs), sink);
  std::error_code ec;
  // The copy goes only after Save has returned, so a save that throws leaves it in place. A failed
  // removal is ignored.
  std::filesystem::remove(copy, ec);
  return saved;
}

void SaveMarks(const std::filesystem::path& path, const MarkSet& marks, FileSink& sink) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  WriteOutputFile(path, SerializeMarks(marks), sink);
}

}  // namespace vbl
