// The high-contrast colour set. A palette counts as high contrast when every
// text it paints (window, field, button and selected text) stands at least
// 7:1 against its background: a desktop's high-contrast theme gives such a
// palette, and the views then follow it, and the colours the data choose
// (hits, coloured words, marks) are held to the same ratio (MinimumContrast).
// The Options dialog's "High-contrast colours" puts one of ours on the whole
// program when the desktop's is not one (HighContrastSwitch).
#pragma once

#include <QPalette>

namespace vbl::ui {

// The ratio text must reach on its background in the high-contrast set.
inline constexpr double kStrongContrast = 7.0;

bool IsHighContrast(const QPalette& palette);
// The contrast the colours the data choose must reach on `palette`'s page:
// kStrongContrast on a high-contrast palette, else 3 (large or bold text).
double MinimumContrast(const QPalette& palette);
// Black on white, or white on black when `dark`, with strong selection,
// link and disabled colours; every colour of every group is set.
QPalette HighContrastPalette(bool dark);

// Puts the high-contrast palette on the application while the option asks
// for it and the desktop's palette is not one already; otherwise, and when
// it goes, the desktop's own palette, as it was when the switch was made.
class HighContrastSwitch final {
 public:
  HighContrastSwitch();
  ~HighContrastSwitch();
  HighContrastSwitch(const HighContrastSwitch&) = delete;
  HighContrastSwitch& operator=(const HighContrastSwitch&) = delete;

  // Returns whether the application's palette changed; every widget has the
  // new one when it returns.
  bool Apply(bool highContrast);
  bool DesktopIsHighContrast() const { return IsHighContrast(m_desktop); }

 private:
  QPalette m_desktop;
};

}  // namespace vbl::ui
