/*
 * Fits saved bounds to a screen: first the size, then the position, whose limits depend on the
 * final size.
 */
#include "ui/app/screenarea.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cstdint>

namespace vbl::ui {

QRect OnScreenBounds(const WindowBounds& wanted, QSize least) {
  // 64-bit sums: the file's values may be anything an int holds.
  const int64_t centreX = int64_t(wanted.left) + wanted.width / 2;
  const int64_t centreY = int64_t(wanted.top) + wanted.height / 2;
  QScreen* screen = QGuiApplication::screenAt(
      QPoint(int(std::clamp<int64_t>(centreX, INT32_MIN, INT32_MAX)), int(std::clamp<int64_t>(centreY, INT32_MIN, INT32_MAX))));
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  // Keeps the upper limit from falling below `least`, which std::clamp does not allow.
  const QSize most = area.size().expandedTo(least);
  const int width = std::clamp(wanted.width, least.width(), most.width());
  const int height = std::clamp(wanted.height, least.height(), most.height());
  // On an area from 0 to 1920, a 640 wide window wanted at 3000 lands at 1280. One wider than the
  // area starts at its left edge.
  const int left = std::clamp(wanted.left, area.left(), std::max(area.left(), area.left() + area.width() - width));
  const int top = std::clamp(wanted.top, area.top(), std::max(area.top(), area.top() + area.height() - height));
  return QRect(left, top, width, height);
}

}  // namespace vbl::ui
