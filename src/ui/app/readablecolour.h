// Colours the data chooses (the highlight colour of the settings, colours
// in rich text) are made for a white page; on a dark palette some of them
// would vanish. ReadableOn keeps a colour that reads well on its background
// and otherwise turns its lightness round, keeping its hue.
#pragma once

#include <QColor>

namespace vbl::ui {

// The ratio large or bold text needs on its background (WCAG AA).
inline constexpr double kReadableContrast = 3.0;

// WCAG contrast ratio of two colours, 1 (none) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// `colour` when its contrast ratio with `background` is at least `minimum`,
// else the same hue with its lightness mirrored, or the one of black and
// white that reads best.
QColor ReadableOn(const QColor& colour, const QColor& background, double minimum = kReadableContrast);

}  // namespace vbl::ui
