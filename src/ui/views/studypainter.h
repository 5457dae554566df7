// StudyPainter shows a version's study layer in a text window's rendered page
// (normal, compare and parallel): it inserts the headings above their verses,
// the Strong's numbers and morphology codes after the tagged words and the
// footnote and cross-reference markers, and colours the words of Christ, as
// the study options ask (core/pages/studymarkup.h says where). It works on
// the loaded document after the marks are painted, so the pages' rich text
// and the marks stay as they are. Everything it inserts carries a property
// that keeps it out of the selection's text; the markers and tagged words are
// anchors naming one of the page's study targets, which the window's tips
// and clicks ask for.
//
// A verse whose study record cannot be read, or whose shown text does not
// have the length its stored text gives, is shown without its study layer;
// the first such failure of a page is kept for the window to report.
#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/programdata.h"
#include "core/base/textcodec.h"
#include "core/pages/parallelrows.h"
#include "core/settings/studyoptions.h"
#include "core/study/versestudy.h"

class QColor;
class QPoint;
class QTextBlock;
class QTextCursor;
class QTextDocument;
class QTextEdit;

namespace vbl::ui {

// What a hover or click on a marker or a tagged word studies.
struct StudyTarget {
  enum class Kind { kWord, kFootnote, kCrossReference };
  Kind kind = Kind::kWord;
  int slot = 0;   // the version slot
  int verse = 0;  // in that version's map
  StudyWord word;     // a word's numbers and codes, as stored
  std::string text;   // UTF-8: a footnote's text, a cross-reference's targets
  std::string marker; // UTF-8: the marker shown for a note
};

class StudyPainter final {
 public:
  explicit StudyPainter(const ProgramData& data) : m_data(data) {}

  // Forgets the last page's targets and failure.
  void Clear();
  // A normal page of `slot` from verse `first`: the blocks with the verse-start
  // marker are the verses first, first + 1, ... in order.
  void PaintNormalPage(QTextDocument& page, int slot, int first, const StudyOptions& options);
  // A compare page: its verse-start blocks are the verses `verses`[i] of
  // the versions `versionSlots`[i].
  void PaintComparePage(QTextDocument& page, const std::vector<int>& versionSlots, const std::vector<int>& verses,
                        const StudyOptions& options);
  // A page of parallel columns: row i + 1 of its table holds `rows`[i],
  // column c the version `versionSlots`[c].
  void PaintParallelPage(QTextDocument& page, const std::vector<int>& versionSlots, const std::vector<ParallelRow>& rows,
                         const StudyOptions& options);

  // The target under `point` (viewport coordinates of `pane`), or nullptr.
  const StudyTarget* TargetAt(const QTextEdit& pane, const QPoint& point) const;
  const std::vector<StudyTarget>& Targets() const { return m_targets; }
  // Why a verse of the last page was shown without its layer ("" if none
  // was): the module's file and the reason.
  const QString& Failure() const { return m_failure; }

 private:
  // Paints verse `verse` of `slot` into `block` after its verse-start marker.
  void PaintVerse(QTextDocument& page, const QTextBlock& block, int slot, int verse, const StudyOptions& options);
  int AddTarget(StudyTarget target);

  const ProgramData& m_data;
  std::vector<StudyTarget> m_targets;
  QString m_failure;
};

// The document position where the verse text `text` (stored as `encoding`)
// starts in `block`, after its verse-start marker; -1 when the block shows
// another text (no marker, or the verse cut or broken up for the layout).
int VerseTextStart(const QTextBlock& block, std::string_view text, TextEncoding encoding);

// Marks the words `words` (byte ranges of `text`) of the verse paragraph
// `block` as hits: bold, in `colour`.
void MarkStudyWords(QTextDocument& page, const QTextBlock& block, std::string_view text, TextEncoding encoding,
                    const std::vector<StudySpan>& words, const QColor& colour);

// The text of `cursor`'s selection as the user copies it: paragraph ends as
// line breaks, and nothing the study layer inserted (headings, numbers,
// codes, markers).
QString SelectionWithoutStudy(const QTextCursor& cursor);

}  // namespace vbl::ui
