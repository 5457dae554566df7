// The geometry of the window arrangement: the even split of the MDI client
// area used for tiling, and the bounds that "Arrange application" gives the
// Browser and the frame inside the screen's free area.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <vector>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace vbl::ui {

// `count` cells that cover `area` without overlap: side by side columns when
// `vertical`, rows one above the other otherwise. The first cells take the
// pixels that do not divide evenly. REQUIRES: count >= 1.
std::vector<QRect> EvenSplit(const QRect& area, int count, bool vertical);

// The cells of tiling `count` windows in `area`: EvenSplit, except that
// side by side columns (`vertical`) are never narrower than `leastWidth`
// while the area is wider than that: the windows then share as many
// columns as fit, each column split into rows, the later columns holding
// one window more. REQUIRES: count >= 1.
std::vector<QRect> TileCells(const QRect& area, int count, bool vertical, int leastWidth);

struct ApplicationBounds {
  QPoint browserTopLeft;
  int browserHeight = 0;
  QRect frame;  // outer bounds, decoration included
};

// The Browser stands at the left edge of `available` (the screen minus the
// panels and taskbars) over its full height; the frame fills the rest:
// `browserWidth` is the Browser's width when it is showing, else 0.
ApplicationBounds ArrangeBounds(const QRect& available, int browserWidth);

// Gives `windows` (those neither minimised nor hidden) the cells of an even
// split of `area`'s client area above the icons of the minimised ones, which
// are lined up along the bottom first; maximised ones are restored first.
// Side by side, no window gets narrower than the widest of them needs (its
// status row, say) while a grid can give it that width (TileCells).
void TileSubWindows(QMdiArea* area, const QList<QMdiSubWindow*>& windows, bool vertical);
// Schedules a paint of `window` and every widget inside it. A child that
// renders with its updates frozen inside its own resize handler would leave
// the area its new bounds uncover unpainted.
void RepaintWholeWindow(QWidget* window);
// Lines the minimised children of `area` up along its bottom edge.
void ArrangeMinimised(QMdiArea* area);
// Restores `frame` from maximised or minimised and fits it, beside the
// Browser when that is showing, into the free area of its screen; the
// Browser (when there is one) is moved to the left edge even when hidden.
void ArrangeOnScreen(QWidget* frame, QWidget* browser);

}  // namespace vbl::ui
