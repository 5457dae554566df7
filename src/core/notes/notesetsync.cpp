/*
 * Settles one note's text between two sides, either against a common base or without one, and adds
 * at most one to the counters of the caller's report, so one report can total a whole set.
 */
#include "core/notes/notesetsync.h"

namespace vbl {

std::string MergedNote(std::string_view base, std::string_view ours, std::string_view theirs,
                       std::string_view conflictHeading, ExternalChangeReport& report) {
  // Equal sides come first, so the same edit made on both is no conflict and counts nothing.
  if (ours == theirs) return std::string(ours);
  if (ours == base) {
    ++report.taken;
    return std::string(theirs);
  }
  if (theirs == base) {
    ++report.kept;
    return std::string(ours);
  }
  ++report.conflicts;
  // A note removed on one side and changed on the other: the change stays.
  if (theirs.empty()) return std::string(ours);
  if (ours.empty()) return std::string(theirs);
  std::string merged(ours);
  merged += "\r\n\r\n";
  merged += conflictHeading;
  merged += "\r\n";
  merged += theirs;
  return merged;
}

std::string JoinedNote(std::string_view ours, std::string_view theirs, std::string_view conflictHeading,
                       ExternalChangeReport& report) {
  // An empty text is found in every text, so an empty side yields to the other.
  if (ours.find(theirs) != std::string_view::npos) {
    if (ours != theirs) ++report.kept;
    return std::string(ours);
  }
  if (theirs.find(ours) != std::string_view::npos) {
    ++report.taken;
    return std::string(theirs);
  }
  ++report.conflicts;
  std::string joined(ours);
  joined += "\r\n\r\n";
  joined += conflictHeading;
  joined += "\r\n";
  joined += theirs;
  return joined;
}

}  // namespace vbl
