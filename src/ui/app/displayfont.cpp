/*
 * Translates fonts and colours field by field between the settings and Qt. A round trip may change
 * a font: sizes are clamped on the way to Qt.
 */
#include "ui/app/displayfont.h"

#include <algorithm>

#include "core/base/codepage.h"

namespace vbl::ui {

// QFont needs a size above zero: 0 becomes 1, and 1000 becomes 400.
int PointSizeOf(const FontSetting& setting) { return std::clamp(int(setting.size), 1, 400); }

QFont FontOf(const FontSetting& setting, const CodePage& codePage) {
  QFont font(QString::fromStdString(codePage.ToUtf8(setting.name)));
  font.setPointSize(PointSizeOf(setting));
  font.setBold(setting.bold);
  font.setItalic(setting.italic);
  font.setUnderline(setting.underline);
  font.setStrikeOut(setting.strikeout);
  return font;
}

FontSetting FontSettingOf(const QFont& font, const CodePage& codePage) {
  FontSetting setting;
  setting.name = codePage.FromUtf8(font.family().toStdString());
  // pointSize() is -1 for a font sized in pixels.
  setting.size = font.pointSize() > 0 ? font.pointSize() : FontSetting{}.size;
  setting.bold = font.bold();
  setting.italic = font.italic();
  setting.underline = font.underline();
  setting.strikeout = font.strikeOut();
  return setting;
}

// Red is the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
QColor ColorOfValue(int32_t value) {
  const auto v = uint32_t(value);
  return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// Red 255, green 128, blue 0 gives 0x000080FF; the top byte stays zero.
int32_t ValueOfColor(const QColor& color) {
  const QColor rgb = color.toRgb();
  return int32_t(uint32_t(rgb.red()) | uint32_t(rgb.green()) << 8 | uint32_t(rgb.blue()) << 16);
}

}  // namespace vbl::ui
