// The program's picture, drawn by the program itself: an open book with a
// lamp's glow above it and the program's name. The splash window and the
// About box show it.
#pragma once

#include <QPixmap>

namespace vbl::ui {

// The picture at `size` (logical pixels, drawn at the application's device
// pixel ratio); `withName` writes "Verbalumen" across it.
QPixmap ProgramPicture(QSize size, bool withName = true);

}  // namespace vbl::ui
