// The first minutes: a program started without a saved window setup fills
// the same share of the screen as the classic 640 x 452 frame did of an
// 800 x 600 screen, centred, and shows text at once: one text window on the
// first version at its first verse, tiled.
#pragma once

#include <QRect>

namespace vbl::ui {

class MainWindow;

// The frame's bounds inside `available` (the screen minus panels and docks):
// 640/800 of its width and 452/600 of its height, centred.
QRect FirstStartBounds(const QRect& available);

// Opens a text window on the first loaded version at its first verse and
// tiles; does nothing when no version is loaded or a child window is open.
void OpenFirstText(MainWindow& frame);

}  // namespace vbl::ui
