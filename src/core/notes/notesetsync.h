// When a note set lives in a folder that a sync program shares between
// machines, its file can be replaced under an open window by another
// machine's copy. The window's store still holds the set as it last read or
// saved it (the base); the new file is theirs; the window's own unsaved
// text is its side. Each note is merged on its own:
//   changed only here       -> ours
//   changed only there      -> theirs
//   changed on both sides   -> ours, then a conflict heading and theirs, so
//                              that neither is dropped
#pragma once

#include <string>
#include <string_view>

namespace vbl {

// The heading above the other side's text of a note both sides changed,
// unless the caller gives one in the user's language.
constexpr std::string_view kConflictCopyHeading = "--- Conflict copy: this note as it was changed elsewhere ---";

struct ExternalChangeReport {
  int taken = 0;      // notes changed there, taken in
  int kept = 0;       // notes changed here only, kept
  int conflicts = 0;  // notes changed on both sides, both kept

  friend bool operator==(const ExternalChangeReport&, const ExternalChangeReport&) = default;
};

// The merged text of one note (stored texts, lines ended by CR LF), counting
// what happened in `report`.
std::string MergedNote(std::string_view base, std::string_view ours, std::string_view theirs,
                       std::string_view conflictHeading, ExternalChangeReport& report);

// The text of a note joined with a sync program's conflict copy of it, where
// no base tells which side changed: the side that holds the other whole
// (an empty note, or one the other only added to), else ours, the conflict
// heading and theirs.
std::string JoinedNote(std::string_view ours, std::string_view theirs, std::string_view conflictHeading,
                       ExternalChangeReport& report);

}  // namespace vbl
