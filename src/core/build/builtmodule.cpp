/*
 * Stops a build whose sizes exceed a signed 32-bit offset, before the narrowing cast could change
 * the value.
 */
#include "core/build/builtmodule.h"

#include <limits>

#include "core/base/error.h"

namespace vbl {

int32_t CheckedOffset(size_t value, const std::string& sourceFile) {
  if (value > size_t(std::numeric_limits<int32_t>::max())) {
    throw VblError::Corruption(sourceFile, "the module would be larger than 2 GB");
  }
  return int32_t(value);
}

}  // namespace vbl
