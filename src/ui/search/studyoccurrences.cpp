/*
 * Opens a results window for one study term without going through the Finder's own search. The
 * term is parsed and looked up in the whole version first, so a window is made only when there are
 * hits. The window is then filled as a search would fill it, given its marked words, added to the
 * frame and shown.
 */
#include "ui/search/studyoccurrences.h"

#include <QMdiSubWindow>

#include "core/lang/messagenumbers.h"
#include "core/modules/bibleversion.h"
#include "core/search/searchtextform.h"
#include "core/study/studysearch.h"
#include "ui/app/commandguard.h"
#include "ui/app/uitext.h"
#include "ui/frame/framecommands.h"
#include "ui/frame/mainwindow.h"
#include "ui/search/resultswindow.h"

namespace vbl::ui {

ResultsWindow* FindAllOccurrences(MainWindow& frame, FinderDialog* finder, const QString& number, int slot) {
  ProgramData& data = frame.Data();
  if (slot < 0 || size_t(slot) >= data.versions.size()) return nullptr;
  const UiText text(data);
  const std::optional<StudyTerm> term = ParseStudyTerm(number.toStdString());
  const BibleVersion& version = *data.versions[size_t(slot)];
  // The range includes both ends, hence the count less one. A number that does not parse gives no
  // hits, so past the next test term surely has a value.
  const std::vector<StudyHit> found =
      term ? FindStudyHits(version, {*term}, VerseRange{0, version.VerseCount() - 1}) : std::vector<StudyHit>();
  // Hits are 16-bit verse indices, as every search keeps them.
  if (found.empty() || version.VerseCount() > 0x10000) {
    ShowPlainMessage(&frame, text.Message(message::kNothingFound));
    return nullptr;
  }
  auto* results = new ResultsWindow(data, frame, finder, slot);
  results->ResetForSearch(slot, SearchMode::kAnyWord, {}, SearchTextForm::Of(version, data.codePage));
  // Kept in step with the hits: entry i holds the marked words of hit i.
  std::vector<std::vector<StudySpan>> words;
  for (const StudyHit& occurrence : found) {
    // The cast loses nothing: with at most 65536 verses the last index is 65535.
    results->State().hits.push_back(uint16_t(occurrence.verseIndex));
    words.push_back(occurrence.words);
  }
  results->SetStudyWords(std::move(words));
  QMdiSubWindow* sub = frame.AddChild(results);
  sub->setWindowFlags(ResultsWindow::SubWindowFlags());
  sub->resize(results->sizeHint());
  // A Strong's number appears in its parsed form, a lemma as the caller wrote it.
  const QString shown = term->kind == StudyTerm::Kind::kStrongs ? QString::fromStdString(term->value) : number;
  results->setWindowTitle(text.Message(message::kAnyWordQuery) + QLatin1Char(' ') + shown);
  results->SetStatusText(1, QString::number(found.size()));
  sub->show();
  if (frame.SmartTiling()) frame.TileInCurrentDirection();
  results->ShowHits();
  frame.Commands().UpdateCommands();
  return results;
}

}  // namespace vbl::ui
