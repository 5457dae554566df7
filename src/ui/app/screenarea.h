// Where a top-level window goes whose bounds come from the settings file:
// on the screen, whatever the file says. A huge size would make Qt allocate
// a window buffer of gigabytes, and a far position would put the window out
// of reach.
#pragma once

#include <QRect>
#include <QSize>

#include "core/settings/windowbounds.h"

namespace vbl::ui {

// `wanted` held to the available area of the screen under its centre (the
// primary screen when none is): the size at least `least` and at most the
// area, the position such that the whole window lies on the area.
QRect OnScreenBounds(const WindowBounds& wanted, QSize least = QSize(1, 1));

}  // namespace vbl::ui
