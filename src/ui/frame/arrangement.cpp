#include "ui/frame/arrangement.h"

namespace vbl::ui {

std::vector<QRect> EvenSplit(const QRect& area, int count, bool vertical) {
  std::vector<QRect> cells;
  cells.reserve(size_t(count));
  const int total = vertical ? area.width() : area.height();
  const int base = total / count;
  const int extra = total % count;
  int start = vertical ? area.left() : area.top();
  for (int i = 0; i < count; ++i) {
    const int length = base + (i < extra ? 1 : 0);
    if (vertical) {
      cells.emplace_back(start, area.top(), length, area.height());
    } else {
      cells.emplace_back(area.left(), start, area.width(), length);
    }
    start += length;
  }
  return cells;
}

ApplicationBounds ArrangeBounds(const QRect& available, int browserWidth) {
  ApplicationBounds bounds;
  bounds.browserTopLeft = available.topLeft();
  bounds.browserHeight = available.height();
  bounds.frame = QRect(available.left() + browserWidth, available.top(), available.width() - browserWidth,
                       available.height());
  return bounds;
}

}  // namespace vbl::ui
