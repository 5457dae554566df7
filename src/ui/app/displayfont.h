// Conversions between the display settings as the settings file keeps them
// (FontSetting, a Windows colour value 0x00BBGGRR) and Qt's QFont and QColor.
// Names are code page bytes on the settings side and Unicode on Qt's.
#pragma once

#include <QColor>
#include <QFont>
#include <cstdint>

#include "core/settings/fontsetting.h"

namespace vbl {
class CodePage;
}

namespace vbl::ui {

// The settings do not check the size; text is laid out in 1 to 400 points.
int PointSizeOf(const FontSetting& setting);

// The font named by `setting`, at PointSizeOf(setting).
QFont FontOf(const FontSetting& setting, const CodePage& codePage);

// The setting for `font`: its family, point size (12 for a font sized in
// pixels) and the four style flags.
FontSetting FontSettingOf(const QFont& font, const CodePage& codePage);

// A Windows colour value as a QColor; the top byte (which marks system
// colours) is ignored.
QColor ColorOfValue(int32_t value);
// The Windows colour value 0x00BBGGRR of `color`.
int32_t ValueOfColor(const QColor& color);

}  // namespace vbl::ui
