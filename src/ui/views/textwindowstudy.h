// TextWindowStudy is a text window's hold on the study layer of its page:
// the tips that make the layer answer the mouse (StudyTips; a verse chosen
// there is handed to the window), and the status bar's report that a page
// showed a verse without its layer, once for each failure, since every page
// over the same damage would say the same.
#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

#include "core/app/programdata.h"

class QStatusBar;
class QTextEdit;

namespace vbl::ui {

class StudyPainter;
class StudyTips;
class TextWindowFrame;

class TextWindowStudy final {
  Q_DISABLE_COPY_MOVE(TextWindowStudy)

 public:
  // The tips over `pane` for the layer `painter` puts there; `showVerse`
  // gets a verse chosen in them as its version slot and verse number.
  TextWindowStudy(QTextEdit& pane, const ProgramData& data, const StudyPainter& painter, TextWindowFrame& frame,
                  std::function<void(int slot, int verse)> showVerse);
  // The tips go first: they read the painter's study targets.
  ~TextWindowStudy();

  StudyTips* Tips() const { return m_tips; }
  // After a page of version slot `slot` was rendered: shows on `statusBar`
  // why it lacks its study layer, unless that was shown last.
  void ReportFailure(QStatusBar& statusBar, int slot);

 private:
  const ProgramData& m_data;
  const StudyPainter& m_painter;
  TextWindowFrame& m_frame;
  StudyTips* m_tips = nullptr;
  QString m_reportedFailure;
};

}  // namespace vbl::ui
