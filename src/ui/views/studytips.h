// StudyTips makes a text window's study targets (the tagged
// words, the footnote and cross-reference markers StudyPainter put on the
// page) answer the mouse: hovering one shows its tip (a word's Strong's
// numbers, lemma and morphology and its lexicon entry; a footnote's text; the
// verses a cross-reference names, as the library window's links preview
// them); a click shows a footnote's text, takes the window to a
// cross-reference's first verse, and offers for a word its lexicon entry and
// "Find all occurrences" of each of its numbers.
//
// The window owns the object (a child of the pane); it watches the pane's
// viewport and leaves every event to the window's own handlers.
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <utility>
#include <vector>

#include "core/app/programdata.h"
#include "ui/views/studypainter.h"

class QMenu;
class QTextEdit;

namespace vbl::ui {

class TextWindowFrame;

class StudyTips final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(StudyTips)

 public:
  StudyTips(QTextEdit* pane, const ProgramData& data, const StudyPainter& painter, TextWindowFrame& frame);

  // The tip of `target`, rich text.
  QString TipText(const StudyTarget& target) const;
  // Does what a click on `target` does; the footnote's tip shows at
  // `globalPoint`.
  void Activate(const StudyTarget& target, const QPoint& globalPoint);
  // The verses of slot `slot`'s map a cross-reference's targets name, each
  // a first and last verse, in order; targets that name no verse of the map
  // are left out.
  std::vector<std::pair<int, int>> CrossReferenceVerses(int slot, const std::string& targets) const;
  // The word study menu of the last word clicked (for tests); nullptr before.
  QMenu* WordMenu() const { return m_wordMenu; }

 signals:
  // A cross-reference was followed: `verse` is in the map of `slot`.
  void VerseActivated(int slot, int verse);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString WordTip(const StudyTarget& target) const;
  QString CrossReferenceTip(const StudyTarget& target) const;
  void ShowWordMenu(const StudyTarget& target, const QPoint& globalPoint);

  QTextEdit* m_pane;
  const ProgramData& m_data;
  const StudyPainter& m_painter;
  TextWindowFrame& m_frame;
  QMenu* m_wordMenu = nullptr;
  QPoint m_pressedAt;
  bool m_pressed = false;
};

}  // namespace vbl::ui
