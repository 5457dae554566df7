// FindAllOccurrences is the word study's "Find all occurrences": a results
// window of every verse of a version whose words carry a Strong's number,
// those very words marked in the highlight colour. The search reads the
// version's study layer, not its word list, so its hits are the tagging's.
#pragma once

#include <QString>
#include <string_view>
#include <vector>

#include "core/study/versestudy.h"

namespace vbl {
class BibleVersion;
}

namespace vbl::ui {

class FinderDialog;
class MainWindow;
class ResultsWindow;

struct StudyOccurrence {
  int verseIndex = 0;            // of the version
  std::vector<StudySpan> words;  // byte ranges in the verse text as stored
};

// The verses of `version` with a word carrying `canonical` (a
// CanonicalStrongsNumber), in verse order. Throws VblError (naming the file)
// for a damaged study layer.
std::vector<StudyOccurrence> FindStrongsOccurrences(const BibleVersion& version, std::string_view canonical);

// Opens a results window on version slot `slot` with the occurrences of
// Strong's number `number` ("G26", "g0026"); a number no verse carries, or
// that is none, shows the Finder's "nothing found" notice instead. Returns
// the window, or nullptr.
ResultsWindow* FindAllOccurrences(MainWindow& frame, FinderDialog* finder, const QString& number, int slot);

}  // namespace vbl::ui
