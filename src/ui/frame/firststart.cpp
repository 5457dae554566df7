/*
 * Computes where the frame goes on a first start and opens the text shown then.
 */
#include "ui/frame/firststart.h"

#include <QMdiArea>

#include "ui/frame/mainwindow.h"

namespace vbl::ui {
namespace {

// The classic frame and the screen it was made for.
constexpr int kClassicWidth = 640;
constexpr int kClassicHeight = 452;
constexpr int kClassicScreenWidth = 800;
constexpr int kClassicScreenHeight = 600;

}  // namespace

QRect FirstStartBounds(const QRect& available) {
  // Multiplying first matters, as 640 / 800 is 0 in integers. An area of 1920 x 1080 gives 1536 x
  // 813, the fraction dropped.
  const QSize size(available.width() * kClassicWidth / kClassicScreenWidth,
                   available.height() * kClassicHeight / kClassicScreenHeight);
  QRect bounds(QPoint(0, 0), size);
  bounds.moveCenter(available.center());
  return bounds;
}

void OpenFirstText(MainWindow& frame) {
  const ProgramData& data = frame.Data();
  if (data.versions.empty() || !frame.MdiArea()->subWindowList().isEmpty()) return;
  // Without a window there is nothing to tile.
  if (frame.OpenVersionWindow(0, data.versions.front()->FirstVerseNumber()) == nullptr) return;
  if (!frame.SmartTiling()) frame.TileWindows();
}

}  // namespace vbl::ui
