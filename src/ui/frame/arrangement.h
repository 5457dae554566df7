// The geometry of the window arrangement: the even split of the MDI client
// area used for tiling, and the bounds that "Arrange application" gives the
// Browser and the frame inside the screen's free area.
#pragma once

#include <QPoint>
#include <QRect>
#include <vector>

namespace vbl::ui {

// `count` cells that cover `area` without overlap: side by side columns when
// `vertical`, rows one above the other otherwise. The first cells take the
// pixels that do not divide evenly. REQUIRES: count >= 1.
std::vector<QRect> EvenSplit(const QRect& area, int count, bool vertical);

struct ApplicationBounds {
  QPoint browserTopLeft;
  int browserHeight = 0;
  QRect frame;  // outer bounds, decoration included
};

// The Browser stands at the left edge of `available` (the screen minus the
// panels and taskbars) over its full height; the frame fills the rest:
// `browserWidth` is the Browser's width when it is showing, else 0.
ApplicationBounds ArrangeBounds(const QRect& available, int browserWidth);

}  // namespace vbl::ui
