// The 18 x 18 glyphs of the frame's toolbar buttons, drawn by the program.
#pragma once

#include <QIcon>

namespace vbl::ui {

// The glyph of ToolbarButton<button>, 0 .. 23.
QIcon ToolbarGlyph(int button);

}  // namespace vbl::ui
