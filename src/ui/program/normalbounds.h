// NormalBounds remembers, for every sub-window of an MDI area, its bounds in
// the normal state (neither minimised nor maximised), so that a minimised
// window can be saved with the bounds it gets back when it is restored: Qt
// keeps those to itself, and a minimised sub-window's geometry is its icon
// at the bottom of the area. The object watches the area's viewport and is
// a child of the area.
#pragma once

#include <QHash>
#include <QObject>
#include <QRect>

class QMdiArea;
class QMdiSubWindow;

namespace vbl::ui {

class NormalBounds final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(NormalBounds)

 public:
  explicit NormalBounds(QMdiArea& area);

  // The bounds `window` had when it was last in the normal state; its
  // geometry when it never was (or is now).
  QRect Of(const QMdiSubWindow* window) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Watch(QMdiSubWindow* window);
  void Note(const QMdiSubWindow* window);

  QHash<const QObject*, QRect> m_bounds;
};

}  // namespace vbl::ui
