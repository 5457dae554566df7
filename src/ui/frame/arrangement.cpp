/*
 * Window arrangement in two layers: EvenSplit, TileCells and ArrangeBounds only calculate
 * rectangles, and the other functions apply them to widgets. TileSubWindows lines up the minimised
 * icons, measures the room above them and hands out the cells of TileCells in the order of its
 * window list. ArrangeOnScreen applies ArrangeBounds to the Browser and the frame. Nothing is
 * remembered between calls.
 */
#include "ui/frame/arrangement.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <algorithm>

namespace vbl::ui {

std::vector<QRect> EvenSplit(const QRect& area, int count, bool vertical) {
  std::vector<QRect> cells;
  cells.reserve(size_t(count));
  const int total = vertical ? area.width() : area.height();
  const int base = total / count;
  // A width of 1000 for 3 cells gives base 333 and extra 1, so the cells are 334, 333 and 333 wide
  // and end exactly at the area's edge.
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

std::vector<QRect> TileCells(const QRect& area, int count, bool vertical, int leastWidth) {
  // An area 1000 wide with a least width of 300 has room for 3 columns. The clamp keeps one column
  // in an area that is too narrow, and never makes more columns than windows.
  const int columns = vertical && leastWidth > 0 ? std::clamp(area.width() / leastWidth, 1, count) : count;
  if (!vertical || columns == count) return EvenSplit(area, count, vertical);
  std::vector<QRect> cells;
  cells.reserve(size_t(count));
  const std::vector<QRect> columnCells = EvenSplit(area, columns, true);
  for (int c = 0; c < columns; ++c) {
    // Five windows in 3 columns leave a remainder of 2, so the columns hold 1, 2 and 2 windows.
    // The cells are listed column by column, each from top to bottom.
    const int rows = count / columns + (c >= columns - count % columns ? 1 : 0);
    const std::vector<QRect> rowCells = EvenSplit(columnCells[size_t(c)], rows, false);
    cells.insert(cells.end(), rowCells.begin(), rowCells.end());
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

void TileSubWindows(QMdiArea* area, const QList<QMdiSubWindow*>& windows, bool vertical) {
  QList<QMdiSubWindow*> shown;
  bool anyMinimised = false;
  for (QMdiSubWindow* w : windows) {
    if (w->isHidden()) continue;
    if (w->isMinimized()) {
      anyMinimised = true;
    } else {
      shown.push_back(w);
    }
  }
  if (shown.isEmpty()) return;
  // The icons of minimised windows keep the bottom of the area, as in MDI
  // frames; the others share what lies above them.
  QRect room = area->viewport()->rect();
  if (anyMinimised) {
    // The icons have to be in place before their positions are read in the loop below.
    ArrangeMinimised(area);
    for (QMdiSubWindow* w : area->subWindowList()) {
      // QRect's bottom is the last row inside it, so an icon at y 570 ends the room at 569. The
      // highest icon decides.
      if (w->isMinimized() && !w->isHidden()) room.setBottom(std::min(room.bottom(), w->y() - 1));
    }
  }
  // When the icons leave no height at all, the windows are tiled over the whole viewport, icons
  // included.
  if (room.height() < 1) room = area->viewport()->rect();
  int leastWidth = 0;
  for (const QMdiSubWindow* w : shown) leastWidth = std::max(leastWidth, w->minimumSizeHint().width());
  const std::vector<QRect> cells = TileCells(room, int(shown.size()), vertical, leastWidth);
  for (qsizetype i = 0; i < shown.size(); ++i) {
    if (shown[i]->isMaximized()) shown[i]->showNormal();
    shown[i]->setGeometry(cells[size_t(i)]);
    RepaintWholeWindow(shown[i]);
  }
}

void RepaintWholeWindow(QWidget* window) {
  window->update();
  for (QWidget* w : window->findChildren<QWidget*>()) w->update();
}

void ArrangeMinimised(QMdiArea* area) {
  int left = 0;
  const int bottom = area->viewport()->height();
  // Creation order keeps the icons in the same sequence whichever window was activated last.
  for (QMdiSubWindow* w : area->subWindowList(QMdiArea::CreationOrder)) {
    if (!w->isMinimized()) continue;
    w->move(left, bottom - w->height());
    left += w->width();
  }
}

void ArrangeOnScreen(QWidget* frame, QWidget* browser) {
  QScreen* screen = frame->screen() != nullptr ? frame->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const int browserWidth = browser != nullptr && browser->isVisible() ? browser->frameGeometry().width() : 0;
  const ApplicationBounds bounds = ArrangeBounds(screen->availableGeometry(), browserWidth);
  if (browser != nullptr) {
    // move() places the outer frame but resize() sets the size without it, so the title bar and
    // borders are taken off: a height of 1040 with 30 of decoration resizes to 1010.
    const int decoration = browser->frameGeometry().height() - browser->height();
    browser->move(bounds.browserTopLeft);
    browser->resize(browser->width(), bounds.browserHeight - decoration);
  }
  frame->showNormal();
  // Measured after showNormal, because the decoration of a maximised window can differ from that
  // of a restored one.
  const QSize decoration = frame->frameGeometry().size() - frame->size();
  frame->move(bounds.frame.topLeft());
  frame->resize(bounds.frame.size() - decoration);
}

}  // namespace vbl::ui
