// FontSetting is a display font as the settings keep it: a face name, a size
// in points and a style. Underline and strike-out live only in memory (the
// font dialog can set them); the settings file stores none of them.
#pragma once

#include <cstdint>
#include <string>

namespace vbl {

struct FontSetting {
  std::string name = "Times New Roman";  // code page bytes, as stored
  int32_t size = 12;                     // points, as stored (not checked)
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;

  bool operator==(const FontSetting&) const = default;
};

}  // namespace vbl
