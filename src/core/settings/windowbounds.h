// WindowBounds is the position and size of a window in screen pixels, in
// the order the settings file stores them.
#pragma once

#include <cstdint>

namespace vbl {

struct WindowBounds {
  int32_t top = 0;
  int32_t left = 0;
  int32_t width = 0;
  int32_t height = 0;

  bool operator==(const WindowBounds&) const = default;
};

}  // namespace vbl
