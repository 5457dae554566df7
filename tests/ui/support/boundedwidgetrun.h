// RunBounded for work on widgets. The forked child has only the thread that
// forked: Qt's raster engine hands large fills to worker threads of a pool
// that the child believes it still has, and would wait for them for ever.
// So the child paints nothing: every top-level widget's updates are off for
// the work (which may still lay out, measure and read the widgets).
#pragma once

#include <functional>
#include <string>

#include "support/boundedrun.h"

namespace vbl::test {

BoundedResult RunBoundedWithoutPainting(const std::function<std::string()>& work,
                                        uint64_t addressBudget = kDefaultAddressBudget,
                                        unsigned seconds = kDefaultSecondsPerCase);

}  // namespace vbl::test
