// FindAllOccurrences is the word study's "Find all occurrences": a results
// window of every verse of a version whose words carry a Strong's number,
// those very words marked in the highlight colour. The search reads the
// version's study layer, not its word list, so its hits are the tagging's.
#pragma once

#include <QString>

namespace vbl::ui {

class FinderDialog;
class MainWindow;
class ResultsWindow;

// Opens a results window on version slot `slot` with the occurrences of
// Strong's number `number` ("G26", "g0026") or lemma ("lemma:..."); a term
// no verse carries, or that is none, shows the Finder's "nothing found"
// notice instead. Throws VblError (naming the file) for a damaged layer. Returns
// the window, or nullptr.
ResultsWindow* FindAllOccurrences(MainWindow& frame, FinderDialog* finder, const QString& number, int slot);

}  // namespace vbl::ui
