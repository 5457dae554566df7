// UnseenTextWindows holds the text windows of a restored window setup that
// nothing of shows yet (minimised, or wholly under the windows above them),
// with their rendering deferred: each renders once it comes in sight (it is
// painted) or becomes the active window. A setup of many windows stacked on
// one another then builds the pages of those seen only. Owned by the window
// setup; the windows stay the frame's.
#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

class QMdiArea;
class QMdiSubWindow;

namespace vbl::ui {

class TextWindow;

class UnseenTextWindows final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(UnseenTextWindows)

 public:
  UnseenTextWindows(QMdiArea& area, QObject* parent);

  // Ends the deferred rendering of `window` (see TextWindow::DeferRendering)
  // now when something of it shows or it is the active window, else once it
  // does.
  void RenderWhenSeen(TextWindow* window);
  // How many windows still wait to be seen.
  size_t Count() const { return m_windows.size(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Renders the waiting windows that are in sight or active now.
  void RenderThoseSeen();
  // Something of `window` shows in the area: it is neither hidden nor
  // minimised, and not wholly under the windows above it.
  bool InSight(QMdiSubWindow* window) const;
  void PostCheck();

  QMdiArea& m_area;
  std::vector<QPointer<TextWindow>> m_windows;
  bool m_checkPosted = false;
};

}  // namespace vbl::ui
