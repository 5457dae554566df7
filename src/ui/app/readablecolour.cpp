/*
 * Measures contrast from the luminance of two colours and replaces a colour that falls short,
 * trying the gentlest change first.
 */
#include "ui/app/readablecolour.h"

#include <cmath>

namespace vbl::ui {
namespace {

double Luminance(const QColor& colour) {
  const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  const QColor rgb = colour.toRgb();
  return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  // The order of the colours does not matter, and 0.05 keeps black from dividing by zero: white on
  // black is 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor& colour, const QColor& background, double minimum) {
  if (ContrastRatio(colour, background) >= minimum) return colour;
  const QColor hsl = colour.toHsl();
  // Navy (lightness 0.25) becomes a light blue (0.75). Pure blue, at 0.5, mirrors to itself, so on
  // black, at about 2.4:1, it ends as white.
  const QColor mirrored = QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), 1.0 - hsl.lightnessF());
  if (ContrastRatio(mirrored, background) >= minimum) return mirrored;
  return ContrastRatio(Qt::white, background) > ContrastRatio(Qt::black, background) ? QColor(Qt::white)
                                                                                       : QColor(Qt::black);
}

}  // namespace vbl::ui
